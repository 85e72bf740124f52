/*
 * Drives a program in a detached tmux session by running a shell command for each step. The
 * constructor starts the server, keys and resize act on it, capture reads the screen as text, and
 * the destructor kills the server. They share socket_, which tmux() uses to reach the right
 * server. Sending a key doesn't wait for the program's reaction, so callers follow an action with
 * wait_for, which polls the screen.
 */
#include "tmux_pane.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// Makes one shell word of any text: a quote inside closes the string, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

std::string run_output(const std::string& command) {
    // pclose runs on return and waits for the command; its exit status is dropped, so a failure
    // shows only as missing output.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return {};
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
    return out;
}

bool tmux_available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxPane::TmuxPane(const std::string& command, int cols, int rows) {
    static int counter = 0;
    // Process id plus counter keeps panes apart, within one run and between test processes running
    // at once.
    socket_ = "kegwise-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const std::string line = "echo BEFORE-MARK; " + command +
                             "; echo AFTER-MARK $?; stty -a | tr ' ;' '\\n\\n' | "
                             "grep -E '^-?(icanon|echo|isig)$' | tr '\\n' ' '; echo; sleep 600";
    tmux("new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " -s e2e " + quote(line));
}

TmuxPane::~TmuxPane() { tmux("kill-server"); }

std::string TmuxPane::tmux(const std::string& args) const {
    // An empty configuration keeps the user's tmux settings out of the tests.
    return run_output("LANG=C.UTF-8 tmux -u -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxPane::keys(const std::vector<std::string>& names) const {
    for (const std::string& k : names) {
        tmux("send-keys -t e2e " + quote(k));
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // one key at a time, as typed
    }
}

std::string TmuxPane::capture(bool escapes) const { return tmux(std::string("capture-pane -p -t e2e") + (escapes ? " -e" : "")); }

std::vector<std::string> TmuxPane::lines() const {
    std::vector<std::string> out;
    std::istringstream in(capture());
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The text may be anywhere on the screen, so wait for something that wasn't there before the
// action.
bool TmuxPane::wait_for(const std::string& text, int timeout_ms) const {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeout_ms)) {
        if (capture().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void TmuxPane::resize(int cols, int rows) const {
    tmux("resize-window -t e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

int TmuxPane::program_pid() const {
    const std::string shell = tmux("display -p -t e2e '#{pane_pid}'");
    // The pane's own process is the shell; the program is its newest child. Empty output converts
    // to 0.
    const std::string child = run_output("pgrep -P " + std::to_string(std::atoi(shell.c_str())) + " -n");
    return std::atoi(child.c_str());
}

std::string TmuxPane::format(const std::string& fmt) const {
    std::string out = tmux("display -p -t e2e " + quote(fmt));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
