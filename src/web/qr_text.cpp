/*
 * Renders a square grid of modules as lines of half-block characters, with dark_at supplying the
 * light margin.
 */
#include "web/qr_text.h"

namespace {

bool dark_at(const QrModules& code, int x, int y) {
    x -= kQrQuietModules;
    y -= kQrQuietModules;
    if (x < 0 || y < 0 || x >= code.width || y >= code.width) return false;
    return code.dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(code.width) + static_cast<std::size_t>(x)];
}

}  // namespace

std::string qr_text(const QrModules& code, bool colours) {
    static const char* const kCell[4] = {" ", "\u2584", "\u2580", "\u2588"};  // by upper dark * 2 + lower dark
    const int side = code.width + 2 * kQrQuietModules;
    std::string out;
    for (int y = 0; y < side; y += 2) {
        if (colours) out += "\x1b[30;107m";
        // An odd side is no special case: 21 modules make a side of 25, and the last line's lower
        // row, 25, reads as light.
        for (int x = 0; x < side; ++x) out += kCell[dark_at(code, x, y) * 2 + dark_at(code, x, y + 1)];
        if (colours) out += "\x1b[0m";
        out += "\n";
    }
    return out;
}
