// The data core with one player of 10000 games: loading, statistics, the
// date sort and saving.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/settings.h"
#include "config/settings_file.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "view/list_cursor.h"

namespace {

// A home on drive C: holding player P1 with 10000 games of varied balls.
struct BenchHome {
    std::filesystem::path dir;
    BenchHome() {
        // mkdtemp writes the unique name over the six X's, so the template is a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/kegwise-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        ::setenv("KEGWISE_HOME", dir.c_str(), 1);
        settings_set_defaults();
        std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
        form_roster_path();
        std::snprintf(current_player, sizeof current_player, "P1");
        std::snprintf(current_game_path, sizeof current_game_path, "C:\\P1.kwz");
        std::ofstream out(dir / "P1.kwz", std::ios::binary);
        for (int g = 0; g < kMaxGames; ++g) {
            out << 1980 + g % 40 << ',' << 1 + g % 12 << ',' << 1 + g % 28 << ',';
            for (int f = 1; f <= 12; ++f) {
                // Each frame gives three fields, so with the date a line has 39 numbers. The
                // modulo keeps the second ball within the pins left: g 1, frame 2 has first 13 %
                // 11 = 2 and second 3 % 9 = 3. Frames 11 and 12 get no second ball.
                int first = (g * 7 + f * 3) % 11;
                int second = f <= 10 && first < 10 ? (g + f) % (11 - first) : 0;
                out << first << ',' << second << ',' << (first == 7 ? 1 : 0) << ',';
            }
            out << "comment " << g % 100 << "\r\n";
        }
    }
    ~BenchHome() {
        games_free_all();
        std::filesystem::remove_all(dir);
    }
};

BenchHome& home() {
    // Built at the first call and shared by the benchmarks that follow; its destructor frees the
    // games and removes the directory when the process ends.
    static BenchHome h;
    return h;
}

void BM_LoadGamesWithStatistics(benchmark::State& state) {
    home();
    for (auto _ : state) {
        load_games();  // reads the file and runs compute_statistics
        benchmark::DoNotOptimize(current_games().stats.average);
    }
}
BENCHMARK(BM_LoadGamesWithStatistics)->Unit(benchmark::kMillisecond);

void BM_ComputeStatistics(benchmark::State& state) {
    home();
    // Loaded once, outside the loop, so that only the scoring pass is timed.
    load_games();
    for (auto _ : state) {
        compute_statistics();
        benchmark::DoNotOptimize(current_games().stats.racks);
    }
}
BENCHMARK(BM_ComputeStatistics)->Unit(benchmark::kMillisecond);

// The table in reverse date order before every sort.
void BM_SortReverseDates(benchmark::State& state) {
    home();
    load_games();
    for (auto _ : state) {
        // The pass before left the table sorted, so the dates are stamped anew, outside the timed
        // part.
        state.PauseTiming();
        for (int i = 0; i < game_count(); ++i) {
            DateStamp d{};
            // A year counts here as 12 months of 31 days, 372 steps, so each date is earlier than
            // the one before: i 0 is 2030-12-31, i 1 is 2030-12-30 and i 372 is 2029-12-31.
            datestamp_make(d, 2030 - i / 372, 12 - (i / 31) % 12, 31 - i % 31, 0, 0, 0);
            game_set_date(i, d);
        }
        state.ResumeTiming();
        set_sort_callbacks(compare_by_date, move_record);
        sort_records(game_count());
    }
}
BENCHMARK(BM_SortReverseDates)->Unit(benchmark::kMillisecond);

void BM_SaveGames(benchmark::State& state) {
    home();
    load_games();
    for (auto _ : state) benchmark::DoNotOptimize(save_games());  // game file, roster entry, score sheet
}
BENCHMARK(BM_SaveGames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
