// Kegwise itself in a real terminal: the program started on the player MARKS
// (ten games holding every kind of mark) in an 80 x 25 tmux pane, on a Kegwise
// home of its own, with the clock standing still. The pane is read back into
// a grid of terminal columns (with each cell's colours from capture-pane -e),
// so that text, marks and colours are checked at the columns the game screen
// puts them in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

constexpr const char* kTitle = "Kegwise ver 1.20";
constexpr const char* kClock = "2026-12-20 10:00:00";

// A Kegwise home (drive C:) with the configuration and MARKS.kwz, removed at the end.
struct MarksHome {
    std::filesystem::path dir;
    MarksHome() {
        char tmpl[] = "/tmp/kegwise-e2e-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::ofstream(dir / "KWZ.cfg", std::ios::binary) << "DATADIR\tC:\\\r\nGRAPH\t0\r\n";
        std::filesystem::copy_file(std::string(KEGWISE_TEST_DATA) + "/game_screen/MARKS.kwz", dir / "MARKS.kwz");
    }
    ~MarksHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    MarksHome(const MarksHome&) = delete;
    MarksHome& operator=(const MarksHome&) = delete;

    // The shell command that starts Kegwise on MARKS; frozen: the clock stands still.
    std::string command(bool frozen = true) const {
        return "env KEGWISE_HOME=" + dir.string() + " COLORTERM=truecolor " KEGWISE_BINARY " --lang ja" +
               (frozen ? std::string(" --clock '") + kClock + "'" : std::string()) + " MARKS";
    }
};

// ---- the pane as a grid of terminal columns ----

struct PaneCell {
    std::string ch;  // UTF-8; empty for the right half of a two-column character
    std::string fg, bg;  // the SGR colour parameters in force ("38;2;255;0;0"), empty for the default
};
using PaneRow = std::vector<PaneCell>;

char32_t next_code_point(const std::string& s, std::size_t& i, std::string& bytes) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    bytes = s.substr(i, n);
    i += n;
    return cp;
}

bool is_ambiguous(char32_t cp) { return (cp >= 0x2460 && cp <= 0x24FF) || (cp >= 0x2160 && cp <= 0x217F); }

// Columns a character takes in tmux: East Asian wide and full-width two, the
// ambiguous ones (circled digits, roman numerals) as the terminal counts them.
int columns_of(char32_t cp, int ambiguous) {
    if (is_ambiguous(cp)) return ambiguous;
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
    return wide ? 2 : 1;
}

// Applies one SGR parameter list ("38;2;0;0;170") to the colours in force.
void apply_sgr(const std::string& params, std::string& fg, std::string& bg) {
    std::vector<std::string> p;
    std::istringstream in(params);
    for (std::string f; std::getline(in, f, ';');) p.push_back(f);
    if (p.empty()) p.push_back("0");
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = std::atoi(p[i].c_str());
        if (v == 38 || v == 48) {
            const std::size_t len = i + 1 < p.size() && p[i + 1] == "2" ? 5 : 3;
            std::string colour = p[i];
            for (std::size_t k = 1; k < len && i + k < p.size(); ++k) colour += ";" + p[i + k];
            (v == 38 ? fg : bg) = colour;
            i += len - 1;
        } else if (v == 0) {
            fg.clear();
            bg.clear();
        } else if (v == 39) {
            fg.clear();
        } else if (v == 49) {
            bg.clear();
        } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
            fg = p[i];
        } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
            bg = p[i];
        }
    }
}

// The pane's text (with or without escapes) as rows of columns.
std::vector<PaneRow> pane_grid(const std::string& capture, int ambiguous) {
    std::vector<PaneRow> rows(1);
    std::string fg, bg;
    for (std::size_t i = 0; i < capture.size();) {
        if (capture[i] == '\n') {
            rows.emplace_back();
            ++i;
        } else if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
            const std::size_t end = capture.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", i + 2);
            if (end == std::string::npos) break;
            if (capture[end] == 'm') apply_sgr(capture.substr(i + 2, end - i - 2), fg, bg);
            i = end + 1;
        } else {
            std::string bytes;
            const char32_t cp = next_code_point(capture, i, bytes);
            rows.back().push_back({bytes, fg, bg});
            if (columns_of(cp, ambiguous) == 2) rows.back().push_back({"", fg, bg});
        }
    }
    for (PaneRow& r : rows) r.resize(std::max<std::size_t>(r.size(), 80), {" ", "", ""});
    return rows;
}

