// The terminal front-end: shows the state through term_render/term_output,
// reads keys through term_input, over the session of term_session.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/terminal/frontend_terminal.h"
#include "platform/dos/sjis.h"
#include "platform/machine/display_options.h"
#include "platform/terminal/keyboard_default.h"
#include "platform/terminal/term_output.h"
#include "platform/terminal/term_render.h"
#include "platform/terminal/term_session.h"
#include "platform/terminal/term_terminfo.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShortWaitMs = 20;     // a poll (timeout 0) waits this long for a key
constexpr int kEscapeWaitMs = 30;    // an ESC followed by nothing for this long is the ESC key
constexpr int kSlowLinkWaitMs = 200;  // the same where the start-up query was not answered in time
constexpr int kMaxEscapeWaitMs = 2000;
constexpr int kLateReplyWaitMs = 1000;  // while an answer to the start-up query is still on the way
constexpr int kStderrRows = 5;       // standard error lines shown over the screen

// The ESC wait the terminal's link asks for: on a link where the start-up
// query's answer took long, a key's bytes may arrive as far apart.
int link_escape_wait(int reply_ms) {
    if (reply_ms < 0) return kSlowLinkWaitMs;
    return std::clamp(2 * reply_ms, kEscapeWaitMs, kSlowLinkWaitMs * 2);
}

// ESCDELAY (milliseconds, as curses programs take it), or 0 when unset or bad.
int escdelay_from_environment() {
    const char* v = std::getenv("ESCDELAY");
    if (v == nullptr || *v == 0) return 0;
    char* end = nullptr;
    const long ms = std::strtol(v, &end, 10);
    return *end == 0 && ms >= 1 && ms <= kMaxEscapeWaitMs ? static_cast<int>(ms) : 0;
}

int ms_since(Clock::time_point t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

bool same_cursor(const TextCursor& a, const TextCursor& b) {
    return a.col == b.col && a.row == b.row && a.shown == b.shown && a.thin == b.thin;
}

// The last lines of the caught standard error text, as UTF-8.
std::vector<std::string> last_lines(std::string_view text, std::size_t count) {
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : text_as_utf8(text)) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (ch != '\r') {
            cur += ch;
        }
    }
    // Text after the last line feed counts as a line, so an unfinished message is shown too.
    if (!cur.empty()) lines.push_back(cur);
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return lines;
}

class TerminalFrontend final : public Frontend {
public:
    TerminalFrontend(const TextScreen& text, const GraphicsPlane& plane, TermKeySink sink, KeyboardLayout layout,
                     const TermSessionInfo& info)
        : text_(text), plane_(plane), sink_(sink), layout_(layout),
          keys_(build_key_table(terminfo_string, info.rxvt_keys)) {
        const auto env = [](const char* name) -> std::string_view {
            const char* v = std::getenv(name);
            return v ? v : "";
        };
        view_.depth = colour_depth_for({env("COLORTERM"), env("TERM"), !env("TMUX").empty(), info.colours,
                                        info.direct_colour});
        view_.ambiguous = info.ambiguous_cols == 1   ? AmbiguousWidth::Narrow
                          : info.ambiguous_cols == 2 ? AmbiguousWidth::Wide
                                                     : AmbiguousWidth::Unknown;
        link_wait_ms_ = link_escape_wait(info.reply_ms);
        view_.scroll_region = info.scroll_region;
        handle_resize(false);  // the screen, not drawn yet, is shown at the first wait
    }
    ~TerminalFrontend() override { term_session_close(); }
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    void present() override;
    void wait_input(int timeout_ms) override;
    void shutdown() override { term_session_close(); }

private:
    void handle_resize(bool show = true);
    void take_input(std::vector<TermKeyEvent>& events);
    void drop_typed_blind();
    int escape_wait() const;
    TermLook look() const;
    void deliver(const std::vector<TermKeyEvent>& events);
    bool take_job_key(const TermKeyEvent& e);

