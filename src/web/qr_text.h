#pragma once
// A QR code drawn with text for a terminal: two rows of modules a line, by
// the half-block characters, inside a quiet zone of light modules.
#include <string>

#include "platform/render/qr_code.h"

constexpr int kQrQuietModules = 2;

// The code's lines, each ending in a line feed. `colours`: black on white set
// with the terminal's colour sequences (and reset at each line's end), so
// that the code reads whatever the terminal's own colours; without, a dark
// module is a drawn half of a cell and a light one a blank half.
std::string qr_text(const QrModules& code, bool colours);
