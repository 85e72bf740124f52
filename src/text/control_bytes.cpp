/*
 * Copies a text byte by byte, writing each control byte as a four-character escape: ESC (0x1B)
 * becomes \x1B.
 */
#include "text/control_bytes.h"

std::string escape_control_bytes(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast a byte above 0x7F would compare as negative where char is signed, and
        // be escaped.
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}
