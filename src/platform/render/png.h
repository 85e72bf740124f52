#pragma once
// The screen as a picture: the graphics plane with the text over it, drawn as
// the PC-9801 shows it, and written as a 640 x 400 PNG.
#include <cstdint>
#include <string>
#include <vector>

// 640 x 400 RGB pixels, row by row, 3 bytes each.
//  - the plane: palette levels 0..15 scaled to 0..255 (black while it is hidden)
//  - a shown cell (attribute bit 0): strokes in the attribute's colour over
//    the plane; reversed (bit 2) the cell in that colour with the strokes
//    showing the plane; underline (bit 3) adds the lowest pixel line
//  - the eight text colours are fixed: bit 5 blue, bit 6 red, bit 7 green
//  - user-defined characters from their patterns, the rest from the fonts
//  - the cursor, when shown, in white over its cell's lowest 4 lines (thin)
//    or the whole cell (block)
std::vector<std::uint8_t> render_screen_rgb();

// Writes RGB pixels as a PNG; false with `error` set when it could not.
bool write_png_rgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   std::string& error);

// render_screen_rgb, written to `path`.
bool write_screen_png(const std::string& path, std::string& error);
