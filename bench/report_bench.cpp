// The bowler's report, the export and the import on one player of 10000
// games, each as the whole command runs it (settings, reading the game
// file, the work, the output to /dev/null), beside --stats and a save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "exchange/export_games.h"
#include "report/report_figures.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "view/list_cursor.h"

int kegwise_main(int argc, char** argv);

namespace {

// A home on drive C: holding player R with 10000 games as the editor stores
// them, and their export as R.csv.
struct ReportHome {
    std::filesystem::path dir;
    ReportHome() {
        char tmpl[] = "/tmp/kegwise-report-bench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        use();
        std::ofstream out(dir / "R.kwz", std::ios::binary);
        for (int g = 0; g < kMaxGames; ++g) {
            out << 1980 + g % 40 << ',' << 1 + g % 12 << ',' << 1 + g % 28 << ',';
            for (int f = 1; f <= 9; ++f) {
                const int first = (g * 7 + f * 3) % 11;
                const int second = first < 10 ? (g + f) % (11 - first) : 0;
                out << first << ',' << second << ',' << (first == 7 ? 1 : 0) << ',';
            }
            const int first = (g * 5) % 11;  // the tenth frame: open, a spare or a strike
            if (first == 10) out << "10,0,0," << (g % 2 ? "10,0,0,7,0,1," : "6,3,0,0,0,0,");
            else if (g % 3 == 0) out << first << ',' << 10 - first << ",0," << g % 11 << ",0,0,0,0,0,";
            else out << first << ',' << (g % (11 - first)) << ",0,0,0,0,0,0,0,";
            out << "comment " << g % 100 << "           \r\n";
        }
        out.close();
        run({"--export", "R"}, "R.csv");
    }
    ~ReportHome() {
        games_free_all();
        std::filesystem::remove_all(dir);
    }
    void use() const {
        ::setenv("KEGWISE_HOME", dir.c_str(), 1);
        settings_set_defaults();
        std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
        form_roster_path();
    }
    // The command with its standard output to the file (or /dev/null).
    int run(std::vector<std::string> args, const char* out_name = nullptr) const {
        args.insert(args.begin(), "kegwise");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::fflush(stdout);
        const std::string out = out_name ? (dir / out_name).string() : "/dev/null";
        const int saved = ::dup(1);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::close(fd);
        const int status = kegwise_main(static_cast<int>(argv.size()), argv.data());
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
        return status;
    }
};

ReportHome& home() {
    static ReportHome h;
    h.use();
    return h;
}

void command(benchmark::State& state, std::vector<std::string> args) {
    ReportHome& h = home();
    for (auto _ : state) benchmark::DoNotOptimize(h.run(args));
}

void BM_StatsCommand(benchmark::State& state) { command(state, {"--stats", "R"}); }
void BM_ReportCommand(benchmark::State& state) { command(state, {"--report", "R"}); }
void BM_ReportJsonCommand(benchmark::State& state) { command(state, {"--report", "R", "--format", "json"}); }
void BM_ExportCsvCommand(benchmark::State& state) { command(state, {"--export", "R"}); }
void BM_ExportJsonCommand(benchmark::State& state) { command(state, {"--export", "R", "--format", "json"}); }
BENCHMARK(BM_StatsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportJsonCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsvCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJsonCommand)->Unit(benchmark::kMillisecond);

// The import of the 10000 exported games into a new player each time.
void BM_ImportCommand(benchmark::State& state) {
    ReportHome& h = home();
    const std::string csv = (h.dir / "R.csv").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(h.dir / "NEW.kwz");
        state.ResumeTiming();
        if (h.run({"--import", csv, "NEW"}) != 0) state.SkipWithError("import refused");
    }
}
BENCHMARK(BM_ImportCommand)->Unit(benchmark::kMillisecond);

// A save of the same 10000 games: game file, roster entry, score sheet.
void BM_SaveOfTheSameGames(benchmark::State& state) {
    home();
    std::snprintf(current_player, sizeof current_player, "R");
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    read_game_file(current_game_path);
    compute_statistics();
    for (auto _ : state) benchmark::DoNotOptimize(save_games());
}
BENCHMARK(BM_SaveOfTheSameGames)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts alone, the games already read and scored.
void loaded(benchmark::State& state, std::string (*work)()) {
    home();
    std::snprintf(current_player, sizeof current_player, "R");
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    read_game_file(current_game_path);
    compute_statistics();
    for (auto _ : state) benchmark::DoNotOptimize(work().size());
}

void BM_ExportCsvOnly(benchmark::State& state) { loaded(state, export_csv); }
void BM_ExportJsonOnly(benchmark::State& state) { loaded(state, [] { return export_json("R"); }); }
void BM_ReportFiguresOnly(benchmark::State& state) {
    loaded(state, [] { return std::to_string(compute_report({}).games); });
}
BENCHMARK(BM_ExportCsvOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJsonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportFiguresOnly)->Unit(benchmark::kMillisecond);

}  // namespace