// The characters of n columns from col (a two-column character counts two).
std::string text_at(const PaneRow& row, int col, int n) {
    std::string out;
    for (int c = col; c < col + n && c < static_cast<int>(row.size()); ++c) out += row[c].ch;
    return out;
}

// How wide tmux shows an ambiguous-width character: a circled 7, then the
// cursor put to the third column and a bar; "⑦ |" is one column, "⑦|" two.
int tmux_ambiguous_width() {
    static const int width = [] {
        TmuxPane probe("printf '\\342\\221\\246\\033[3G|\\n'");
        if (!probe.wait_for("AFTER-MARK")) return 1;
        return probe.capture().find("⑦|") != std::string::npos ? 2 : 1;
    }();
    return width;
}

// The columns a text takes in the pane.
int columns_of(const std::string& text) {
    int cols = 0;
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) cols += columns_of(next_code_point(text, i, bytes), tmux_ambiguous_width());
    return cols;
}

std::vector<PaneRow> grid(const TmuxPane& pane, bool escapes = false) {
    return pane_grid(pane.capture(escapes), tmux_ambiguous_width());
}

// The game numbers on the list's rows 2, 4 .. 12 (column 2), as "0,1,2".
std::string shown_games(const std::vector<PaneRow>& rows) {
    std::string out;
    for (int r = 2; r < 14 && r < static_cast<int>(rows.size()); r += 2) {
        // Columns 1 and 2 hold the number ("%3d"); a blank cell may show the grid's Braille.
        std::string no;
        for (int c = 1; c <= 2; ++c) {
            const std::string cell = text_at(rows[r], c, 1);
            if (cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9') no += cell;
        }
        if (!no.empty()) out += (out.empty() ? "" : ",") + no;
    }
    return out;
}

// The pane's waits: three seconds at most.
template <class Done>
bool wait_until(Done done) {
    return wait_until(done, 3000);
}

// Kegwise started and its game screen drawn whole (the statistics panel's last line).
void wait_for_game_screen(const TmuxPane& pane) {
    ASSERT_TRUE(pane.wait_for(kTitle)) << pane.capture();
    ASSERT_TRUE(pane.wait_for("Split : 0.50")) << pane.capture();
}

// The shell's own screen is back after Kegwise ended with `status`: the text
// printed before it, none of the game screen, no escape left on the screen,
// and the terminal's line settings whole.
void expect_shell_back(const TmuxPane& pane, const std::string& status) {
    ASSERT_TRUE(pane.wait_for("AFTER-MARK " + status)) << pane.capture();
    ASSERT_TRUE(pane.wait_for("icanon")) << pane.capture();
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find("BEFORE-MARK"), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kTitle), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\xe2\xa3"), std::string::npos) << "lines of the game screen's plane left: " << screen;
    EXPECT_EQ(screen.find("\x1b"), std::string::npos);
    std::istringstream after(screen.substr(screen.find("AFTER-MARK")));
    std::string mark_line, stty_line;
    std::getline(after, mark_line);
    std::getline(after, stty_line);
    std::istringstream flags(stty_line);
    std::vector<std::string> words{std::istream_iterator<std::string>(flags), std::istream_iterator<std::string>()};
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"echo", "icanon", "isig"})) << "stty after the exit: " << screen;
}

long cpu_ticks(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (stat.rfind(')') == std::string::npos) return 0;
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::atol(f.c_str());  // utime, stime
    return ticks;
}

