/*
 * Draws lines, filled boxes and bevelled borders by selecting a colour and then passing pixel
 * coordinates to the graphics layer. Outlines, grooves and raised boxes are built from draw_line;
 * the last two take their tones from settings.clr_bg.
 */
#include "tui/draw.h"

#include "state/settings.h"
#include "platform/machine/graphics.h"

namespace {
constexpr int kChargerMode = 0xC0;  // charger on, read-modify-write, all four planes
}

int shade_colour() { return settings.clr_bg == 8 ? 0 : 8; }
int light_colour() { return settings.clr_bg == 7 ? 15 : 7; }

void draw_line(int x1, int y1, int x2, int y2, int colour) {
    kit_set_colour(kChargerMode, colour);
    kit_line(x1, y1, x2, y2);
}

void fill_box(int x1, int y1, int x2, int y2, int colour) {
    kit_set_colour(kChargerMode, colour);
    kit_box(x1, y1, x2, y2);
}

void draw_rect(int x1, int y1, int x2, int y2, int colour) {
    draw_line(x1, y1, x2, y1, colour);
    draw_line(x1, y1, x1, y2, colour);
    draw_line(x2, y1, x2, y2, colour);
    draw_line(x1, y2, x2, y2, colour);
}

void draw_groove(int x1, int y1, int x2, int y2) {
    draw_line(x1, y1, x2, y2, shade_colour());
    draw_line(x1 + 1, y1 + 1, x2 + 1, y2 + 1, light_colour());
}

void draw_raised_box(int x1, int y1, int x2, int y2) {
    for (int i = 0; i < 2; ++i) draw_rect(x1 + i, y1 + i, x2 - i, y2 - i, shade_colour());
    // Light goes over the finished shade outlines and so wins the shared corners: for 0,0 to 9,9,
    // row 0 is light up to x 9, row 1 up to x 8.
    for (int i = 0; i < 2; ++i) {
        draw_line(x1 + i, y1 + i, x2 - i, y1 + i, light_colour());
        draw_line(x1 + i, y1 + i, x1 + i, y2 - i, light_colour());
    }
}
