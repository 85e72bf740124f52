// The game screen left alone sleeps between the clock's seconds: in the
// terminal (a tmux pane) and in the window (under an Xvfb of its own), the
// program is woken about once a second, counted as the voluntary context
// switches of all its threads. A save by another process is still shown
// within a second, before any key is typed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

namespace fs = std::filesystem;
constexpr int kSeconds = 4;
// Wake-ups not of the program's own making that a busy machine may add in a
// few seconds (the pane's terminal, a signal, the scheduler).
constexpr long kStray = 2;

// The voluntary context switches of every thread of pid so far.
long voluntary_switches(int pid) {
    long total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.c_str() + 24);
    }
    return total;
}

// Whether pid runs (a process ended but not yet reaped does not).
bool running(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

// The wake-ups of pid over kSeconds.
long wakeups_over_the_wait(int pid) {
    const long before = voluntary_switches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    return voluntary_switches(pid) - before;
}

std::string game_lines(int first, int n) {
    std::string s;
    for (int i = first; i < first + n; ++i) {
        s += "1996,3," + std::to_string(i + 1) + ",";
        for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
        s += "mine " + std::to_string(i) + "\r\n";
    }
    return s;
}

struct IdleHome : TempDir {
    IdleHome() : TempDir("kegwise-idle") {
        write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
        write("P1.kwz", game_lines(0, 3));
    }
    std::string env() const { return "env KEGWISE_HOME=" + dir.string() + " "; }
};

}  // namespace

// The real clock runs: its second is drawn once a second, nothing more.
TEST(IdleWakeups, TheTerminalScreenWakesOnceASecond) {
    SKIP_WITHOUT_TMUX();
    IdleHome home;
    TmuxPane pane(home.env() + KEGWISE_BINARY " P1");
    ASSERT_TRUE(pane.wait_for("mine 2")) << pane.capture();
    const int pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    const long wakeups = wakeups_over_the_wait(pid);
    if (!kSanitized) {  // the sanitizers' own threads wake of themselves
        EXPECT_LE(wakeups, kSeconds + kStray) << wakeups << " wake-ups in " << kSeconds << " s";
    }
    pane.keys({"Q"});
    EXPECT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
}

// Another process imports into the player on show: the screen shows the new
// games at the clock's next second, with no key typed.
TEST(IdleWakeups, ASaveByAnotherProcessShowsWithinASecond) {
    SKIP_WITHOUT_TMUX();
    IdleHome home;
    home.write("P1.kwz", game_lines(0, 5));
    home.write("five.csv", run_output(home.env() + KEGWISE_BINARY " --export P1"));
    home.write("P1.kwz", game_lines(0, 3));
    TmuxPane pane(home.env() + KEGWISE_BINARY " P1");
    ASSERT_TRUE(pane.wait_for("mine 2")) << pane.capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // the screen settled into its waits

    EXPECT_EQ(run_output(home.env() + KEGWISE_BINARY " --import '" + (home / "five.csv").string() +
                         "' P1 --allow-duplicates"),
              "5 games imported into P1 (8 in all)\n");
    const auto saved = std::chrono::steady_clock::now();
    const bool shown = wait_until(
        [&] {
            const std::string screen = pane.capture();
            return screen.find("mine 1") != screen.rfind("mine 1");  // the imported copy of game 1 below
        },
        3000);
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - saved);
    ASSERT_TRUE(shown) << pane.capture();
    // A second, and what reading the pane every 50 ms on a busy machine adds.
    EXPECT_LE(after.count(), 1000 + 300) << "shown " << after.count() << " ms after the save";
    pane.keys({"Q"});
    EXPECT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
}

// The window: with the clock standing still nothing is drawn and the one
// wake-up a second is the look at the game file; with the real clock the
// second's picture is sent in that same wake-up, and the display server's
// answer is not waited for.
TEST(IdleWakeups, TheWindowWakesOnceASecond) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    IdleHome home;
    const fs::path number = home / "display";
    const std::string xvfb = run_output("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" + number.string() +
                                        " >/dev/null 2>&1 & echo $!");
    ASSERT_TRUE(wait_until([&] { return read_file(number).find('\n') != std::string::npos; }, 10000));
    std::string display = read_file(number);
    display = ":" + display.substr(0, display.find('\n'));
    struct Ended {
        std::string pid;
        ~Ended() { std::system(("kill " + pid + " 2>/dev/null").c_str()); }
    } xvfb_ended{xvfb};

    for (const char* clock : {"--clock '2026-12-20 10:00:00'", ""}) {
        SCOPED_TRACE(*clock ? "the clock standing still" : "the real clock");
        const fs::path log = home / "log";
        const int pid = std::atoi(run_output(home.env() + "DISPLAY=" + display + " " KEGWISE_BINARY
                                             " --window --scale 1 " + clock + " P1 </dev/null >'" + log.string() +
                                             "' 2>&1 & echo $!")
                                      .c_str());
        ASSERT_GT(pid, 0);
        // Ended, and gone before the next one opens (a window going away while
        // xdotool looks at it makes the search fail).
        struct Stopped {
            int pid;
            ~Stopped() {
                std::system(("kill " + std::to_string(pid) + " 2>/dev/null").c_str());
                wait_until([&] { return !running(pid); }, 5000);
            }
        } stopped{pid};
        const bool open = wait_until(
            [&] {
                return running(pid) && std::system(("DISPLAY=" + display +
                                                    " xdotool search --name '^Kegwise$' >/dev/null 2>&1").c_str()) == 0;
            },
            10000);
        ASSERT_TRUE(open) << (running(pid) ? "running" : "ended") << ": " << read_file(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the first pictures and the fonts done
        const long wakeups = wakeups_over_the_wait(pid);
        if (!kSanitized) {
            EXPECT_LE(wakeups, kSeconds + kStray)
                << wakeups << " wake-ups in " << kSeconds << " s";
        }
    }
}
