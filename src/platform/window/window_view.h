#pragma once
// Where the 640 x 400 frame goes in a window of some size: scaled by the
// largest whole factor that fits, centred, the rest black.

struct WindowPlacement {
    int scale = 1;        // whole factor, at least 1
    int x = 0, y = 0;     // the frame's top left corner in the window's pixels
    int w = 640, h = 400; // the scaled frame's size
};

// The largest whole factor at which the frame fits into width x height (1 when
// none does).
int window_fit_scale(int width, int height);

// The frame's place in a window of width x height pixels.
WindowPlacement window_place_frame(int width, int height);
