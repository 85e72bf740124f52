#include "platform/render/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/render/frame.h"

namespace {

struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWrite() { png_destroy_write_struct(&png, &info); }
};

// libpng reports failures by longjmp: nothing with a destructor lives here.
bool encode(std::FILE* f, PngWrite& w, int width, int height, const std::uint8_t* rgb) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, f);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y)
        png_write_row(w.png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   std::string& error) {
    if (rgb.size() < static_cast<std::size_t>(width) * height * 3) {
        error = "picture too small";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = "can't write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    bool ok = w.info != nullptr && encode(f, w, width, height, rgb.data());
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "can't write PNG " + path;
    return ok;
}

bool write_screen_png(const std::string& path, std::string& error) {
    return write_png_rgb(path, kFrameWidth, kFrameHeight, render_screen_rgb(), error);
}
