/*
 * Works out in whole numbers where the frame lands and which frame pixel each drawn pixel shows,
 * then writes the pixels. Tables of the kind window_source_pixels makes, one for columns and one
 * for lines, tie the steps together: window_drawn_lines searches the line table for the drawn
 * lines a change touches, and window_spread_lines reads the tables to fill them. The search needs
 * a table that never falls, which window_source_pixels gives.
 */
#include "platform/window/window_view.h"

#include <algorithm>
#include <cstring>

#include "platform/render/frame.h"

WindowPlacement window_place_frame(int width, int height) {
    WindowPlacement p;
    // 1920 x 1080 gives min(3, 2) = 2, so 1280 x 800 at (320, 140); 1000 x 500 gives 1, so the
    // other branch picks 800 x 500 at (100, 0).
    const int whole = std::min(width / kFrameWidth, height / kFrameHeight);
    if (whole >= 2) {
        p.scale = whole;
        p.w = kFrameWidth * p.scale;
        p.h = kFrameHeight * p.scale;
    } else {
        // The largest size at the frame's shape (8:5) that fits: the whole
        // height where the width it needs is there, else the whole width (a
        // window made for 1228 x 768 holds 1228 x 768, not 1228 x 767).
        p.scale = 0;
        const int by_width = static_cast<int>(static_cast<long>(width) * kFrameHeight / kFrameWidth);
        const int by_height = static_cast<int>(static_cast<long>(height) * kFrameWidth / kFrameHeight);
        if (by_height <= width) {
            p.w = by_height;
            p.h = height;
        } else {
            p.w = width;
            p.h = by_width;
        }
        p.w = std::max(p.w, 1);
        p.h = std::max(p.h, 1);
        if (p.w == kFrameWidth && p.h == kFrameHeight) p.scale = 1;
    }
    p.x = (width - p.w) / 2;
    p.y = (height - p.h) / 2;
    return p;
}

ScreenRect window_start_area(ScreenRect usable, WindowBorders borders) {
    const int room_w = usable.w - borders.left - borders.right, room_h = usable.h - borders.top - borders.bottom;
    // Raising the room to at least 640 x 400 keeps the fit from shrinking below the frame's own
    // size.
    const WindowPlacement fit = window_place_frame(std::max(room_w, kFrameWidth), std::max(room_h, kFrameHeight));
    ScreenRect area{0, 0, fit.w, fit.h};
    area.x = usable.x + borders.left + std::max(0, room_w - fit.w) / 2;
    area.y = usable.y + borders.top + std::max(0, room_h - fit.h) / 2;
    return area;
}

std::vector<int> window_source_pixels(int drawn, int frame) {
    std::vector<int> source(static_cast<std::size_t>(std::max(drawn, 0)));
    // The centre of drawn pixel d is at (d + 1/2) * frame / drawn frame pixels.
    for (int d = 0; d < drawn; ++d)
        source[d] = std::min(frame - 1, static_cast<int>((2L * d + 1) * frame / (2L * drawn)));
    return source;
}

DrawnLines window_drawn_lines(const std::vector<int>& source_y, int first_line, int last_line) {
    DrawnLines lines;
    const auto first = std::lower_bound(source_y.begin(), source_y.end(), first_line);
    const auto end = std::upper_bound(source_y.begin(), source_y.end(), last_line);
    if (first >= end) return lines;
    lines.first = static_cast<int>(first - source_y.begin());
    lines.last = static_cast<int>(end - source_y.begin()) - 1;
    return lines;
}

void window_spread_lines(const std::vector<std::uint8_t>& colours, DrawnLines lines, const std::vector<int>& source_x,
                         const std::vector<int>& source_y, const std::uint32_t* pixel_of, void* out, int pitch) {
    const std::size_t w = source_x.size();
    const int h = static_cast<int>(source_y.size());
    auto* line = static_cast<std::uint8_t*>(out);
    for (int y = lines.first; y <= lines.last && y < h; ++y, line += pitch) {
        // The first line is spread afresh even if it repeats, since the line before it lies
        // outside `out`.
        if (y > lines.first && source_y[y] == source_y[y - 1]) {  // the same frame line again
            std::memcpy(line, line - pitch, w * 4);
            continue;
        }
        const std::uint8_t* in = colours.data() + static_cast<std::size_t>(source_y[y]) * kFrameWidth;
        auto* o = reinterpret_cast<std::uint32_t*>(line);
        if (w == 2 * kFrameWidth) {  // twice the size, the commonest: each frame pixel two drawn ones
            for (std::size_t x = 0; x < kFrameWidth; ++x) {
                // The product holds the 32-bit pixel in both halves, so either byte order works.
                const std::uint64_t two = pixel_of[in[x]] * 0x100000001ull;
                std::memcpy(o + 2 * x, &two, 8);
            }
        } else {
            for (std::size_t x = 0; x < w; ++x) o[x] = pixel_of[in[source_x[x]]];
        }
    }
}
