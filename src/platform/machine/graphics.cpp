#include "platform/machine/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

GraphicsPlane graphics;

const std::uint8_t kGraphPalette[16][3] = {
    {0, 0, 0},   {0, 0, 15},  {15, 0, 0},  {15, 0, 15}, {0, 15, 0},   {0, 15, 15},  {15, 15, 0},  {15, 15, 15},
    {7, 7, 7},   {0, 0, 10},  {10, 0, 0},  {10, 0, 10}, {0, 10, 0},   {0, 10, 10},  {10, 10, 0},  {10, 10, 10},
};

namespace {

// The picture graphics save kept: its palette, and its pixels unless they
// were all 0 (a blank plane is kept as that, not copied).
struct SavedPicture {
    std::uint8_t palette[16][3];
    std::unique_ptr<std::uint8_t[][kGraphWidth]> pixel;  // null: every pixel 0
};
std::unique_ptr<SavedPicture> saved_picture;

// Whether every pixel is 0, as the plane is at the start and after a clear:
// a blank plane is cleared and saved without touching its 256 000 bytes.
bool plane_blank = true;

void clear_pixels() {
    if (!plane_blank) std::memset(graphics.pixel, 0, sizeof graphics.pixel);
    plane_blank = true;
}

inline void plot(int x, int y) {
    if (x >= 0 && x < kGraphWidth && y >= 0 && y < kGraphHeight)
        graphics.pixel[y][x] = graphics.colour;
}

void horizontal(int x1, int x2, int y) {
    if (y < 0 || y >= kGraphHeight) return;
    if (x1 > x2) std::swap(x1, x2);
    // Ends are ordered before clipping: -5..700 becomes 0..639. A span wholly outside, such as
    // 650..700, becomes 650..639 and is skipped below; its negative length would turn into a huge
    // size for memset.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kGraphWidth - 1);
    if (x1 <= x2) std::memset(&graphics.pixel[y][x1], graphics.colour, static_cast<std::size_t>(x2 - x1 + 1));
}

void vertical(int x, int y1, int y2) {
    if (x < 0 || x >= kGraphWidth) return;
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kGraphHeight - 1);
    for (int y = y1; y <= y2; ++y) graphics.pixel[y][x] = graphics.colour;
}

}  // namespace

void kit_graph_start() {
    clear_pixels();
    std::memcpy(graphics.palette, kGraphPalette, sizeof graphics.palette);
    graphics.shown = true;
    ++graphics.generation;
}

void kit_graph_end() {
    clear_pixels();
    graphics.shown = false;
    ++graphics.generation;
}

void kit_graph_save() {
    if (!saved_picture) saved_picture = std::make_unique<SavedPicture>();
    std::memcpy(saved_picture->palette, graphics.palette, sizeof graphics.palette);
    if (plane_blank) {
        saved_picture->pixel.reset();
        return;
    }
    if (!saved_picture->pixel) saved_picture->pixel.reset(new std::uint8_t[kGraphHeight][kGraphWidth]);
    std::memcpy(saved_picture->pixel.get(), graphics.pixel, sizeof graphics.pixel);
}

void kit_graph_restore() {
    if (!saved_picture) return;
    if (saved_picture->pixel) {
        std::memcpy(graphics.pixel, saved_picture->pixel.get(), sizeof graphics.pixel);
        plane_blank = false;
    } else {
        clear_pixels();
    }
    std::memcpy(graphics.palette, saved_picture->palette, sizeof graphics.palette);
    saved_picture.reset();
    ++graphics.generation;
}

// Keeps the low four bits, so 17 selects colour 1. No pixel changes, hence no new generation.
void kit_set_colour(int /*mode*/, int colour) { graphics.colour = static_cast<std::uint8_t>(colour & 15); }

// Bresenham over the whole line, each pixel clipped; lines the program draws
// stay within a few times the plane's size, so no segment clipping is needed.
void kit_line(int x1, int y1, int x2, int y2) {
    ++graphics.generation;
    plane_blank = false;
    if (y1 == y2) return horizontal(x1, x2, y1);
    if (x1 == x2) return vertical(x1, y1, y2);
    long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    for (int x = x1, y = y1;;) {
        plot(x, y);
        if (x == x2 && y == y2) break;
        long e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

void kit_box(int x1, int y1, int x2, int y2) {
    ++graphics.generation;
    plane_blank = false;
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, kGraphHeight - 1);
    for (int y = y1; y <= y2; ++y) horizontal(x1, x2, y);
}

void kit_graph_reset() {
    clear_pixels();
    std::memset(graphics.palette, 0, sizeof graphics.palette);
    graphics.shown = false;
    graphics.colour = 0;
    ++graphics.generation;
    saved_picture.reset();
}
