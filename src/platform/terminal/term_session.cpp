#include "platform/terminal/term_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dos/fd_io.h"
#include "platform/dos/sjis.h"
#include "platform/terminal/term_fence.h"
#include "platform/terminal/term_input.h"
#include "platform/terminal/term_render.h"
#include "platform/terminal/term_terminfo.h"

namespace {

// Every signal whose default ends the program; each gives the terminal back
// first. SIGXFSZ is not among them: the file layer ignores it, so that a
// size limit fails a save as a full disk does.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,   SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                 SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU,   SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                                 SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT};
constexpr int kProbeRow = 2;           // 1-based row of the width test character
constexpr int kProbeWaitMs = 500;      // for the answers to the start-up queries
constexpr int kDrainWaitMs = 200;      // for the answer that marks the end of stray reports
// 1 disambiguate, 4 shifted keys, 8 every key as a report, 16 the text typed.
constexpr const char* kKittyPush = "\x1b[>29u";

// Everything the signal handlers need lives here, in static storage, so that
// they touch no allocator and no lock.
struct Session {
    volatile sig_atomic_t active = 0;
    volatile sig_atomic_t resized = 0;      // SIGWINCH came
    volatile sig_atomic_t stop_asked = 0;   // SIGTSTP came
    volatile sig_atomic_t continued = 0;    // SIGCONT came
    int in_fd = 0, out_fd = 1;
    termios saved{};
    termios raw{};
    int saved_stderr = -1;
    int err_read = -1, err_write = -1;
    int wake_pipe[2] = {-1, -1};  // the signal handlers wake the input wait through it
    char enter[512] = {};
    std::size_t enter_len = 0;
    char restore[512] = {};
    std::size_t restore_len = 0;
    int replies_owed = 0;  // device attributes queries not answered yet
    char caught[65536] = {};
    std::size_t caught_len = 0;
    bool new_stderr = false;
    struct sigaction old_fatal[sizeof kFatalSignals / sizeof kFatalSignals[0]] = {};
    struct sigaction old_winch = {}, old_tstp = {}, old_cont = {};
    bool exit_hook = false;
};
Session g;
std::string g_pending;  // keys typed while the start-up queries were answered
constexpr long kLateReplyMs = 5000;  // how long after the start an answer may still come
ReplyFence g_owed_fence;  // counts the late answers in the input
long g_owed_until = 0;

// Moves what waits in the standard error pipe into the caught text (signal safe).
void drain_stderr_pipe() {
    if (g.err_read < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(g.err_read, buf, sizeof buf);
        if (n <= 0) return;
        const std::size_t room = sizeof g.caught - g.caught_len;
        const std::size_t take = static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room;
        std::memcpy(g.caught + g.caught_len, buf, take);
        g.caught_len += take;
        g.new_stderr = true;
    }
}

long now_ms() {  // signal safe
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Reads and drops what the terminal still sends (a late answer to a query, a
// key report of the protocol just switched off, keys typed meanwhile) up to
// the answer of one more device attributes query, at most kDrainWaitMs.
// Signal safe.
void drain_input() {
    static const char kQuery[] = "\x1b[c";
    fd_write_all(g.out_fd, kQuery, sizeof kQuery - 1);
    const int owed = g.replies_owed + 1;
    ReplyFence fence;
    const long start = now_ms();
    char buf[512];
    for (long left = kDrainWaitMs; fence.seen < owed && left > 0; left = kDrainWaitMs - (now_ms() - start)) {
        pollfd pfd{g.in_fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0 || !(pfd.revents & POLLIN)) break;
        const ssize_t n = ::read(g.in_fd, buf, sizeof buf);
        if (n <= 0) break;
        fence.feed(buf, static_cast<std::size_t>(n));
    }
    g.replies_owed = 0;
}

// The terminal back as it was at the start: the modes and the main screen,
// the answers still on the way read and dropped, the line settings, the real
// standard error. Signal safe. Returns whether it was taken.
bool restore_now() {
    if (!g.active) return false;
    g.active = 0;
    fd_write_all(g.out_fd, g.restore, g.restore_len);
    drain_input();
    ::tcsetattr(g.in_fd, TCSAFLUSH, &g.saved);  // drops what was typed and not read
    if (g.saved_stderr >= 0) {
        drain_stderr_pipe();
        ::dup2(g.saved_stderr, 2);
    }
    return true;
}

// The raw mode of the screen, over the line settings it gives back.
void raw_from_saved() {
    g.raw = g.saved;
    ::cfmakeraw(&g.raw);
    g.raw.c_cc[VMIN] = 1;
    g.raw.c_cc[VTIME] = 0;
}

// Takes the terminal (again): raw mode, the screen's modes, standard error
// into the pipe. The caller draws every cell afterwards.
void take_now() {
    g.active = 1;
    ::tcsetattr(g.in_fd, TCSAFLUSH, &g.raw);
    if (g.err_write >= 0) ::dup2(g.err_write, 2);
    fd_write_all(g.out_fd, g.enter, g.enter_len);
}

void on_fatal_signal(int sig) {
    if (restore_now() && g.saved_stderr >= 0) fd_write_all(2, g.caught, g.caught_len);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void wake() {
    const int saved_errno = errno;
    if (g.wake_pipe[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(g.wake_pipe[1], &b, 1);
    }
    errno = saved_errno;
}

void on_winch(int) {
    g.resized = 1;
    wake();
}
void on_tstp(int) {
    g.stop_asked = 1;
    wake();
}
void on_cont(int) {
    g.continued = 1;
    wake();
}

void set_handler(int sig, void (*fn)(int), struct sigaction* old) {
    struct sigaction sa {};
    sa.sa_handler = fn;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, old);
}

void install_handlers() {
    struct sigaction sa {};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        ::sigaction(kFatalSignals[i], &sa, &g.old_fatal[i]);
    set_handler(SIGWINCH, on_winch, &g.old_winch);
    set_handler(SIGTSTP, on_tstp, &g.old_tstp);
    set_handler(SIGCONT, on_cont, &g.old_cont);
}

void remove_handlers() {
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        ::sigaction(kFatalSignals[i], &g.old_fatal[i], nullptr);
    ::sigaction(SIGWINCH, &g.old_winch, nullptr);
    ::sigaction(SIGTSTP, &g.old_tstp, nullptr);
    ::sigaction(SIGCONT, &g.old_cont, nullptr);
}

std::string cap_or(const char* name, const char* fallback) {
    const char* s = terminfo_string(name);
    return s ? s : fallback;
}

void set_bytes(char* into, std::size_t room, std::size_t& len, const std::string& s) {
    len = s.size() < room ? s.size() : room - 1;
    std::memcpy(into, s.data(), len);
}

// Standard error into a pipe while the screen is up (only when it is the terminal).
void catch_stderr() {
    if (!::isatty(2)) return;
    int p[2];
    if (::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g.saved_stderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (g.saved_stderr < 0 || ::dup2(p[1], 2) < 0) {
        ::close(p[0]);
        ::close(p[1]);
        return;
    }
    g.err_read = p[0];
    g.err_write = p[1];  // kept to catch standard error again after a stop
}

bool read_some(int fd, std::string& into, int timeout_ms) {
    pollfd pfd{fd, POLLIN, 0};
    if (::poll(&pfd, 1, timeout_ms) <= 0) return false;
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

// Asks for the kitty protocol and the width of a character of ambiguous
// width; the device attributes' answer closes the answers.
void probe(TermSessionInfo& info) {
    term_write("\x1b[?u\x1b[2;1H\xe2\x91\xa0\x1b[6n\x1b[c");
    TermProbeReplies replies;
    std::string bytes;
    const long start = now_ms();
    for (long left = kProbeWaitMs; !replies.attributes && left > 0; left = kProbeWaitMs - (now_ms() - start)) {
        read_some(g.in_fd, bytes, static_cast<int>(left));
        take_probe_replies(bytes, kProbeRow, replies);
    }
    g_pending += bytes;
    g.replies_owed = replies.attributes ? 0 : 1;
    g_owed_fence = ReplyFence{};
    g_owed_until = now_ms() + kLateReplyMs;
    info.reply_ms = replies.attributes ? static_cast<int>(now_ms() - start) : -1;
    info.kitty_keys = replies.kitty;
    info.ambiguous_cols = replies.cursor_col > 1 ? replies.cursor_col - 1 : 0;
    term_write("\x1b[2;1H\x1b[2K");
}

// Gives the terminal back as at an end and stops with SIGTSTP's default
// action: the whole process group for the suspend key, as the terminal
// would, or this process for a SIGTSTP sent to it. The system drops that
// stop in a process group no shell controls; a SIGTSTP sent on purpose then
// stops the process with SIGSTOP. Goes on when continued, with the terminal
// taken again.
void stop(bool suspend_key) {
    restore_now();
    struct sigaction dflt {}, ours {};
    dflt.sa_handler = SIG_DFL;
    sigemptyset(&dflt.sa_mask);
    ::sigaction(SIGTSTP, &dflt, &ours);
    g.continued = 0;
    if (suspend_key) ::kill(0, SIGTSTP);
    else ::raise(SIGTSTP);
    if (!suspend_key && !g.continued) ::raise(SIGSTOP);  // no SIGCONT came: the stop was dropped
    ::sigaction(SIGTSTP, &ours, nullptr);
    // Continued in the background (bg): the shell has the terminal, in its
    // own line-editing settings. The job stops again, as a read of the
    // terminal there would stop it, until it is in the foreground; a stop
    // the system drops (no shell controls this process group) ends the wait.
    while (::tcgetpgrp(g.in_fd) != ::getpgrp()) {
        g.continued = 0;
        ::kill(0, SIGTTOU);
        if (!g.continued) break;
    }
    // The shell may have changed the line settings meanwhile: they are what
    // the next end gives back.
    ::tcgetattr(g.in_fd, &g.saved);
    raw_from_saved();
    g.continued = 0;
    take_now();
}

void close_at_exit() { term_session_close(); }

}  // namespace

bool term_session_open(TermSessionInfo& info, std::string& error) {
    if (g.active) {
        error = "the terminal is already in use";
        return false;
    }
    if (!::isatty(g.in_fd) || !::isatty(g.out_fd)) {
        error = "standard input and output must be a terminal (or use --keys for a run without one)";
        return false;
    }
    if (!terminfo_load(g.out_fd, error)) return false;
    if (::tcgetattr(g.in_fd, &g.saved) != 0) {
        error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
        return false;
    }
    const char* term = std::getenv("TERM");
    info.rxvt_keys = term && std::strncmp(term, "rxvt", 4) == 0;
    info.colours = terminfo_number("colors") > 0 ? terminfo_number("colors") : 8;
    info.direct_colour = terminfo_flag("RGB") || terminfo_flag("Tc");
    info.scroll_region = terminfo_string("csr") != nullptr;
    if (g.wake_pipe[0] < 0 && ::pipe2(g.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g.wake_pipe[0] = -1;

    const std::string enter = cap_or("smcup", "\x1b[?1049h") + cap_or("smkx", "\x1b[?1h\x1b=") +
                              "\x1b[?7l\x1b[?25l\x1b[?1004h\x1b[0m\x1b[H\x1b[2J";
    const std::string leave = "\x1b[0m\x1b[0 q\x1b[?1004l\x1b[?7h" + cap_or("rmkx", "\x1b[?1l\x1b>") + "\x1b[?25h" +
                              cap_or("rmcup", "\x1b[?1049l");
    set_bytes(g.enter, sizeof g.enter, g.enter_len, enter);
    set_bytes(g.restore, sizeof g.restore, g.restore_len, leave);
    g.resized = 0;
    g.stop_asked = 0;
    g.continued = 0;
    install_handlers();
    raw_from_saved();
    catch_stderr();
    take_now();
    probe(info);
    if (info.kitty_keys) {
        term_write(kKittyPush);
        set_bytes(g.enter, sizeof g.enter, g.enter_len, enter + kKittyPush);
        set_bytes(g.restore, sizeof g.restore, g.restore_len, "\x1b[<u" + leave);
    }
    if (!g.exit_hook) {
        std::atexit(close_at_exit);
        g.exit_hook = true;
    }
    return true;
}

void term_session_close() {
    if (!g.active) return;
    restore_now();
    remove_handlers();
    if (g.saved_stderr >= 0) {
        const std::string_view text(g.caught, g.caught_len);
        const std::string shown = text_as_utf8(text);
        fd_write_all(2, shown.data(), shown.size());
        ::close(g.saved_stderr);
        ::close(g.err_read);
        ::close(g.err_write);
        g.saved_stderr = g.err_read = g.err_write = -1;
    }
}

bool term_session_active() { return g.active != 0; }

void term_session_suspend() {
    if (g.active) stop(true);
}

void term_write(std::string_view bytes) { fd_write_all(g.out_fd, bytes.data(), bytes.size()); }

namespace {

// What the signal handlers asked for since the last wait: a stop is made
// here, a continue (ours or anybody's) takes the terminal again.
int take_signals() {
    int what = 0;
    if (g.stop_asked) {
        g.stop_asked = 0;
        if (g.active) {
            stop(false);
            what |= kTermResumed;
        }
    }
    if (g.continued) {
        g.continued = 0;
        if (g.active) {
            take_now();
            what |= kTermResumed;
        }
    }
    if (g.resized) {
        g.resized = 0;
        what |= kTermResized;
    }
    return what;
}

}  // namespace

int term_wait(int timeout_ms) {
    if (!g_pending.empty()) return kTermInput;
    int what = take_signals();
    if (what) return what;
    pollfd pfd[3] = {{g.in_fd, POLLIN, 0}, {g.wake_pipe[0], POLLIN, 0}, {g.err_read, POLLIN, 0}};
    const int n = ::poll(pfd, 3, timeout_ms);
    if (n > 0 && (pfd[1].revents & POLLIN)) {
        char buf[64];
        while (::read(g.wake_pipe[0], buf, sizeof buf) > 0) {
        }
    }
    what = take_signals();
    if (n <= 0 || (what & kTermResumed)) return what;
    if (pfd[0].revents & POLLIN) what |= kTermInput;
    else if (pfd[0].revents & (POLLHUP | POLLERR | POLLNVAL)) ::raise(SIGHUP);  // the terminal is gone
    if (pfd[2].revents & POLLIN) {
        drain_stderr_pipe();
        what |= kTermStderr;
    }
    return what;
}

std::string term_read_input() {
    std::string bytes;
    bytes.swap(g_pending);
    while (read_some(g.in_fd, bytes, 0)) {
    }
    if (g.replies_owed > 0) {
        g_owed_fence.feed(bytes.data(), bytes.size());
        if (g_owed_fence.seen >= g.replies_owed) g.replies_owed = 0;
    }
    return bytes;
}

bool term_replies_owed() {
    if (g.replies_owed > 0 && now_ms() > g_owed_until) g.replies_owed = 0;
    return g.replies_owed > 0;
}

std::string_view term_caught_stderr() { return {g.caught, g.caught_len}; }

bool term_take_new_stderr() {
    drain_stderr_pipe();
    const bool any = g.new_stderr;
    g.new_stderr = false;
    return any;
}

void term_size(int& cols, int& rows) {
    winsize ws{};
    if (::ioctl(g.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols = ws.ws_col;
        rows = ws.ws_row;
    } else {
        cols = 80;
        rows = 25;
    }
}
