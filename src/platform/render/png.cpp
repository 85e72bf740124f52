#include "platform/render/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/render/font.h"
#include "platform/machine/graphics.h"
#include "platform/render/snapshot.h"
#include "platform/machine/text_screen.h"

namespace {

constexpr int kCellW = 8, kCellH = 16;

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

void draw_plane(std::vector<std::uint8_t>& rgb) {
    if (!graphics.shown) return;
    Rgb pal[16];
    for (int i = 0; i < 16; ++i)
        pal[i] = Rgb{static_cast<std::uint8_t>((graphics.palette[i][0] & 15) * 17),
                     static_cast<std::uint8_t>((graphics.palette[i][1] & 15) * 17),
                     static_cast<std::uint8_t>((graphics.palette[i][2] & 15) * 17)};
    for (int y = 0; y < kGraphHeight; ++y)
        for (int x = 0; x < kGraphWidth; ++x) put(rgb, x, y, pal[graphics.pixel[y][x] & 15]);
}

// The strokes of the character in a cell pair or single cell.
Glyph16 glyph_of(std::uint16_t code, bool wide) {
    Glyph16 g;
    g.width = wide ? 16 : 8;
    auto it = text_screen.user_chars.find(code);
    if (it != text_screen.user_chars.end()) {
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
void draw_cell(std::vector<std::uint8_t>& rgb, int col, int row, const Glyph16& g, int first) {
    const TextCell& cell = text_screen.cell[row][col];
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

void draw_text(std::vector<std::uint8_t>& rgb) {
    Glyph16 blank;
    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < kTextCols; ++col) {
            const TextCell& c = text_screen.cell[row][col];
            if (cell_is_whole_wide_left(col, row)) {
                Glyph16 g = glyph_of(c.code, true);
                draw_cell(rgb, col, row, g, 0);
                draw_cell(rgb, col + 1, row, g, 8);
                ++col;
            } else if (c.part == CellPart::Single) {
                draw_cell(rgb, col, row, glyph_of(c.code, false), 0);
            } else {
                draw_cell(rgb, col, row, blank, 0);
            }
        }
    }
}

void draw_cursor(std::vector<std::uint8_t>& rgb) {
    const TextCursor& cur = text_screen.cursor;
    if (!cur.shown) return;
    for (int y = cur.thin ? kCellH - 4 : 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) put(rgb, cur.col * kCellW + x, cur.row * kCellH + y, Rgb{255, 255, 255});
}

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

// libpng reports failures by longjmp: nothing with a destructor lives here.
bool encode(std::FILE* f, PngWrite& w, int width, int height, const std::uint8_t* rgb) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, f);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y)
        png_write_row(w.png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> render_screen_rgb() {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kGraphWidth) * kGraphHeight * 3, 0);
    draw_plane(rgb);
    draw_text(rgb);
    draw_cursor(rgb);
    return rgb;
}

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   std::string& error) {
    if (rgb.size() < static_cast<std::size_t>(width) * height * 3) {
        error = "picture too small";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = "can't write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    bool ok = w.info != nullptr && encode(f, w, width, height, rgb.data());
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "can't write PNG " + path;
    return ok;
}

bool write_screen_png(const std::string& path, std::string& error) {
    return write_png_rgb(path, kGraphWidth, kGraphHeight, render_screen_rgb(), error);
}
