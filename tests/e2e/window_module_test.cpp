// The window's module: only a run that opens the window loads it and SDL2
// behind it (seen in the process's own /proc/self/maps at its end); without
// the module, --window says so and every other command runs as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../program_run.h"

namespace {

namespace fs = std::filesystem;

// The environment that copies the run's /proc/self/maps to `out` at its end.
// ASan wants its runtime first among the libraries, which a preload is not.
std::string maps_env(const fs::path& out) {
    return "LD_PRELOAD='" KEGWISE_MAPS_PRELOAD "' KEGWISE_TEST_MAPS_OUT='" + out.string() +
           "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
}

const std::string kLsan = "LSAN_OPTIONS=suppressions=" + std::string(KEGWISE_TEST_DATA) + "/../e2e/lsan_window.supp";

void with_players(const TempHome& home) {
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    home.write("R1.csv", read_file(std::string(KEGWISE_TEST_DATA) + "/report/R1.csv"));
}

}  // namespace

TEST(WindowModule, NoRunButTheWindowsMapsSdl) {
    TempHome home;
    with_players(home);
    const fs::path maps = home.dir / "maps";
    const std::pair<std::string, int> cases[] = {
        {"--version", 0},
        {"--help", 0},
        {"--bogus", 2},
        {"--list-players", 0},
        {"--sheet P1", 0},
        {"--stats P1", 0},
        {"--report P1", 0},
        {"--report P1 --format json", 0},
        {"--export P1", 0},
        {"--export P1 --format json", 0},
        {"--import '" + (home.dir / "R1.csv").string() + "' NEW", 0},
        {"--keys '{F10}' --screen '" + (home.dir / "s.txt").string() + "' --png '" + (home.dir / "s.png").string() + "' P1", 3},
        {"P1 </dev/null", 1},  // the terminal's run, refused without a terminal
    };
    for (const auto& [args, status] : cases) {
        SCOPED_TRACE(args);
        fs::remove(maps);
        const ProgramRun r = run_kegwise(home, args, maps_env(maps));
        EXPECT_EQ(r.status, status) << r.err;
        const std::string mapped = read_file(maps);
        ASSERT_NE(mapped.find("libc.so"), std::string::npos) << "no maps written";
        EXPECT_EQ(mapped.find("SDL"), std::string::npos) << mapped;
        EXPECT_EQ(mapped.find("kegwise-window"), std::string::npos);
    }

    // The window's run maps both (SDL's offscreen driver; SIGTERM, once SDL is up, closes it as the
    // window's close would).
    fs::remove(maps);
    const CommandOutput w = run_command("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen KEGWISE_HOME='" +
                                        home.dir.string() + "' " + kLsan + " " + maps_env(maps) + " '" KEGWISE_BINARY
                                        "' --window P1 </dev/null 2>&1 & pid=$!;"
                                        " for i in $(seq 300); do grep -q libSDL2 /proc/$pid/maps && break; sleep 0.1; done;"
                                        " sleep 1; kill -TERM $pid; wait $pid");
    EXPECT_EQ(w.status, 0) << w.out;
    const std::string mapped = read_file(maps);
    EXPECT_NE(mapped.find("/kegwise-window.so"), std::string::npos) << mapped;
    EXPECT_NE(mapped.find("libSDL2"), std::string::npos) << mapped;
}

TEST(WindowModule, WithoutItTheWindowSaysSoAndTheRestRunsAsBefore) {
    TempHome home;
    with_players(home);
    TempDir bin;
    fs::copy_file(KEGWISE_BINARY, bin.dir / "kegwise");
    const auto run_copy = [&](const std::string& args) {
        return run_command("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen KEGWISE_HOME='" +
                           home.dir.string() + "' '" + (bin.dir / "kegwise").string() + "' " + args + " 2>&1 </dev/null");
    };
    const CommandOutput window = run_copy("--window P1");
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.out.find("kegwise: can't open a window: the window module kegwise-window.so is missing (looked for "),
              std::string::npos)
        << window.out;
    EXPECT_NE(window.out.find((bin.dir / "kegwise-window.so").string()), std::string::npos) << window.out;

    for (const char* args : {"--version", "--stats P1", "--sheet P1", "--export P1 --format json"}) {
        const CommandOutput copy = run_copy(args);
        const ProgramRun built = run_kegwise(home, args);
        EXPECT_EQ(copy.status, 0) << args;
        EXPECT_EQ(copy.out, built.out) << args;
    }
}
