#pragma once
// The screen as a picture: the composed frame (frame.h) written as a
// 640 x 400 PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/frame.h"

// Writes RGB pixels as a PNG; false with `error` set when it could not.
bool write_png_rgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   std::string& error);

// The picture of a text screen over a plane (render_screen_rgb's), written
// to `path`; without them, the machine's screen now.
bool write_screen_png(const std::string& path, const TextScreen& text, const GraphicsPlane& plane, std::string& error);
bool write_screen_png(const std::string& path, std::string& error);
