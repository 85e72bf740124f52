#pragma once
// A program run in a tmux pane of a given size, on a tmux server of its own:
// keys sent with send-keys, the screen read with capture-pane. The pane runs
// a shell line that prints BEFORE-MARK, runs the command, then prints
// "AFTER-MARK <status>" and the terminal's stty flags, and stays open.
#include <string>
#include <vector>

bool tmux_available();

#define SKIP_WITHOUT_TMUX() \
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed"

// Built with the sanitizers: CPU figures then measure their work, not the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

class TmuxPane {
public:
    TmuxPane(const std::string& command, int cols = 80, int rows = 25);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    void keys(const std::vector<std::string>& names) const;  // tmux key names: F1, S-Left, NPage, q ...
    std::string capture(bool escapes = false) const;
    std::vector<std::string> lines() const;
    // Waits until the pane shows `text`; false after timeout_ms.
    bool wait_for(const std::string& text, int timeout_ms = 5000) const;
    void resize(int cols, int rows) const;
    int program_pid() const;  // the command's process, 0 when gone
    // A tmux format of the pane ("#{alternate_on}", "#{pane_tty}" ...), expanded.
    std::string format(const std::string& fmt) const;

private:
    std::string tmux(const std::string& args) const;
    std::string socket_;
};

// Runs a shell command and gives back its standard output.
std::string run_output(const std::string& command);
