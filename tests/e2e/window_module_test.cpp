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

// A command maps no library that only the terminal, the pictures or the
// window use: not the terminfo library (loaded by the terminal's runs), libpng
// or zlib (loaded by a run that writes a PNG or reads a font), and where the
// program keeps a C++ runtime of its own (KEGWISE_STATIC_CXX_RUNTIME) neither
// libstdc++ nor libgcc_s (which the window's module brings) nor libm (loaded
// by the report's chart), nor the server's HTTP library or the QR code's. A
// run that writes a PNG loads libpng and zlib; the server's, its two.
TEST(WindowModule, ACommandMapsOnlyTheLibrariesItUses) {
    TempHome home;
    with_players(home);
    const fs::path maps = home.dir / "maps";
    for (const char* args : {"--version", "--stats P1", "--sheet P1", "--export P1"}) {
        SCOPED_TRACE(args);
        fs::remove(maps);
        const ProgramRun r = run_kegwise(home, args, maps_env(maps));
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string mapped = read_file(maps);
        ASSERT_NE(mapped.find("libc.so"), std::string::npos) << "no maps written";
        for (const char* library : {"libtinfo", "libpng", "libz.so", "libmicrohttpd", "libqrencode", "libgnutls"})
            EXPECT_EQ(mapped.find(library), std::string::npos) << mapped;
        if (KEGWISE_STATIC_CXX_RUNTIME) {  // the shared runtime needs libm itself
            EXPECT_EQ(mapped.find("libstdc++"), std::string::npos) << mapped;
            EXPECT_EQ(mapped.find("libgcc_s"), std::string::npos) << mapped;
            EXPECT_EQ(mapped.find("libm.so"), std::string::npos) << mapped;
        }
    }
    fs::remove(maps);
    const ProgramRun png =
        run_kegwise(home, "--keys '{F10}' --png '" + (home.dir / "s.png").string() + "' P1", maps_env(maps));
    EXPECT_EQ(png.status, 3) << png.err;
    EXPECT_EQ(read_file(home.dir / "s.png").substr(1, 3), "PNG");
    const std::string mapped = read_file(maps);
    EXPECT_NE(mapped.find("libpng"), std::string::npos) << mapped;
    EXPECT_NE(mapped.find("libz.so"), std::string::npos) << mapped;

    // The server's run loads its HTTP library and the QR code's.
    fs::remove(maps);
    const CommandOutput serve = run_command("KEGWISE_HOME='" + home.dir.string() + "' " + maps_env(maps) + " '" KEGWISE_BINARY
                                            "' --serve --listen 127.0.0.1:0 >'" + (home.dir / "serve.out").string() +
                                            "' 2>&1 </dev/null & pid=$!;"
                                            " for i in $(seq 600); do grep -q pair '" + (home.dir / "serve.out").string() +
                                            "' && break; sleep 0.1; done; kill -INT $pid; wait $pid");
    EXPECT_EQ(serve.status, 130) << read_file(home.dir / "serve.out");
    const std::string served = read_file(maps);
    EXPECT_NE(served.find("libmicrohttpd"), std::string::npos) << served;
    EXPECT_NE(served.find("libqrencode"), std::string::npos) << served;
}

// With a C++ runtime of the program's own, the window's module and the
// libraries behind it bind to the shared runtime and take nothing of the C++
// runtime or its templates from the program (the dynamic linker's record of
// its bindings); a window closed ends the program with status 0 (its
// ProgramExit is the module's, thrown again by the program).
TEST(WindowModule, TheWindowTakesTheSharedCxxRuntimeAndNoneOfTheProgramsCopy) {
    TempHome home;
    with_players(home);
    const fs::path log = home.dir / "bindings";
    const CommandOutput w = run_command("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen KEGWISE_HOME='" +
                                        home.dir.string() + "' " + kLsan + " LD_DEBUG=bindings LD_DEBUG_OUTPUT='" +
                                        log.string() + "' '" KEGWISE_BINARY "' --window P1 </dev/null 2>&1 & pid=$!;"
                                        " for i in $(seq 300); do grep -q libSDL2 /proc/$pid/maps && break; sleep 0.1; done;"
                                        " sleep 1; kill -TERM $pid; wait $pid");
    EXPECT_EQ(w.status, 0) << w.out;
    std::string bindings;
    for (const fs::directory_entry& e : fs::directory_iterator(home.dir))
        if (e.path().filename().string().rfind("bindings.", 0) == 0) bindings += read_file(e.path());
    ASSERT_NE(bindings.find("kegwise-window.so [0] to "), std::string::npos) << "no bindings written";
    // Whether the module's name `symbol` is bound to a file whose name ends in `library`.
    const auto module_binds = [&](const std::string& library, const std::string& symbol) {
        const std::string to = "/" + library + " [0]: normal symbol `" + symbol + "'";
        for (std::size_t at = bindings.find(to); at != std::string::npos; at = bindings.find(to, at + 1)) {
            const std::size_t line = bindings.rfind('\n', at) + 1;
            if (bindings.substr(line, at - line).find("/kegwise-window.so [0] to ") != std::string::npos) return true;
        }
        return false;
    };
    if (!KEGWISE_STATIC_CXX_RUNTIME) return;  // one runtime, the shared one, for the program and the module
    EXPECT_TRUE(module_binds("libstdc++.so.6", "_Znwm"));
    EXPECT_TRUE(module_binds("libgcc_s.so.1", "_Unwind_Resume"));
    // Every line that binds a name to the program: none is the runtime's or an instance of its templates.
    const std::string to_program = " to " KEGWISE_BINARY " [0]: normal symbol `";
    for (std::size_t at = bindings.find(to_program); at != std::string::npos; at = bindings.find(to_program, at + 1)) {
        const std::size_t name = at + to_program.size();
        const std::string symbol = bindings.substr(name, bindings.find('\'', name) - name);
        for (const char* prefix : {"_ZNSt", "_ZNKSt", "_ZSt", "_ZTVNSt", "_ZTISt", "_ZN9__gnu_cxx", "_Znw", "_Zna", "_Zdl",
                                   "_Zda", "__cxa_", "__gxx_", "_Unwind_", "_ZTVN10__cxxabiv1"})
            EXPECT_NE(symbol.rfind(prefix, 0), 0u) << symbol;
    }
}