    const TextScreen& text_;
    const GraphicsPlane& plane_;
    TermKeySink sink_;
    KeyboardLayout layout_;
    TermKeyTable keys_;
    TermView view_;
    std::unique_ptr<TermShown> shown_ = std::make_unique<TermShown>();
    std::unique_ptr<PlaneCells> plane_cells_ = std::make_unique<PlaneCells>();
    std::unique_ptr<TermFrame> frame_ = std::make_unique<TermFrame>();
    std::uint64_t text_gen_ = 0, plane_gen_ = 0, options_gen_ = 0;
    int link_wait_ms_ = kEscapeWaitMs;
    bool plane_was_shown_ = false;
    TextCursor cursor_{};
    bool dirty_ = true;
    bool too_small_ = false;
    bool show_stderr_ = false;
    std::string pending_;
    Clock::time_point pending_since_{};
};

// Forgets what the terminal shows and paints everything afresh, in the
// terminal's size now: after a resize, a stop, Ctrl+L or the focus coming
// back. The reset undoes what another program's output may have left on:
// attributes, a scroll region, insert and origin mode, another character set.
// Without `show` the cells are painted at the next present only.
void TerminalFrontend::handle_resize(bool show) {
    int cols = 0, rows = 0;
    term_size(cols, rows);
    too_small_ = cols < kTextCols || rows < kTextRows;
    forget_shown(*shown_);
    dirty_ = true;
    term_write("\x0f\x1b(B\x1b[0m\x1b[r\x1b[4l\x1b[?6l\x1b[?7l\x1b[?25l\x1b[H\x1b[2J");
    shown_->visible = TermShown::Known::Off;
    if (too_small_) {
        const int times_cols = view_.ambiguous == AmbiguousWidth::Narrow ? 1 : 2;
        const std::vector<std::string> lines = too_small_lines(cols, rows, times_cols);
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) out += "\x1b[" + std::to_string(i + 1) + ";1H" + lines[i];
        term_write(out);
        return;
    }
    view_.origin_col = (cols - kTextCols) / 2;
    view_.origin_row = (rows - kTextRows) / 2;
    if (show) present();
}

// The ESC wait: Kegwise's own setting, else ESCDELAY, else what the link
// asks for; longer while an answer to the start-up query may still come, so
// that its bytes are not taken for ESC and typed keys.
int TerminalFrontend::escape_wait() const {
    int ms = display_options.escape_wait_ms > 0 ? display_options.escape_wait_ms : escdelay_from_environment();
    if (ms == 0) ms = link_wait_ms_;
    return term_replies_owed() ? std::max(ms, kLateReplyWaitMs) : ms;
}

TermLook TerminalFrontend::look() const {
    return {display_options.plane, display_options.split_marks, display_options.yen_and_overline};
}

void TerminalFrontend::present() {
    if (too_small_ || !term_session_active()) return;
    const bool options_changed = display_options.generation != options_gen_;
    const bool plane_changed = dirty_ || plane_.generation != plane_gen_ || plane_.shown != plane_was_shown_;
    const bool text_changed = dirty_ || options_changed || text_.generation != text_gen_;
    const bool cursor_changed = dirty_ || !same_cursor(cursor_, text_.cursor);
    if (!plane_changed && !text_changed && !cursor_changed) return;
    if (plane_changed) summarize_plane(plane_, *plane_cells_);
    std::string cells;
    if (plane_changed || text_changed) {
        compose_frame(text_, *plane_cells_, *frame_, look());
        if (show_stderr_) {
            const std::vector<std::string> lines = last_lines(term_caught_stderr(), kStderrRows);
            for (std::size_t i = 0; i < lines.size(); ++i)
                overlay_row(*frame_, 1 + static_cast<int>(i), lines[i], {255, 255, 255}, {170, 0, 0});
        }
        cells = render_changes(*frame_, *shown_, view_);
    } else {
        begin_frame(*shown_);
    }
    // A redraw that changed no cell (the clock writing the same second again)
    // sends nothing, unless the cursor changed; the cursor's state is sent
    // only where it differs from the terminal's.
    cells += cursor_changes(text_.cursor, *shown_, view_);
    if (!cells.empty()) term_write(cells);
    plane_gen_ = plane_.generation;
    plane_was_shown_ = plane_.shown;
    text_gen_ = text_.generation;
    options_gen_ = display_options.generation;
    cursor_ = text_.cursor;
    dirty_ = false;
}

