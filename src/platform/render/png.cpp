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

// A picture of at most 256 colours (the machine's screens have some 25) as
// its palette and one index a pixel: a third of the bytes to compress.
// Written unfiltered at zlib's fastest level, a screen takes a few
// milliseconds instead of tens. False when there are more colours.
bool to_palette(int width, int height, const std::uint8_t* rgb, std::vector<png_color>& palette,
                std::vector<std::uint8_t>& index) {
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    index.resize(pixels);
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t last_index = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = rgb + i * 3;
        const std::uint32_t c = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        if (c != last) {
            std::size_t k = 0;
            while (k < palette.size() && !(palette[k].red == p[0] && palette[k].green == p[1] && palette[k].blue == p[2]))
                ++k;
            if (k == palette.size()) {
                if (palette.size() == 256) return false;
                palette.push_back(png_color{p[0], p[1], p[2]});
            }
            last = c;
            last_index = static_cast<std::uint8_t>(k);
        }
        index[i] = last_index;
    }
    return true;
}

// libpng reports failures by longjmp: nothing with a destructor lives here.
bool encode(std::FILE* f, PngWrite& w, int width, int height, const std::uint8_t* rgb,
            const std::vector<png_color>& palette, const std::uint8_t* index) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, f);
    const bool indexed = index != nullptr;
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(w.png, w.info, palette.data(), static_cast<int>(palette.size()));
        png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(w.png, 1);
    }
    png_write_info(w.png, w.info);
    const std::size_t stride = static_cast<std::size_t>(width) * (indexed ? 1 : 3);
    const std::uint8_t* rows = indexed ? index : rgb;
    for (int y = 0; y < height; ++y) png_write_row(w.png, const_cast<png_bytep>(rows + static_cast<std::size_t>(y) * stride));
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
    std::vector<png_color> palette;
    std::vector<std::uint8_t> index;
    const bool indexed = to_palette(width, height, rgb.data(), palette, index);
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    bool ok = w.info != nullptr && encode(f, w, width, height, rgb.data(), palette, indexed ? index.data() : nullptr);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "can't write PNG " + path;
    return ok;
}

bool write_screen_png(const std::string& path, std::string& error) {
    return write_png_rgb(path, kFrameWidth, kFrameHeight, render_screen_rgb(), error);
}
