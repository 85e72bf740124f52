#pragma once
// The window front-end: the machine's screen in a window of its own (SDL2),
// the composed 640 x 400 frame at the largest whole factor that fits (from 2
// up), else at the largest size that fits, drawn sharp (window_view.h),
// centred on black, and the keyboard's real state (window_keys.h). F11
// toggles full screen.
// Closing the window, or losing the display, ends the program as an exit
// with status 0 does: the exit hooks run and nothing more is saved.
// These files are the window module (window_module.h), which the program
// loads at run time; only the module and the tests link SDL2.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/window_module/window_module.h"

// Opens the window. Null with a message in `error` when no window can be had.
std::unique_ptr<Frontend> make_window_frontend(const WindowOptions& options, std::string& error);

// For tests and tools, on a front-end made by make_window_frontend:
// the window's pixels as shown now (RGB, 3 bytes each), with its size;
// false when they cannot be read.
bool window_read_pixels(Frontend& fe, std::vector<std::uint8_t>& rgb, int& width, int& height);
// Composes and uploads what changed since the last present and shows it; the
// text rows recomposed (0 when nothing changed).
int window_present_rows(Frontend& fe);
// Recomposes and uploads the whole frame and shows it (a full redraw).
void window_redraw_all(Frontend& fe);
