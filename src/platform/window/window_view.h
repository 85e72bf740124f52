#pragma once
// Where the 640 x 400 frame goes in a window (or a screen) of some size, and
// how its pixels are spread there. The largest whole factor that fits, when
// that is 2 or more; below it the largest size that fits, at the frame's
// shape, drawn sharp: each window pixel shows the frame pixel under its
// centre (nearest pixel, no blur). Centred, the rest black.
#include <cstdint>
#include <vector>

struct WindowPlacement {
    int scale = 1;        // the whole factor; 0 where the frame is drawn at another size
    int x = 0, y = 0;     // the frame's top left corner in the window's pixels
    int w = 640, h = 400; // the drawn frame's size
    bool operator==(const WindowPlacement&) const = default;
};

// The frame's place in a window of width x height pixels.
WindowPlacement window_place_frame(int width, int height);

// A rectangle of the display, in its pixels.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};
// What a window manager adds around a window (title bar, borders), in pixels.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Where a window that fits its frame to the display starts: its own area
// (without decorations) at the frame's size in window_place_frame for the
// display's usable area less the decorations, centred there with the
// decorations inside the usable area. Never below 640 x 400; a usable area
// smaller than that gets the window at its top left corner, decorations in.
ScreenRect window_start_area(ScreenRect usable, WindowBorders borders);

// The frame's pixel (column or line, of `frame` in all) that each of the
// `drawn` pixels shows: the one under the drawn pixel's centre.
std::vector<int> window_source_pixels(int drawn, int frame);

// The drawn lines (of source_y.size()) that show the frame's lines
// first_line..last_line, as [first, last] (first > last when none).
struct DrawnLines {
    int first = 0, last = -1;
};
DrawnLines window_drawn_lines(const std::vector<int>& source_y, int first_line, int last_line);

// Spreads the frame's colour numbers (640 x 400, frame.h) over the drawn
// lines `lines`: each drawn pixel is the pixel_of the colour number it shows.
// `out` is the first pixel of drawn line lines.first, the lines `pitch`
// bytes apart, 4 bytes a pixel.
void window_spread_lines(const std::vector<std::uint8_t>& colours, DrawnLines lines, const std::vector<int>& source_x,
                         const std::vector<int>& source_y, const std::uint32_t* pixel_of, void* out, int pitch);
