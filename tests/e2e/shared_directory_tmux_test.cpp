// A terminal session open on a player while another Kegwise process imports
// into it: the session shows the imported games at once, and the game typed
// next is saved after them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

std::string game_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "1996,3," + std::to_string(i + 1) + ",";
        for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
        s += "mine " + std::to_string(i) + "\r\n";
    }
    return s;
}

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

// So too on a file system that refuses flock (record locks only) and with
// the lock file removed in a loop (a cleaner, a sync tool).
TEST(SharedDirectoryTmux, ImportWhileASessionIsOpenThenAGameTyped) {
    SKIP_WITHOUT_TMUX();
    const struct {
        const char* what;
        std::string env;
        bool cleaner;
    } modes[] = {
        {"flock", "", false},
        {"record locks only",
         "LD_PRELOAD='" KEGWISE_NO_FILE_LOCKS_PRELOAD
         "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ",
         false},
        {"the lock file removed in a loop", "", true},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        TempDir home("kegwise-e2e");
        home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
        home.write("P1.kwz", game_lines(5));
        const std::string env = "env KEGWISE_HOME=" + home.dir.string() + " " + m.env;
        home.write("five.csv", run_output(env + KEGWISE_BINARY " --export P1"));
        home.write("P1.kwz", game_lines(3));
        if (m.cleaner)
            (void)!std::system(("cd '" + home.dir.string() +
                                "' && ( while [ ! -e stop ]; do rm -f .kwlock; sleep 0.005; done ) >/dev/null 2>&1 &")
                                   .c_str());
        TmuxPane pane(env + KEGWISE_BINARY " --clock '2026-12-20 10:00:00' P1");
        ASSERT_TRUE(pane.wait_for("mine 2")) << pane.capture();

        // Three of the five are P1's games already: imported again on purpose.
        const std::string imported =
            run_output(env + KEGWISE_BINARY " --import '" + (home / "five.csv").string() + "' P1 --allow-duplicates");
        EXPECT_EQ(imported, "5 games imported into P1 (8 in all)\n");
        // Shown before any key is typed, the cursor staying on the game it was
        // on (the last of three): the first imported games on the rows below it.
        bool shown = false;
        for (int wait = 0; wait < 50 && !shown; ++wait) {
            const std::string screen = pane.capture();
            shown = screen.find("mine 1") != screen.rfind("mine 1");
            if (!shown) ::usleep(100000);
        }
        EXPECT_TRUE(shown) << pane.capture();

        pane.keys({"N", "Enter", "Enter", "Enter"});
        for (int frame = 0; frame < 10; ++frame) pane.keys({"9", "-"});
        pane.keys({"Enter"});
        for (int wait = 0; wait < 50 && lines_of(read_file(home / "P1.kwz")) != 9; ++wait) ::usleep(100000);
        EXPECT_EQ(lines_of(read_file(home / "P1.kwz")), 9) << "every game on disk\n" << pane.capture();
        EXPECT_EQ(read_file(home / "P1.kwz").find(game_lines(3)), 0u);
        pane.keys({"q", "y"});
        EXPECT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
        home.write("stop", "");
        ::usleep(50000);  // the cleaner's last look
    }
}