// The first page of MARKS (games 0 to 5) with its marks, statistics and colours.
void expect_first_page(const std::vector<PaneRow>& rows) {
    ASSERT_GE(rows.size(), 25u);
    // Every later field of the rows with circled split digits (games 2 and 3)
    // stays in the column of the same field of game 1's row above.
    struct Field {
        int row, col;
        const char* text;
    };
    const Field fields[] = {
        {0, 31, kTitle},        {1, 0, "No.date"},      {2, 2, "01996"},        {2, 8, "Ｘ"},
        {2, 62, "Ｘ"},          {2, 65, "Ｘ"},          {2, 68, "Ｘ"},          {3, 64, "300300"},
        {4, 8, "５"},           {4, 11, "／"},          {4, 68, "５"},          {4, 70, "あいうえお"},
        {6, 8, "Ｘ"},           {6, 14, "⑦"},           {6, 17, "／"},          {6, 20, "９"},
        {6, 23, "－"},          {6, 26, "Ｇ"},          {6, 29, "／"},          {6, 44, "８"},
        {6, 62, "Ｘ"},          {6, 65, "７"},          {6, 68, "／"},          {6, 70, "50% off"},
        {7, 11, "20"},          {7, 17, "39"},          {7, 67, "206"},         {5, 11, "15"},
        {8, 8, "⑧"},            {8, 11, "１"},          {8, 14, "⑥"},           {8, 17, "－"},
        {8, 26, "④"},           {8, 29, "／"},          {8, 62, "⑥"},           {8, 65, "／"},
        {8, 68, "８"},          {8, 70, "splits"},      {15, 2, "MARKS"},       {15, 10, "2026/12/20 10:00:00"},
        {16, 2, "Games :"},     {16, 12, "10"},         {16, 16, "High"},       {16, 25, "300"},
        {17, 2, "Avg.  :  119"}, {17, 16, "Percent:  33%"}, {18, 2, "Ｘ"},       {18, 16, "AfterＸ:18.17"},
        {19, 2, "／"},          {19, 16, "After／: 5.85"}, {20, 2, "Ｇ"},       {21, 2, "Split : 0.50"},
        {24, 0, "1 Player"},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(text_at(rows[f.row], f.col, columns_of(f.text)), f.text) << "row " << f.row << " column " << f.col;
    }
    // Each frame's first ball in the same column on the rows of games 1, 2 and 3.
    for (int frame = 0; frame < 10; ++frame)
        for (int r : {4, 6, 8}) {
            const std::string ball = text_at(rows[r], 8 + 6 * frame, 1);
            EXPECT_FALSE(ball.empty() || ball == " ") << "frame " << frame + 1 << " on row " << r;
        }

    // The final score in red, the running average in blue; the title bar dark blue with white writing.
    EXPECT_EQ(rows[3][64].fg, "38;2;255;0;0");
    EXPECT_EQ(rows[3][66].fg, "38;2;255;0;0");
    EXPECT_EQ(rows[3][67].fg, "38;2;0;0;255");
    EXPECT_EQ(rows[0][0].bg, "48;2;0;0;170");
    EXPECT_EQ(rows[0][31].bg, "48;2;0;0;170");
    EXPECT_EQ(rows[0][31].fg, "38;2;255;255;255");
    EXPECT_EQ(rows[6][8].fg, rows[2][8].fg) << "every Ｘ alike";
}

}  // namespace

TEST(KegwiseTmux, GameScreenTextMarksColoursAndColumns) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command());
    wait_for_game_screen(pane);
    pane.keys({"PPage"});  // ROLL DOWN: the first page, games 0 to 5
    ASSERT_TRUE(wait_until([&] { return shown_games(grid(pane)) == "0,1,2,3,4,5"; })) << pane.capture();

    {
        SCOPED_TRACE("the cells that changed, sent over the last page");
        expect_first_page(grid(pane, true));
    }
    // A resize draws the whole screen afresh, every cell in a row one after another.
    pane.resize(80, 26);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(pane.wait_for("Split : 0.50")) << pane.capture();
    SCOPED_TRACE("the whole screen drawn afresh");
    expect_first_page(grid(pane, true));
}

