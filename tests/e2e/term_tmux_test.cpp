// The terminal front-end in a real terminal: tmux, 80 x 25. The program under
// test is the demo of term_demo_test.cpp; set KEGWISE_TERM_E2E_CMD to run
// another (the same checks need the same screen).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tmux_pane.h"

namespace {

// Runs the demo in a tmux pane and judges it from outside: by the text and colours tmux captures,
// by the shell's lines after the program ends, and by its CPU ticks in /proc. Each test starts
// program_command() in a pane and waits for a text that shows how far the program has come before
// it sends keys, signals or new sizes. expect_shell_back then checks the exit status and the
// terminal's settings.
constexpr const char* kTitle = "Kegwise terminal check";

// Without the override this very test binary is run again, found through /proc/self/exe and
// filtered down to the demo. If the link can't be read, "false" ends at once and the test fails at
// its first wait.
std::string program_command() {
    if (const char* cmd = std::getenv("KEGWISE_TERM_E2E_CMD")) return cmd;
    char self[4096] = {};
    // readlink writes no terminating zero: the zeroed buffer and the byte held back supply it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "false";
    return std::string("env KEGWISE_TERM_DEMO=1 COLORTERM=truecolor ") + self +
           " --gtest_filter=TermDemo.Interactive --gtest_brief=1";
}

// The shell's own screen is back and its settings are whole. (tmux 3.3
// itself leaves pieces of the alternate screen on the main one when the
// window was resized meanwhile: then only the settings are checked.)
void expect_shell_back(const TmuxPane& pane, const std::string& status, bool resized = false) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(pane.wait_for("AFTER-MARK " + status)) << pane.capture();
    // The stty line is printed after the mark, so it needs its own wait before the capture.
    ASSERT_TRUE(pane.wait_for("icanon")) << pane.capture();
    const std::string screen = pane.capture();
    if (!resized) {
        EXPECT_NE(screen.find("BEFORE-MARK"), std::string::npos) << screen;
        EXPECT_EQ(screen.find(kTitle), std::string::npos) << screen;
    }
    const std::size_t at = screen.find("AFTER-MARK");
    std::istringstream after(screen.substr(at));
    std::string mark_line, stty_line;
    std::getline(after, mark_line);
    std::getline(after, stty_line);
    std::istringstream flags(stty_line);
    std::vector<std::string> words{std::istream_iterator<std::string>(flags), std::istream_iterator<std::string>()};
    // Sorted, so that the order of the flags doesn't matter. stty writes a flag that is off with a
    // minus, as in "-echo", which fails the comparison.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"echo", "icanon", "isig"})) << screen;
    EXPECT_EQ(screen.find("\x1b"), std::string::npos);
}

// User plus system time in clock ticks. The command name, field 2, may itself hold spaces or
// brackets, so reading starts after the last ')', at field 3.
long cpu_ticks(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atol(f.c_str());
        if (i == 15) stime = std::atol(f.c_str());
    }
    return utime + stime;
}

}  // namespace

