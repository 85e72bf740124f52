#include "platform/render/frame.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/font.h"
#include "platform/render/snapshot.h"

namespace {

constexpr int kCellW = kFrameCellW, kCellH = kFrameCellH;
static_assert(kGraphWidth == kFrameWidth && kGraphHeight == kFrameHeight && kFrameWidth % 8 == 0);

// The plane's pixel lines y0..y1 (bounds included): its colour numbers as
// they are (a hidden plane's are all black).
void draw_plane(std::uint8_t* out, const GraphicsPlane& plane, int y0, int y1) {
    std::uint8_t* line = out + static_cast<std::size_t>(y0) * kFrameWidth;
    const std::size_t count = static_cast<std::size_t>(y1 - y0 + 1) * kFrameWidth;
    if (!plane.shown) {
        std::memset(line, 0, count);
        return;
    }
    const std::uint8_t* in = &plane.pixel[y0][0];
    for (std::size_t i = 0; i < count; i += 8) {  // 8 pixels at a time (a line is 80 such)
        std::uint64_t levels;
        std::memcpy(&levels, in + i, 8);
        levels &= 0x0F0F0F0F0F0F0F0Full;
        std::memcpy(line + i, &levels, 8);
    }
}

// The strokes of the character in a cell pair or single cell.
Glyph16 glyph_of(const TextScreen& screen, std::uint16_t code, bool wide) {
    Glyph16 g;
    g.width = wide ? 16 : 8;
    if (!screen.user_chars.empty()) {
        auto it = screen.user_chars.find(code);
        if (it != screen.user_chars.end()) {
            for (int y = 0; y < 16; ++y)
                g.row[y] = static_cast<std::uint16_t>(it->second[y] << 8 | (wide ? it->second[16 + y] : 0));
            return g;
        }
    }
    if (code == ' ' || !font_glyph(code, g)) {
        g = Glyph16{};
        g.width = wide ? 16 : 8;
    }
    return g;
}

// The 8 pixels of a cell's line as a mask of 8 bytes: byte x (in memory
// order) is 0xFF where bit 7 - x of the stroke bits is set. Made by the
// compiler, so that a run that draws nothing pays nothing for it at start.
struct LineMasks {
    std::uint64_t mask[256] = {};
    constexpr LineMasks() {
        const bool little = std::endian::native == std::endian::little;
        for (int bits = 0; bits < 256; ++bits)
            for (int x = 0; x < 8; ++x)
                if ((bits & (0x80 >> x)) != 0) mask[bits] |= std::uint64_t{0xFF} << (8 * (little ? x : 7 - x));
    }
};
constexpr LineMasks line_masks;

// One cell's 8 columns of the glyph, from pixel column `first` of the glyph:
// each line's 8 pixels set at once where they take the cell's colour.
void draw_cell(std::uint8_t* out, const TextScreen& screen, int col, int row, const Glyph16& g, int first) {
    const TextCell& cell = screen.cell[row][col];
    if ((cell.attr & 1) == 0) return;
    const std::uint64_t colour = 0x0101010101010101ull * static_cast<std::uint8_t>(kFrameTextColour + (cell.attr >> 5));
    const bool reverse = (cell.attr & 4) != 0, underline = (cell.attr & 8) != 0;
    std::uint8_t* at =
        out + static_cast<std::size_t>(row) * kCellH * kFrameWidth + static_cast<std::size_t>(col) * kCellW;
    for (int y = 0; y < kCellH; ++y, at += kFrameWidth) {
        unsigned bits = (g.row[y] << first >> 8) & 0xFF;
        if (underline && y == kCellH - 1) bits = 0xFF;
        if (reverse) bits ^= 0xFF;
        if (bits == 0) continue;
        const std::uint64_t mask = line_masks.mask[bits];
        std::uint64_t pixels;
        std::memcpy(&pixels, at, 8);
        pixels = (pixels & ~mask) | (colour & mask);
        std::memcpy(at, &pixels, 8);
    }
}

void draw_text_row(std::uint8_t* out, const TextScreen& screen, int row) {
    const Glyph16 blank;
    for (int col = 0; col < kTextCols; ++col) {
        const TextCell& c = screen.cell[row][col];
        if (cell_is_whole_wide_left(screen, col, row)) {
            if ((c.attr & 1) != 0 || (screen.cell[row][col + 1].attr & 1) != 0) {
                const Glyph16 g = glyph_of(screen, c.code, true);
                draw_cell(out, screen, col, row, g, 0);
                draw_cell(out, screen, col + 1, row, g, 8);
            }
            ++col;
        } else if ((c.attr & 1) == 0) {
            continue;  // not shown: the plane shows
        } else if (c.part == CellPart::Single) {
            draw_cell(out, screen, col, row, glyph_of(screen, c.code, false), 0);
        } else {
            draw_cell(out, screen, col, row, blank, 0);
        }
    }
}

void draw_cursor(std::uint8_t* out, const TextScreen& screen, int first_row, int last_row) {
    const TextCursor& cur = screen.cursor;
    if (!cur.shown || cur.row < first_row || cur.row > last_row || cur.col < 0 || cur.col >= kTextCols) return;
    for (int y = cur.thin ? kCellH - 4 : 0; y < kCellH; ++y)
        std::memset(out + static_cast<std::size_t>(cur.row * kCellH + y) * kFrameWidth + cur.col * kCellW,
                    kFrameTextColour + 7, kCellW);
}

// The rows first_row..last_row of a text screen over a plane.
void compose_rows(std::vector<std::uint8_t>& colours, const TextScreen& text, const GraphicsPlane& plane,
                  int first_row, int last_row, bool with_cursor) {
    first_row = std::max(first_row, 0);
    last_row = std::min(last_row, kTextRows - 1);
    if (first_row > last_row || colours.size() < kFramePixels) return;
    draw_plane(colours.data(), plane, first_row * kCellH, (last_row + 1) * kCellH - 1);
    for (int row = first_row; row <= last_row; ++row) draw_text_row(colours.data(), text, row);
    if (with_cursor) draw_cursor(colours.data(), text, first_row, last_row);
}

}  // namespace