TEST(KegwiseTmux, KeysOnTheGameScreen) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command());
    wait_for_game_screen(pane);
    // One session, each step's keys typed after the step before.
    struct Step {
        std::vector<std::string> keys;
        const char* shown;  // the game numbers on the rows
        const char* text;   // shown somewhere on the screen
        const char* absent;  // shown nowhere
    };
    const Step steps[] = {
        {{}, "4,5,6,7,8,9", "Average", "１投目"},
        {{"PPage"}, "0,1,2,3,4,5", "⑦", ""},                   // ROLL DOWN
        {{"PPage", "NPage"}, "6,7,8,9", "bad pins", ""},       // ROLL DOWN at the top, then ROLL UP
        {{"NPage"}, "9", "bad pins", ""},                      // ROLL UP
        {{"C-PPage"}, "0,1,2,3,4,5", "perfect", ""},           // SHIFT+ROLL DOWN: the first page
        {{"C-NPage"}, "4,5,6,7,8,9", "tenth", ""},             // SHIFT+ROLL UP: the last page
        {{"S-Left", "Down"}, "4,5,6,7,8,9", "tenth", ""},
        {{"Up", "Up", "Up", "Up", "Up", "Up"}, "3,4,5,6,7,8", "splits", ""},
        {{"F9"}, "3,4,5,6,7,8", "１投目", "Average"},          // the input help
        {{"H"}, "3,4,5,6,7,8", "Average", "１投目"},
        {{"q"}, "3,4,5,6,7,8", "Quit ?", ""},
        {{"n"}, "3,4,5,6,7,8", "Average", "Quit ?"},
        // A new game typed from the keyboard: the date accepted, then two balls.
        {{"N", "Enter", "Enter", "Enter"}, "5,6,7,8,9,10", "if split", ""},
        {{"7", "2"}, "5,6,7,8,9,10", "７ ２", ""},
        {{"Escape"}, "3,4,5,6,7,8", "abort", "７ ２"},
    };
    for (const Step& s : steps) {
        std::string keys;
        for (const std::string& k : s.keys) keys += k + " ";
        SCOPED_TRACE("after the keys " + keys);
        pane.keys(s.keys);
        EXPECT_TRUE(wait_until([&] {
            const std::string screen = pane.capture();
            return shown_games(grid(pane)) == s.shown && screen.find(s.text) != std::string::npos &&
                   (!*s.absent || screen.find(s.absent) == std::string::npos);
        })) << pane.capture();
    }
    EXPECT_GT(pane.program_pid(), 0) << "still running";
    pane.keys({"q", "y"});
    expect_shell_back(pane, "0");
}

TEST(KegwiseTmux, QuitGivesTheShellBack) {
    SKIP_WITHOUT_TMUX();
    const std::vector<std::vector<std::string>> ways = {{"q", "y"}, {"F10", "Enter"}, {"Q"}, {"Escape"}};
    MarksHome home;
    for (const auto& keys : ways) {
        SCOPED_TRACE("quit with " + keys[0]);
        TmuxPane pane(home.command());
        wait_for_game_screen(pane);
        pane.keys(keys);
        expect_shell_back(pane, "0");
    }
}

TEST(KegwiseTmux, SignalsGiveTheTerminalBack) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        TmuxPane pane(home.command());
        wait_for_game_screen(pane);
        pane.keys({"PPage", "F9"});  // mid-run: another page, the help up
        ASSERT_TRUE(pane.wait_for("１投目")) << pane.capture();
        const int pid = pane.program_pid();
        ASSERT_GT(pid, 0);
        kill(pid, sig);
        expect_shell_back(pane, std::to_string(128 + sig));
    }
}

TEST(KegwiseTmux, IdleUsesLittleCpuAndTheClockGoesOn) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command(false));
    wait_for_game_screen(pane);
    const int pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    const auto clock_text = [&] { return text_at(grid(pane)[15], 21, 8); };  // HH:MM:SS
    const std::string first = clock_text();
    const long before = cpu_ticks(pid);
    constexpr int kSeconds = 3;
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    const long used = cpu_ticks(pid) - before;
    if (!kSanitized) {  // the sanitizers' own work is no figure of the program's
        EXPECT_LE(used, sysconf(_SC_CLK_TCK) * kSeconds * 2 / 100) << used << " ticks in " << kSeconds << " s";
    }
    EXPECT_NE(clock_text(), first) << "the clock stood still";
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}

namespace {

// The pane's screen modes as the shell needs them: the main screen, the
// cursor shown, the cursor and keypad keys in their normal mode.
void expect_modes_given_back(const TmuxPane& pane) {
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}"), "0 1 0 0")
        << "alternate screen, cursor shown, keypad cursor keys, keypad";
}

