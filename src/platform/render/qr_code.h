#pragma once
// A text as a QR code's modules (libqrencode, loaded on demand).
#include <string>
#include <vector>

struct QrModules {
    int width = 0;           // modules a side, no quiet zone
    std::vector<bool> dark;  // width * width, row by row from the top
};

// The text in byte mode at error correction M, the smallest version that
// holds it; false when it does not fit any.
bool qr_encode(const std::string& text, QrModules& out);
