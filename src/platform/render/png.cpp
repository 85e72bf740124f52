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

static_assert(kFrameColours <= 32, "a screen's colour numbers index the pair table");

bool same_colour(const png_color& a, const png_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

enum ColourType : std::uint8_t { kRgb = PNG_COLOR_TYPE_RGB, kPalette = PNG_COLOR_TYPE_PALETTE };

// A picture as the file holds it: RGB lines, or a palette and a number a
// pixel (each number's place in the palette in `entry`), packed two pixels a
// byte at 16 colours or fewer.
struct PngPicture {
    int width = 0, height = 0;
    ColourType type = kRgb;
    const std::uint8_t* rgb = nullptr;      // kRgb: 3 bytes a pixel
    const std::uint8_t* numbers = nullptr;  // kPalette
    const std::uint8_t* entry = nullptr;
    std::vector<png_color> palette;
    // At 16 colours or fewer (numbers below 32): the byte of each two
    // numbers a and b, at a << 5 | b.
    std::vector<std::uint8_t> pair;
    int depth() const { return type == kPalette && palette.size() <= 16 ? 4 : 8; }
    std::size_t stride() const {
        const std::size_t w = static_cast<std::size_t>(width);
        return type == kRgb ? w * 3 : depth() == 4 ? (w + 1) / 2 : w;
    }
};

// Line y as the file holds it: the picture's own, or made in `out`. Not
// inlined in encode, where setjmp keeps the locals in memory.
[[gnu::noinline]] const std::uint8_t* picture_line(const PngPicture& p, int y, std::uint8_t* out) {
    const std::size_t w = static_cast<std::size_t>(p.width);
    if (p.type == kRgb) return p.rgb + w * 3 * static_cast<std::size_t>(y);
    const std::uint8_t* in = p.numbers + w * static_cast<std::size_t>(y);
    if (p.depth() == 4) {
        const std::uint8_t* pair = p.pair.data();  // (a local: the stores to out may not move it)
        for (std::size_t i = 0; i < w / 2; ++i) out[i] = pair[(in[2 * i] & 31u) << 5 | (in[2 * i + 1] & 31u)];
        if (w % 2 != 0) out[w / 2] = pair[(in[w - 1] & 31u) << 5];
    } else {
        const std::uint8_t* entry = p.entry;
        for (std::size_t x = 0; x < w; ++x) out[x] = entry[in[x]];
    }
    return out;
}

// libpng reports failures by longjmp: nothing with a destructor lives here.
// The lines go unfiltered at zlib's fastest level, one at a time: a screen
// takes a millisecond or two instead of tens.
bool encode(std::FILE* f, PngWrite& w, const PngPicture& p, std::uint8_t* line) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, f);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height), p.depth(),
                 p.type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (p.type == kPalette) png_set_PLTE(w.png, w.info, p.palette.data(), static_cast<int>(p.palette.size()));
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(w.png, 1);
    png_write_info(w.png, w.info);
    for (int y = 0; y < p.height; ++y) png_write_row(w.png, const_cast<png_bytep>(picture_line(p, y, line)));
    png_write_end(w.png, nullptr);
    return true;
}

bool write_png(const std::string& path, const PngPicture& picture, std::string& error) {
    std::vector<std::uint8_t> line(picture.stride());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        error = "can't write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    bool ok = w.info != nullptr && encode(f, w, picture, line.data());
    if (std::fclose(f) != 0) ok = false;
    if (!ok) error = "can't write PNG " + path;
    return ok;
}

// A palette picture: each pixel a number, which `entry` turns into its
// colour's place in `palette` (at most 256 colours).
bool write_palette_png(const std::string& path, int width, int height, const std::uint8_t* numbers,
                       const std::uint8_t entry[256], std::vector<png_color> palette, std::string& error) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.type = kPalette;
    picture.numbers = numbers;
    picture.entry = entry;
    picture.palette = std::move(palette);
    if (picture.depth() == 4) {  // each number is below 32: a place in a palette of 16, or a screen's colour
        picture.pair.resize(32 * 32);
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) picture.pair[a << 5 | b] = static_cast<std::uint8_t>(entry[a] << 4 | entry[b]);
    }
    return write_png(path, picture, error);
}

// A picture of at most 256 colours as its palette and one number a pixel.
// False when there are more colours.
bool to_palette(std::size_t pixels, const std::uint8_t* rgb, std::vector<png_color>& palette,
                std::vector<std::uint8_t>& index) {
    index.resize(pixels);
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t last_index = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = rgb + i * 3;
        const std::uint32_t c = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        if (c != last) {
            std::size_t k = 0;
            while (k < palette.size() && !same_colour(palette[k], png_color{p[0], p[1], p[2]})) ++k;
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

}  // namespace

bool write_png_rgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                   std::string& error) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (width <= 0 || height <= 0 || rgb.size() < pixels * 3) {
        error = "picture too small";
        return false;
    }
    std::vector<png_color> palette;
    std::vector<std::uint8_t> index;
    if (to_palette(pixels, rgb.data(), palette, index)) {
        std::uint8_t same[256];
        for (int i = 0; i < 256; ++i) same[i] = static_cast<std::uint8_t>(i);
        return write_palette_png(path, width, height, index.data(), same, std::move(palette), error);
    }
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb = rgb.data();
    return write_png(path, picture, error);
}

// The screen's colour numbers written with a palette of the colours they
// stand for, each colour once (the plane's black and the text's are one):
// a screen's colours fit in 16, two pixels a byte, unless the plane's
// palette holds colours of its own that the text has not, and is used whole.
bool write_screen_png(const std::string& path, const TextScreen& text, const GraphicsPlane& plane, std::string& error) {
    const std::vector<std::uint8_t> numbers = render_screen_colours(text, plane);
    const FrameColours rgb_of = frame_colours(plane);
    bool used[kFrameColours] = {};
    std::uint8_t entry[256] = {};
    std::vector<png_color> palette;
    auto make_palette = [&](bool only_used) {
        palette.clear();
        for (int n = 0; n < kFrameColours; ++n) {
            if (only_used && !used[n]) continue;
            const png_color c{rgb_of[n][0], rgb_of[n][1], rgb_of[n][2]};
            std::size_t k = 0;
            while (k < palette.size() && !same_colour(palette[k], c)) ++k;
            if (k == palette.size()) palette.push_back(c);
            entry[n] = static_cast<std::uint8_t>(k);
        }
    };
    make_palette(false);
    if (palette.size() > 16) {  // only the colours the picture shows
        for (const std::uint8_t n : numbers) used[n] = true;
        make_palette(true);
    }
    return write_palette_png(path, kFrameWidth, kFrameHeight, numbers.data(), entry, std::move(palette), error);
}

bool write_screen_png(const std::string& path, std::string& error) {
    return write_screen_png(path, text_screen, graphics, error);
}
