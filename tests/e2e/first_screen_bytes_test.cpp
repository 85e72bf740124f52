// The bytes of the terminal's first screen: every cell is painted once, so
// the first screen is no larger than a full redraw (Ctrl+L) of the same
// screen and the session's opening (alternate screen, modes, the queries).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "../test_files.h"

namespace {

// What the program writes until it has been quiet for `quiet_ms`.
std::string read_until_quiet(int fd, int quiet_ms) {
    std::string got;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, quiet_ms) <= 0 || std::chrono::steady_clock::now() > give_up) return got;
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return got;
        got.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

TEST(FirstScreenBytes, EveryCellIsPaintedOnce) {
    TempDir home("kegwise-first-screen");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
    std::string games;
    for (int i = 0; i < 8; ++i)
        games += "1996,3," + std::to_string(i + 1) + ",10,0,0,7,3,1,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,game\r\n";
    home.write("P1.kwz", games);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int fd = -1;
    const pid_t pid = ::forkpty(&fd, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("KEGWISE_HOME", home.dir.c_str(), 1);
        ::setenv("TERM", "xterm-256color", 1);
        ::unsetenv("COLORTERM");
        ::unsetenv("DISPLAY");
        ::unsetenv("TMUX");
        ::execl(KEGWISE_BINARY, KEGWISE_BINARY, "--clock", "2026-12-20 10:00:00", "P1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string first = read_until_quiet(fd, 1500);
    ASSERT_NE(first.find("game"), std::string::npos) << "no game screen: " << first.size() << " bytes";
    ASSERT_EQ(::write(fd, "\x0c", 1), 1);  // Ctrl+L: every cell again
    const std::string redraw = read_until_quiet(fd, 1500);
    ASSERT_GT(redraw.size(), 1000u);
    constexpr std::size_t kOpening = 400;  // the session's modes and queries, the first reset
    EXPECT_LE(first.size(), redraw.size() + kOpening) << "first screen " << first.size() << " bytes, a full redraw "
                                                      << redraw.size();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fd);
}