// The line settings of the pane's terminal as the shell left them: canonical
// input and echo on.
void expect_line_settings_sane(const TmuxPane& pane) {
    const std::string stty = run_output("stty -a -F " + pane.format("#{pane_tty}"));
    std::istringstream in(stty);
    const std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    for (const char* flag : {"icanon", "echo", "isig", "icrnl", "opost"})
        EXPECT_NE(std::find(words.begin(), words.end(), flag), words.end()) << flag << " in " << stty;
}

// After a stop: the whole game screen back and a key acting at once (F9 the
// input help, without RETURN).
void expect_screen_back_and_keys_act(const TmuxPane& pane) {
    wait_for_game_screen(pane);
    EXPECT_EQ(pane.format("#{alternate_on}"), "1");
    expect_first_page(grid(pane, true));
    pane.keys({"F9"});
    EXPECT_TRUE(pane.wait_for("１投目")) << pane.capture();
    pane.keys({"H"});
    EXPECT_TRUE(pane.wait_for("Average")) << pane.capture();
}

}  // namespace

TEST(KegwiseTmux, CtrlZStopsAndFgGoesOn) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane("PS1='READY$ ' bash --norc --noprofile -i");
    ASSERT_TRUE(pane.wait_for("READY$")) << pane.capture();
    pane.keys({home.command(), "Enter"});
    wait_for_game_screen(pane);
    pane.keys({"PPage"});  // the first page, to be drawn again after fg
    ASSERT_TRUE(wait_until([&] { return shown_games(grid(pane)) == "0,1,2,3,4,5"; })) << pane.capture();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pane.keys({"C-z"});
        ASSERT_TRUE(pane.wait_for("Stopped")) << pane.capture();
        expect_modes_given_back(pane);
        std::vector<std::string> lines = pane.lines();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "READY$") << "nothing left on the shell's line: " << pane.capture();
        EXPECT_EQ(pane.capture().find(kTitle), std::string::npos) << pane.capture();
        pane.keys({"stty -a | grep -o -e ' -*icanon' -e ' -*echo ' | tr -d '\\n'; echo", "Enter"});
        EXPECT_TRUE(pane.wait_for(" icanon echo")) << pane.capture();
        pane.keys({"fg", "Enter"});
        expect_screen_back_and_keys_act(pane);
    }
    pane.keys({"Q"});
    ASSERT_TRUE(pane.wait_for("READY$")) << pane.capture();
    pane.keys({"echo status $?", "Enter"});
    EXPECT_TRUE(pane.wait_for("status 0")) << pane.capture();
}

// Ctrl+Z, then bg: continued in the background while the shell has the
// terminal in its own line-editing settings, Kegwise stops again until fg,
// and its end gives back the settings it was started with, not the shell's.
TEST(KegwiseTmux, BgThenFgGivesBackTheSettingsOfTheStart) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane("PS1='READY$ ' bash --norc --noprofile -i");
    ASSERT_TRUE(pane.wait_for("READY$")) << pane.capture();
    const std::string before = (home.dir / "before").string(), after = (home.dir / "after").string();
    pane.keys({"sh -c \"stty -g >" + before + "; " + home.command() + "; stty -g >" + after + "\"", "Enter"});
    wait_for_game_screen(pane);
    pane.keys({"PPage"});  // the first page, to be drawn again after fg
    ASSERT_TRUE(wait_until([&] { return shown_games(grid(pane)) == "0,1,2,3,4,5"; })) << pane.capture();
    pane.keys({"C-z"});
    ASSERT_TRUE(pane.wait_for("Stopped")) << pane.capture();
    pane.keys({"clear; bg", "Enter"});
    // The shell tells of the new stop when it next shows its prompt.
    ASSERT_TRUE(wait_until([&] {
        pane.keys({"Enter"});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return pane.capture().find("Stopped") != std::string::npos;
    })) << pane.capture();
    pane.keys({"fg", "Enter"});
    expect_screen_back_and_keys_act(pane);
    pane.keys({"Q"});
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(after) && std::filesystem::file_size(after) > 0; }))
        << pane.capture();
    std::ifstream b(before), a(after);
    std::string sb, sa;
    std::getline(b, sb);
    std::getline(a, sa);
    EXPECT_EQ(sa, sb);
}

