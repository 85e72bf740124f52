// Build-time tool: the program's icon, drawn from the strike glyph's 16 x 16
// pattern as the screen shows it (white strokes on the title bar's blue),
// each dot an N/16-pixel square, written by the program's PNG writer.
//
//   kegwise_icon SIZE FILE.png      SIZE a multiple of 16, 16..512
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/graphics.h"
#include "platform/render/png.h"
#include "view/marks.h"

namespace {

constexpr int kTitleColour = 9;  // the title bar's default colour

bool dot(int x, int y) {
    const std::uint8_t row = kStrikePattern[(x < 8 ? 0 : 16) + y];
    return (row & (0x80 >> (x % 8))) != 0;
}

std::vector<std::uint8_t> draw_icon(int size) {
    const int scale = size / 16;
    const std::uint8_t* bg = kGraphPalette[kTitleColour];
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool on = dot(x / scale, y / scale);
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
            for (int c = 0; c < 3; ++c) p[c] = on ? 255 : static_cast<std::uint8_t>(bg[c] * 17);
        }
    }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 512 || size % 16 != 0) {
        std::fprintf(stderr, "usage: kegwise_icon SIZE FILE.png (SIZE a multiple of 16, 16..512)\n");
        return 2;
    }
    std::string error;
    if (!write_png_rgb(argv[2], size, size, draw_icon(size), error)) {
        std::fprintf(stderr, "kegwise_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