FrameColours frame_colours(const GraphicsPlane& plane) {
    FrameColours c{};
    for (int i = 0; i < 16 && plane.shown; ++i)
        for (int k = 0; k < 3; ++k) c[i][k] = static_cast<std::uint8_t>((plane.palette[i][k] & 15) * 17);
    for (int t = 0; t < 8; ++t)  // bit 0 blue, bit 1 red, bit 2 green
        c[kFrameTextColour + t] = {static_cast<std::uint8_t>(t & 2 ? 255 : 0),
                                   static_cast<std::uint8_t>(t & 4 ? 255 : 0),
                                   static_cast<std::uint8_t>(t & 1 ? 255 : 0)};
    return c;
}

void compose_frame_rows(std::vector<std::uint8_t>& colours, int first_row, int last_row, bool with_cursor) {
    compose_rows(colours, text_screen, graphics, first_row, last_row, with_cursor);
}

std::vector<std::uint8_t> render_screen_colours(const TextScreen& text, const GraphicsPlane& plane) {
    std::vector<std::uint8_t> colours(kFramePixels);
    compose_rows(colours, text, plane, 0, kTextRows - 1, true);
    return colours;
}

std::vector<std::uint8_t> render_screen_rgb(const TextScreen& text, const GraphicsPlane& plane) {
    const std::vector<std::uint8_t> colours = render_screen_colours(text, plane);
    const FrameColours rgb_of = frame_colours(plane);
    std::vector<std::uint8_t> rgb(kFrameBytes);
    std::uint8_t* out = rgb.data();
    for (const std::uint8_t c : colours) {
        std::memcpy(out, rgb_of[c].data(), 3);
        out += 3;
    }
    return rgb;
}

std::vector<std::uint8_t> render_screen_rgb() { return render_screen_rgb(text_screen, graphics); }