TEST(KegwiseTmux, SigtstpStopsAndSigcontGoesOn) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command());
    wait_for_game_screen(pane);
    pane.keys({"PPage"});
    ASSERT_TRUE(wait_until([&] { return shown_games(grid(pane)) == "0,1,2,3,4,5"; })) << pane.capture();
    const int pid = pane.program_pid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGTSTP);
    ASSERT_TRUE(wait_until([&] { return pane.capture().find("BEFORE-MARK") != std::string::npos; })) << pane.capture();
    ASSERT_TRUE(wait_until([&] { return run_output("ps -o stat= -p " + std::to_string(pid)).rfind('T', 0) == 0; }))
        << "stopped";
    expect_modes_given_back(pane);
    expect_line_settings_sane(pane);
    EXPECT_EQ(pane.capture().find(kTitle), std::string::npos) << pane.capture();
    kill(pid, SIGCONT);
    expect_screen_back_and_keys_act(pane);
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}

// Ctrl+C leaves from anywhere, also from a first run, which asks for the
// data directory and offers no other way out.
TEST(KegwiseTmux, CtrlCEndsAsAnInterrupt) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    {
        TmuxPane pane(home.command());
        wait_for_game_screen(pane);
        pane.keys({"C-c"});
        expect_shell_back(pane, "130");
    }
    char tmpl[] = "/tmp/kegwise-e2e-XXXXXX";
    const std::filesystem::path empty = ::mkdtemp(tmpl);
    {
        TmuxPane pane("env KEGWISE_HOME=" + empty.string() + " " KEGWISE_BINARY " --lang ja");
        ASSERT_TRUE(pane.wait_for("何かキーを押してください")) << pane.capture();
        pane.keys({"C-c"});
        expect_shell_back(pane, "130");
    }
    std::error_code ec;
    std::filesystem::remove_all(empty, ec);
}

namespace {

// Writes bytes to the pane's terminal as another program would (a wall
// message, a background job).
void write_to_pane(const TmuxPane& pane, const std::string& printf_format) {
    run_output("printf '" + printf_format + "' > " + pane.format("#{pane_tty}"));
}

}  // namespace

// Another program's line scrolls the screen and leaves reverse and
// underline on; Ctrl+L gives back exactly the screen a fresh start draws.
TEST(KegwiseTmux, CtrlLRepaintsOverAnotherProgramsOutput) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command());
    wait_for_game_screen(pane);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string fresh = pane.capture(true);
    write_to_pane(pane, "\\nwall: the lanes close at ten\\n\\033[7;4m");
    ASSERT_TRUE(wait_until([&] { return pane.capture(true) != fresh; })) << "the foreign line shows";
    pane.keys({"C-l"});
    EXPECT_TRUE(wait_until([&] { return pane.capture(true) == fresh; })) << pane.capture(true);
    // Later changes are drawn in plain colours, not reversed or underlined.
    pane.keys({"PPage"});
    ASSERT_TRUE(wait_until([&] { return shown_games(grid(pane)) == "0,1,2,3,4,5"; })) << pane.capture();
    const std::string coloured = pane.capture(true);
    EXPECT_EQ(coloured.find("\x1b[7m"), std::string::npos) << coloured;
    EXPECT_EQ(coloured.find("\x1b[4m"), std::string::npos) << coloured;
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}

// With the live clock, a stray newline moves the terminal's cursor; the
// clock's digits are still drawn in their own cells, not on the row below.
TEST(KegwiseTmux, StrayNewlineLeavesTheClockInItsCells) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command(false));
    wait_for_game_screen(pane);
    const auto row_text = [&](int row) { return text_at(grid(pane)[static_cast<std::size_t>(row)], 0, 40); };
    const std::string high_row = row_text(16);
    const auto clock_text = [&] { return text_at(grid(pane)[15], 21, 8); };
    // A tick first: the clock was the last thing drawn, the cursor stands after it.
    const std::string start = clock_text();
    ASSERT_TRUE(wait_until([&] { return clock_text() != start; }, 4000)) << pane.capture();
    const std::string first = clock_text();
    write_to_pane(pane, "\\n");  // the cursor goes to the row below, nothing scrolls
    EXPECT_TRUE(wait_until([&] { return clock_text() != first; }, 4000)) << pane.capture();
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(row_text(16), high_row) << "the row under the clock";
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}