void TerminalFrontend::take_input(std::vector<TermKeyEvent>& events) {
    const std::string bytes = term_read_input();
    if (!bytes.empty()) {
        pending_ += bytes;
        pending_since_ = Clock::now();
    }
    if (pending_.empty()) return;
    const bool timed_out = ms_since(pending_since_) >= escape_wait();
    std::vector<TermKeyEvent> got = decode_term_input(pending_, keys_, layout_, timed_out);
    events.insert(events.end(), got.begin(), got.end());
}

// While the terminal is too small nothing is shown, so keys typed then are
// dropped at once, an ESC waiting for what follows it too: only the
// terminal's own keys act (Ctrl+C, Ctrl+Z, Ctrl+L).
void TerminalFrontend::drop_typed_blind() {
    pending_ += term_read_input();
    if (pending_.empty()) return;
    const std::vector<TermKeyEvent> events = decode_term_input(pending_, keys_, layout_, true);
    pending_.clear();
    for (const TermKeyEvent& e : events)
        if (take_job_key(e) && !too_small_) return;  // large enough again after a stop: the rest is dropped too
}

// Ctrl+C ends the program as SIGINT does (its handler gives the terminal
// back); Ctrl+Z stops it until fg, then every cell is drawn again; Ctrl+L
// (and the focus coming back) draws every cell again.
bool TerminalFrontend::take_job_key(const TermKeyEvent& e) {
    switch (term_job_key(e)) {
    case TermJobKey::None: return false;
    case TermJobKey::Interrupt: ::raise(SIGINT); return true;
    case TermJobKey::Suspend:
        term_session_suspend();
        handle_resize();
        return true;
    case TermJobKey::Redraw: handle_resize(); return true;
    }
    return false;
}

void TerminalFrontend::deliver(const std::vector<TermKeyEvent>& events) {
    bool typed = false;
    for (const TermKeyEvent& e : events) {
        if (take_job_key(e)) continue;
        typed = true;
        if (e.is_key) sink_.push_key(e.key, e.mods);
        else if (e.refused) term_write("\a");  // a character Shift-JIS lacks: not typed
        else sink_.push_byte(e.byte, e.mods, e.key_number);
    }
    if (show_stderr_ && typed) {  // the report was seen: a key takes it away
        show_stderr_ = false;
        dirty_ = true;
    }
}

void TerminalFrontend::wait_input(int timeout_ms) {
    if (!term_session_active()) return;
    const auto start = Clock::now();
    const int limit = timeout_ms < 0 ? -1 : std::max(timeout_ms, kShortWaitMs);
    for (;;) {
        int wait = limit < 0 ? -1 : std::max(0, limit - ms_since(start));
        if (!pending_.empty()) wait = std::max(0, escape_wait() - ms_since(pending_since_));
        if (too_small_) wait = -1;
        const int what = term_wait(wait);
        if (what & (kTermResized | kTermResumed)) handle_resize();
        if ((what & kTermStderr) && term_take_new_stderr()) {
            show_stderr_ = true;
            dirty_ = true;
            present();
        }
        std::vector<TermKeyEvent> events;
        if (too_small_) {
            drop_typed_blind();
            continue;
        }
        take_input(events);
        if (!events.empty()) {
            deliver(events);
            return;
        }
        if (limit >= 0 && ms_since(start) >= limit && pending_.empty()) return;
    }
}

}  // namespace

std::unique_ptr<Frontend> make_terminal_frontend_for(const TerminalOptions& options, const TextScreen& text,
                                                     const GraphicsPlane& plane, TermKeySink sink,
                                                     std::string& error) {
    TermSessionInfo info;
    // Opened first because the constructor draws the first frame; on failure no front-end is
    // built.
    if (!term_session_open(info, error)) return nullptr;
    return std::make_unique<TerminalFrontend>(text, plane, sink, options.keyboard.value_or(system_keyboard_layout()),
                                              info);
}
