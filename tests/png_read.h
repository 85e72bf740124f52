#pragma once
// A PNG file read back as 8-bit RGB, three bytes a pixel, with libpng's own
// reader: what a picture the program wrote holds, and its size where asked.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

inline bool decode_png(const std::string& path, std::vector<std::uint8_t>& rgb, int* width = nullptr,
                       int* height = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (width != nullptr) *width = static_cast<int>(image.width);
    if (height != nullptr) *height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}