// At 80 x 24 (a usual default) nothing is shown but the message, and only
// the terminal's own keys act: Ctrl+C ends the program, an ESC is dropped.
TEST(KegwiseTmux, TooSmallTerminal) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    {
        SCOPED_TRACE("the message wrapped at 40 x 10");
        TmuxPane pane(home.command(), 40, 10);
        ASSERT_TRUE(pane.wait_for("80 × 25")) << pane.capture();
        EXPECT_TRUE(pane.wait_for("40 × 10")) << pane.capture();
        pane.resize(38, 9);
        EXPECT_TRUE(pane.wait_for("38 × 9")) << pane.capture();
        EXPECT_NE(pane.capture().find("80 × 25"), std::string::npos) << pane.capture();
    }
    {
        SCOPED_TRACE("Ctrl+C at 80 x 24");
        TmuxPane pane(home.command(), 80, 24);
        ASSERT_TRUE(pane.wait_for("80 × 24")) << pane.capture();
        pane.keys({"q", "C-c"});
        expect_shell_back(pane, "130");
    }
    {
        SCOPED_TRACE("an ESC typed while small");
        TmuxPane pane(home.command(), 80, 24);
        ASSERT_TRUE(pane.wait_for("80 × 24")) << pane.capture();
        pane.keys({"Escape"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pane.resize(80, 25);
        wait_for_game_screen(pane);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_GT(pane.program_pid(), 0) << "the ESC did not quit";
        pane.keys({"F9"});
        EXPECT_TRUE(pane.wait_for("１投目")) << pane.capture();
        pane.keys({"H", "Q"});
        expect_shell_back(pane, "0");
    }
}

// GNU screen (TERM=screen, no tmux around it) drops 24-bit colour: a
// COLORTERM inherited from the terminal it was started from is not trusted.
TEST(KegwiseTmux, ScreenGetsNoDirectColourWhateverColortermSays) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane("env -u TMUX TERM=screen " + home.command());
    wait_for_game_screen(pane);
    const std::string coloured = pane.capture(true);
    EXPECT_EQ(coloured.find("38;2;"), std::string::npos) << coloured;
    EXPECT_EQ(coloured.find("48;2;"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("44m"), std::string::npos) << "the title bar in blue: " << coloured;
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}

namespace {

// What the pane shows: each cell's character and colours, a blank's
// foreground left out (it shows nowhere, and is not sent for it).
std::string as_seen(const std::vector<PaneRow>& rows) {
    std::string out;
    for (const PaneRow& row : rows) {
        for (const PaneCell& c : row) out += c.ch + "|" + (c.ch == " " ? "" : c.fg) + "|" + c.bg + "|";
        out += "\n";
    }
    return out;
}

}  // namespace

// Every change sent as a difference (the list scrolled by a game either
// way, a page, the help) leaves the terminal as a full redraw would draw it.
TEST(KegwiseTmux, ChangesSentMatchAFullRedraw) {
    SKIP_WITHOUT_TMUX();
    MarksHome home;
    TmuxPane pane(home.command());
    wait_for_game_screen(pane);
    const std::vector<std::vector<std::string>> steps = {
        {"Up", "Up", "Up", "Up", "Up", "Up"},  // the sixth scrolls the list down by a game
        {"Up"}, {"Down", "Down", "Down", "Down", "Down", "Down", "Down"},  // and up again
        {"PPage"}, {"F9"}, {"H"}, {"C-NPage"},
    };
    for (const auto& keys : steps) {
        SCOPED_TRACE("after " + keys[0] + " x" + std::to_string(keys.size()));
        pane.keys(keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::string sent = as_seen(grid(pane, true));
        pane.keys({"C-l"});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(as_seen(grid(pane, true)), sent);
    }
    pane.keys({"Q"});
    expect_shell_back(pane, "0");
}