TEST(TermTmux, ScreenKeysAndQuit) {
    SKIP_WITHOUT_TMUX();
    TmuxPane pane(program_command());
    ASSERT_TRUE(pane.wait_for(kTitle)) << pane.capture();
    std::vector<std::string> rows = pane.lines();
    // Guards the fixed row indexes below.
    ASSERT_GE(rows.size(), 24u);
    EXPECT_NE(rows[0].find(kTitle), std::string::npos);
    // The marker after the circled digits, marks and kanji stays at column 20,
    // whether tmux shows the ambiguous-width digits one or two columns wide.
    const std::string narrow = "① ② ③ ｶﾅ日本Ｘ／    |20", wide = "①②③ｶﾅ日本Ｘ／    |20";
    // The wide form counts 6 + 2 + 4 + 4 columns and 4 spaces, which makes 20.
    EXPECT_TRUE(rows[3].rfind(narrow, 0) == 0 || rows[3].rfind(wide, 0) == 0) << rows[3];
    EXPECT_NE(rows[1].find("⣀⣀⣀"), std::string::npos) << "the groove under row 1: " << rows[1];
    const std::string coloured = pane.capture(true);
    // Palette entry 9 has blue 10 of 15, and 10 * 17 = 170.
    EXPECT_NE(coloured.find("48;2;0;0;170"), std::string::npos) << "the title bar's dark blue";
    EXPECT_NE(coloured.find("38;2;255;255;255mKegwise"), std::string::npos) << "white title text";

    pane.keys({"F1", "S-Left", "4"});
    // The demo shows its last three keys, so keys are sent in threes and each wait matches a whole
    // group.
    EXPECT_TRUE(pane.wait_for("key 1 mods 0; key 26 mods 1; byte 52 mods 0;")) << pane.capture();
    pane.keys({"NPage", "C-NPage", "PPage"});
    // Page Down with Ctrl is expected with mods 1, as Shift gives, while Ctrl+A below has mods 2.
    EXPECT_TRUE(pane.wait_for("key 21 mods 0; key 21 mods 1; key 22 mods 0;")) << pane.capture();
    pane.keys({"S-F2", "Home", "End"});
    EXPECT_TRUE(pane.wait_for("key 2 mods 1; key 29 mods 0; key 30 mods 0;")) << pane.capture();
    pane.keys({"Escape", "C-a", "A"});  // Ctrl+C and Ctrl+Z are the terminal's own
    EXPECT_TRUE(pane.wait_for("byte 27 mods 0; byte 1 mods 2; byte 65 mods 1;")) << pane.capture();
    pane.keys({"e"});
    EXPECT_TRUE(pane.wait_for("demo: a line on standard error")) << "shown while the screen is up";
    pane.keys({"q"});
    expect_shell_back(pane, "0");
    EXPECT_NE(pane.capture().find("demo: a line on standard error"), std::string::npos) << "replayed after the exit";
}

TEST(TermTmux, SignalsGiveTheTerminalBack) {
    SKIP_WITHOUT_TMUX();
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
                    SIGIO, SIGPWR}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        // SIGSEGV and SIGXCPU would otherwise dump core.
        TmuxPane pane("ulimit -c 0; " + program_command());
        ASSERT_TRUE(pane.wait_for(kTitle)) << pane.capture();
        const int pid = pane.program_pid();
        // kill with pid 0 would signal the test's own process group.
        ASSERT_GT(pid, 0);
        kill(pid, sig);
        // The shell reports 128 + the number for a process ended by a signal: SIGTERM, 15, gives
        // 143.
        expect_shell_back(pane, std::to_string(128 + sig));
    }
}

TEST(TermTmux, SmallTerminalWaitsUntilLargeEnough) {
    SKIP_WITHOUT_TMUX();
    TmuxPane pane(program_command(), 60, 20);
    ASSERT_TRUE(pane.wait_for("needs a terminal of at least 80 × 25")) << pane.capture();
    // Enough rows but too few columns: the program must still wait, and name the new size.
    pane.resize(70, 30);
    ASSERT_TRUE(pane.wait_for("This one is 70 × 30")) << pane.capture();
    pane.resize(80, 25);
    ASSERT_TRUE(pane.wait_for(kTitle)) << pane.capture();
    pane.keys({"q"});
    expect_shell_back(pane, "0", true);
}

TEST(TermTmux, IdleUsesLittleCpuAndTheClockGoesOn) {
    SKIP_WITHOUT_TMUX();
    TmuxPane pane(program_command());
    // Waiting for the first second keeps the start-up work out of the measurement.
    ASSERT_TRUE(pane.wait_for("t=1")) << pane.capture();
    const int pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    const long before = cpu_ticks(pid);
    constexpr int kSeconds = 4;
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const long used = cpu_ticks(pid) - before;
    // At 100 ticks a second this is 100 * 4 * 2 / 100 = 8 ticks.
    const long allowed = sysconf(_SC_CLK_TCK) * kSeconds * 2 / 100;  // 2% of one core
    if (!kSanitized) {  // the sanitizers' own work is no figure of the program's
        EXPECT_LE(used, allowed) << used << " ticks in " << kSeconds << " s";
    }
    EXPECT_TRUE(pane.wait_for("t=" + std::to_string(1 + kSeconds))) << pane.capture();
    // F10 reaches the demo through push_key, where 'q' goes through push_byte, so both ways out
    // are tried.
    pane.keys({"F10"});
    expect_shell_back(pane, "0");
}
