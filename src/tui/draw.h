#pragma once
// Drawing on the graphics plane: pixel coordinates x 0..639, y 0..399 (text
// cell (c, r) covers x 8c..8c+7, y 16r..16r+15); what lies outside is clipped.
// Colours are palette numbers 0..15. Each call selects its colour first and
// leaves it selected.

// Both ends included.
void draw_line(int x1, int y1, int x2, int y2, int colour);
// Every pixel of the rectangle, edges included; corners in either order.
void fill_box(int x1, int y1, int x2, int y2, int colour);
// The outline: top, left, right, bottom.
void draw_rect(int x1, int y1, int x2, int y2, int colour);
// An engraved line: shade colour on the line, light colour one pixel right and below.
void draw_groove(int x1, int y1, int x2, int y2);
// A border that looks raised: top and left 2 pixels in the light colour,
// bottom and right 2 pixels in the shade colour; the inside is not touched.
void draw_raised_box(int x1, int y1, int x2, int y2);

// Derived from settings.clr_bg at each call: 8 (0 when clr_bg is 8), 7 (15 when clr_bg is 7).
int shade_colour();
int light_colour();
