#include "platform/render/frame.h"

#include <algorithm>

#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/font.h"
#include "platform/render/snapshot.h"

namespace {

constexpr int kCellW = kFrameCellW, kCellH = kFrameCellH;

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb text_colour(std::uint8_t attr) {
    int c = attr >> 5;  // bit 0 blue, bit 1 red, bit 2 green
    return Rgb{static_cast<std::uint8_t>(c & 2 ? 255 : 0), static_cast<std::uint8_t>(c & 4 ? 255 : 0),
               static_cast<std::uint8_t>(c & 1 ? 255 : 0)};
}

void put(std::vector<std::uint8_t>& rgb, int x, int y, Rgb c) {
    std::size_t i = (static_cast<std::size_t>(y) * kGraphWidth + x) * 3;
    rgb[i] = c.r, rgb[i + 1] = c.g, rgb[i + 2] = c.b;
}

// The plane's pixel lines y0..y1 (bounds included); black while it is hidden.
void draw_plane(std::vector<std::uint8_t>& rgb, const GraphicsPlane& plane, int y0, int y1) {
    if (!plane.shown) {
        std::fill(rgb.begin() + static_cast<std::ptrdiff_t>(y0) * kGraphWidth * 3,
                  rgb.begin() + static_cast<std::ptrdiff_t>(y1 + 1) * kGraphWidth * 3, std::uint8_t{0});
        return;
    }
    Rgb pal[16];
    for (int i = 0; i < 16; ++i)
        pal[i] = Rgb{static_cast<std::uint8_t>((plane.palette[i][0] & 15) * 17),
                     static_cast<std::uint8_t>((plane.palette[i][1] & 15) * 17),
                     static_cast<std::uint8_t>((plane.palette[i][2] & 15) * 17)};
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * kGraphWidth * 3;
        for (const std::uint8_t level : plane.pixel[y]) {
            const Rgb c = pal[level & 15];
            out[0] = c.r, out[1] = c.g, out[2] = c.b;
            out += 3;
        }
    }
}

// The strokes of the character in a cell pair or single cell.
Glyph16 glyph_of(const TextScreen& screen, std::uint16_t code, bool wide) {
    Glyph16 g;
    g.width = wide ? 16 : 8;
    auto it = screen.user_chars.find(code);
    if (it != screen.user_chars.end()) {
        for (int y = 0; y < 16; ++y)
            g.row[y] = static_cast<std::uint16_t>(it->second[y] << 8 | (wide ? it->second[16 + y] : 0));
        return g;
    }
    if (code == ' ' || !font_glyph(code, g)) {
        g = Glyph16{};
        g.width = wide ? 16 : 8;
    }
    return g;
}

// One cell's 8 columns of the glyph, from pixel column `first` of the glyph.
void draw_cell(std::vector<std::uint8_t>& rgb, const TextScreen& screen, int col, int row, const Glyph16& g,
               int first) {
    const TextCell& cell = screen.cell[row][col];
    if ((cell.attr & 1) == 0) return;
    Rgb colour = text_colour(cell.attr);
    bool reverse = (cell.attr & 4) != 0, underline = (cell.attr & 8) != 0;
    for (int y = 0; y < kCellH; ++y) {
        for (int x = 0; x < kCellW; ++x) {
            bool stroke = (g.row[y] & (0x8000 >> (first + x))) != 0 || (underline && y == kCellH - 1);
            if (stroke != reverse) put(rgb, col * kCellW + x, row * kCellH + y, colour);
        }
    }
}

void draw_text_row(std::vector<std::uint8_t>& rgb, const TextScreen& screen, int row) {
    Glyph16 blank;
    for (int col = 0; col < kTextCols; ++col) {
        const TextCell& c = screen.cell[row][col];
        if (cell_is_whole_wide_left(screen, col, row)) {
            Glyph16 g = glyph_of(screen, c.code, true);
            draw_cell(rgb, screen, col, row, g, 0);
            draw_cell(rgb, screen, col + 1, row, g, 8);
            ++col;
        } else if (c.part == CellPart::Single) {
            draw_cell(rgb, screen, col, row, glyph_of(screen, c.code, false), 0);
        } else {
            draw_cell(rgb, screen, col, row, blank, 0);
        }
    }
}

void draw_cursor(std::vector<std::uint8_t>& rgb, const TextScreen& screen, int first_row, int last_row) {
    const TextCursor& cur = screen.cursor;
    if (!cur.shown || cur.row < first_row || cur.row > last_row || cur.col < 0 || cur.col >= kTextCols) return;
    for (int y = cur.thin ? kCellH - 4 : 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) put(rgb, cur.col * kCellW + x, cur.row * kCellH + y, Rgb{255, 255, 255});
}

// The rows first_row..last_row of a text screen over a plane.
void compose_rows(std::vector<std::uint8_t>& rgb, const TextScreen& text, const GraphicsPlane& plane, int first_row,
                  int last_row, bool with_cursor) {
    first_row = std::max(first_row, 0);
    last_row = std::min(last_row, kTextRows - 1);
    if (first_row > last_row || rgb.size() < kFrameBytes) return;
    draw_plane(rgb, plane, first_row * kCellH, (last_row + 1) * kCellH - 1);
    for (int row = first_row; row <= last_row; ++row) draw_text_row(rgb, text, row);
    if (with_cursor) draw_cursor(rgb, text, first_row, last_row);
}

}  // namespace

void compose_frame_rows(std::vector<std::uint8_t>& rgb, int first_row, int last_row, bool with_cursor) {
    compose_rows(rgb, text_screen, graphics, first_row, last_row, with_cursor);
}

std::vector<std::uint8_t> render_screen_rgb(const TextScreen& text, const GraphicsPlane& plane) {
    std::vector<std::uint8_t> rgb(kFrameBytes, 0);
    compose_rows(rgb, text, plane, 0, kTextRows - 1, true);
    return rgb;
}

std::vector<std::uint8_t> render_screen_rgb() { return render_screen_rgb(text_screen, graphics); }
