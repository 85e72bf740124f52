// Kegwise over a slow link: a pseudo-terminal played by the test, which
// answers the program's start-up query a byte at a time, 60 ms apart, as a
// terminal behind a slow connection does. The late answer must not be
// taken for keys (its ESC would quit the game screen), nor a function key
// whose bytes come as slowly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../test_files.h"

namespace {

// Kegwise on MARKS in a pseudo-terminal of 80 x 25 whose master the test holds.
class PtyRun {
public:
    explicit PtyRun(const std::filesystem::path& home) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave = ::ptsname(master_);
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        ::ioctl(master_, TIOCSWINSZ, &ws);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR);
            ::ioctl(fd, TIOCSCTTY, 0);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("TERM", "xterm-256color", 1);
            ::unsetenv("ESCDELAY");
            ::setenv("KEGWISE_HOME", home.c_str(), 1);
            ::execl(KEGWISE_BINARY, KEGWISE_BINARY, "--lang", "en", "--clock", "2026-12-20 10:00:00", "MARKS",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyRun() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the program wrote for up to ms milliseconds (so that it never blocks on a full pty).
    void read_for(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char buf[4096];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) out_.append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    bool wait_for_output(const std::string& text, int ms) {
        for (int waited = 0; waited < ms && out_.find(text) == std::string::npos; waited += 50) read_for(50);
        return out_.find(text) != std::string::npos;
    }
    void type(const std::string& bytes, int gap_ms) {
        for (char b : bytes) {
            [[maybe_unused]] const ssize_t n = ::write(master_, &b, 1);
            read_for(gap_ms);
        }
    }
    // The exit status once it ended within ms milliseconds, else -1.
    int status_after(int ms) {
        for (int waited = 0; waited <= ms; waited += 50) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            read_for(50);
        }
        return -1;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string out_;
};

}  // namespace

TEST(SlowLink, LateAnswerToTheStartUpQueryIsNoKeys) {
    TempDir home("kegwise-slow");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
    std::filesystem::copy_file(std::string(KEGWISE_TEST_DATA) + "/game_screen/MARKS.kwz", home / "MARKS.kwz");
    PtyRun run(home.dir);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.wait_for_output("\x1b[c", 5000)) << "the start-up query";
    run.read_for(600);                      // past the program's own wait for the answer
    run.type("\x1b[?62;22c", 60);           // the answer, late and slow
    EXPECT_EQ(run.status_after(1500), -1) << "still running: the answer was no ESC";
    // On this link (no answer in time) a function key's bytes may come as far
    // apart: F9 is F9, not ESC and "[20~".
    run.type("\x1b[20~", 60);
    EXPECT_EQ(run.status_after(1000), -1) << "still running: F9 was no ESC";
    run.type("Q", 0);                       // a key typed now acts
    EXPECT_EQ(run.status_after(3000), 0);
}
