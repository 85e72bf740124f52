#pragma once
// The PC-9801 graphics plane: 640 x 400 pixels of 16 palette colours.
#include <cstdint>

constexpr int kGraphWidth = 640;
constexpr int kGraphHeight = 400;

struct GraphicsPlane {
    std::uint8_t pixel[kGraphHeight][kGraphWidth];  // colour 0..15
    std::uint8_t palette[16][3];                    // red, green, blue, each 0..15
    bool shown = false;
    std::uint8_t colour = 0;                        // the drawing colour
    std::uint64_t generation = 0;                   // raised by every change, for front-ends
};

extern GraphicsPlane graphics;

// The palette that graphics start loads: red, green, blue levels 0..15 of colours 0..15.
extern const std::uint8_t kGraphPalette[16][3];

// Shows the plane at 640 x 400 in 16 colours, every pixel 0, the palette loaded.
void kit_graph_start();
// Hides the plane; every pixel 0.
void kit_graph_end();
void kit_graph_save();
void kit_graph_restore();

// Selects the drawing colour (mode as the graphic charger takes it, 0xC0).
void kit_set_colour(int mode, int colour);
// Both ends included, clipped to the plane.
void kit_line(int x1, int y1, int x2, int y2);
// Edges included, corners in either order, clipped to the plane.
void kit_box(int x1, int y1, int x2, int y2);

void kit_graph_reset();
