// The game screen with one player of 10000 games: the refresh of the list and
// panels with the graph, one DOWN that scrolls the list, and the sort command.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/startup.h"
#include "state/settings.h"
#include "config/settings_file.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "state/current_player.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/stats_panel.h"
#include "view/list_cursor.h"

namespace {

// The screen up and 10000 games in the table, the latest first, so that the
// date sort has the most to do.
struct ScreenWithGames {
    std::filesystem::path dir;
    explicit ScreenWithGames(int panel_mode) {
        char tmpl[] = "/tmp/kegwise-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        ::setenv("KEGWISE_HOME", dir.c_str(), 1);
        screen_start();
        screen_frame("Kegwise ver 1.20");
        settings_set_defaults();
        std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
        settings.panel_mode = static_cast<std::int16_t>(panel_mode);
        form_roster_path();
        std::snprintf(current_player, sizeof current_player, "P1");
        std::snprintf(current_game_path, sizeof current_game_path, "C:\\P1.kwz");
        init_game_list();
        // The table is filled and scored before the last game is selected and the screen drawn, so
        // a timed pass starts from a finished screen.
        fill_reversed();
        compute_statistics();
        select_last_game();
        draw_game_screen();
    }
    ~ScreenWithGames() {
        games_free_all();
        screen_end();
        std::filesystem::remove_all(dir);
    }
    // Static, so that a sort benchmark can refill the table between passes without starting the
    // screen again. The old games are freed first, because the loop puts a new allocation into
    // each slot.
    static void fill_reversed() {
        games_free_all();
        for (int g = 0; g < kMaxGames; ++g) {
            current_game_list().slot[g] = game_alloc();
            game_init_blank(g);
            DateStamp d{};
            // n runs down while g runs up, which puts the latest date first. A year is 12 months
            // of 28 days, 336 steps, so every day exists in its month: with 10000 games, g 0 has n
            // 9999 and gets 2009-10-04, and the last game has n 0 and gets 1980-01-01.
            const int n = kMaxGames - 1 - g;
            datestamp_make(d, 1980 + n / 336, 1 + n / 28 % 12, 1 + n % 28, 0, 0, 0);
            game_set_date(g, d);
            for (int f = 1; f <= 10; ++f) {
                const int first = (g * 7 + f * 3) % 11;
                set_first_ball(g, f, static_cast<std::int16_t>(first));
                // The modulo keeps both balls at 10 pins or fewer: g 1 has a strike in frame 1 (10
                // % 11), then 2 and 3 % 9 = 3 in frame 2.
                set_second_ball(g, f, static_cast<std::int16_t>(first < 10 ? (g + f) % (11 - first) : 0));
            }
        }
        current_game_list().count = kMaxGames;
    }
};

void BM_DrawStatistics(benchmark::State& state) {
    // The argument given to the registration, 0 or 1, is the panel mode the statistics are drawn
    // in.
    ScreenWithGames screen(static_cast<int>(state.range(0)));
    for (auto _ : state) draw_statistics();
}
BENCHMARK(BM_DrawStatistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollOneGame(benchmark::State& state) {
    ScreenWithGames screen(0);
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts from the same place; without the reset, top and selected would grow by
        // one every time and run on through the table.
        list_cursor.top = 0;
        list_cursor.selected = 5;
        state.ResumeTiming();
        // What DOWN does on the last row shown.
        highlight_area(0, game_mark_row(list_cursor.selected), 3, 2, 0);
        // top goes from 0 to 1 and selected from 5 to 6, so the selected game stays five places
        // below the top while the list moves under it.
        ++list_cursor.top;
        kit_roll_up();
        kit_roll_up();
        ++list_cursor.selected;
        draw_game_row(list_cursor.selected, 13);
    }
}
BENCHMARK(BM_ScrollOneGame)->Unit(benchmark::kMicrosecond);

void BM_SortCommand(benchmark::State& state) {
    ScreenWithGames screen(0);
    for (auto _ : state) {
        state.PauseTiming();
        // The sort leaves the table in date order, so each pass needs the reversed games again;
        // the refill is not timed.
        ScreenWithGames::fill_reversed();
        state.ResumeTiming();
        set_sort_callbacks(compare_by_date, move_record);
        sort_records(game_count());
        compute_statistics();
        draw_statistics();
        save_games();
    }
}
BENCHMARK(BM_SortCommand)->Unit(benchmark::kMillisecond);

// The sort alone, for comparison with the whole command.
void BM_SortOnly(benchmark::State& state) {
    ScreenWithGames screen(0);
    for (auto _ : state) {
        state.PauseTiming();
        ScreenWithGames::fill_reversed();
        state.ResumeTiming();
        set_sort_callbacks(compare_by_date, move_record);
        sort_records(game_count());
    }
}
BENCHMARK(BM_SortOnly)->Unit(benchmark::kMillisecond);

void BM_SaveOnly(benchmark::State& state) {
    ScreenWithGames screen(0);
    for (auto _ : state) save_games();
}
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMillisecond);

}  // namespace
