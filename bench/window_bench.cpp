// The window at scale 2: one key that changes one row of text (compose the
// row's band, spread it into the window's surface, send it to the display),
// and a full redraw. SDL's
// offscreen driver unless SDL_VIDEODRIVER or DISPLAY names another (run it
// under Xvfb for the X11 figures).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/frame.h"
#include "platform/window/frontend_window.h"

namespace {

// A screen busy in every row: the plane in colours with boxes and lines,
// text over it in every row.
void draw_busy_screen() {
    kit_graph_start();
    for (int i = 0; i < 16; ++i) {
        kit_set_colour(0xC0, i);
        kit_box(i * 40, i * 20, i * 40 + 120, i * 20 + 90);
        kit_line(0, i * 25, 639, 399 - i * 25);
    }
    for (int row = 0; row < kTextRows; ++row)
        kit_put_text(0, row, "Kegwise 1996/04/04  9- 9- 9- 81  \x82\xA0\x8A\xBF\x8E\x9A  0123456789 ABCDEFGHIJ",
                     static_cast<std::uint8_t>(((row % 7) + 1) << 5 | 1));
}

std::unique_ptr<Frontend> open_window() {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.scale = 2;
    std::string error;
    std::unique_ptr<Frontend> fe = make_window_frontend(options, error);
    if (!fe) std::fprintf(stderr, "no window: %s\n", error.c_str());
    return fe;
}

void BM_WindowOneRowChange(benchmark::State& state) {
    std::unique_ptr<Frontend> fe = open_window();
    if (!fe) return state.SkipWithError("no window");
    draw_busy_screen();
    window_redraw_all(*fe);
    int second = 0;
    for (auto _ : state) {
        char clock[32];
        std::snprintf(clock, sizeof clock, "2026/12/20 10:00:%02d", second++ % 60);
        kit_put_text(10, 15, clock, 0xE1);
        benchmark::DoNotOptimize(window_present_rows(*fe));
    }
}
BENCHMARK(BM_WindowOneRowChange)->Unit(benchmark::kMicrosecond);

void BM_WindowFullRedraw(benchmark::State& state) {
    std::unique_ptr<Frontend> fe = open_window();
    if (!fe) return state.SkipWithError("no window");
    draw_busy_screen();
    for (auto _ : state) window_redraw_all(*fe);
}
BENCHMARK(BM_WindowFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_ComposeFrame(benchmark::State& state) {
    draw_busy_screen();
    for (auto _ : state) benchmark::DoNotOptimize(render_screen_rgb());
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
