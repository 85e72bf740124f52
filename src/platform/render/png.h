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

// render_screen_rgb, written to `path`.
bool write_screen_png(const std::string& path, std::string& error);
