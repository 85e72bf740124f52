#pragma once
// The screen as the PC-9801 shows it: the graphics plane with the text over
// it, composed into 640 x 400 pixels. The one picture of the machine: the
// PNG snapshot writes it and the window shows it.
//
// The picture is composed as colour numbers, one byte a pixel, that stand
// for the screen's few colours (frame_colours); the RGB picture is those
// colours put in.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 400;
constexpr int kFrameCellW = 8;
constexpr int kFrameCellH = 16;
constexpr std::size_t kFramePixels = static_cast<std::size_t>(kFrameWidth) * kFrameHeight;
constexpr std::size_t kFrameBytes = kFramePixels * 3;

// The colour numbers of a composed picture: 0..15 the plane's colours (all
// black while it is hidden), then the eight text colours by the attribute's
// bits 5..7 (kFrameTextColour + (attr >> 5)); the cursor is the text white.
constexpr int kFrameTextColour = 16;
constexpr int kFrameColours = 24;
using FrameColours = std::array<std::array<std::uint8_t, 3>, kFrameColours>;  // RGB of each number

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
// The same picture of a text screen and a plane kept aside (a snapshot of an
// earlier moment).
std::vector<std::uint8_t> render_screen_rgb(const TextScreen& text, const GraphicsPlane& plane);

// The same picture as colour numbers (kFramePixels of them), and the colours
// they stand for.
std::vector<std::uint8_t> render_screen_colours(const TextScreen& text, const GraphicsPlane& plane);
FrameColours frame_colours(const GraphicsPlane& plane);

// Composes the 16 pixel lines of text rows first_row..last_row (0..24, bounds
// included) of the machine's screen into `colours` (kFramePixels long), as
// render_screen_colours draws them; the cursor only when with_cursor (a
// blinking cursor in its dark phase).
void compose_frame_rows(std::vector<std::uint8_t>& colours, int first_row, int last_row, bool with_cursor);
