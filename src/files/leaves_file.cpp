/*
 * Keeps the pins left standing after each ball in a text file beside the game file, and matches
 * its lines back to games. Reading parses a line and stores it under a key rebuilt from the line's
 * own date, leaves and splits; a game then takes the next unused line under its own key. The calls
 * go read(), give() in table order, then finish(), with restart() before a second round of giving.
 * finish() and the writer share to_keep, which makes the writer keep a copy of a file that lost
 * lines.
 */
#include "files/leaves_file.h"

#include "files/own_lines.h"
#include "files/program_files.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "game/current_games.h"
#include "game/game_key.h"
#include "pins/leaves.h"

namespace {

constexpr const char* kHeader = "KEGWISE LEAVES 1";
constexpr int kFields = 2 * (kBallEntries - 1);
constexpr int kLineBuffer = 1024;  // the longest line a save writes is under 500 bytes

// One line of the file, taken apart.
struct LeavesLine {
    int year = 0, month = 0, day = 0;
    std::uint16_t leave[kBallEntries][2] = {};
};

// The recorded bit tells a ball that left nothing standing ('*') from one not thrown ('.'), since
// neither has a pin bit set. parse_field turns the three forms back.
std::string field_text(std::uint16_t v) {
    if (!(v & kLeaveRecorded)) return ".";
    const std::string name = leave_name(static_cast<PinSet>(v & kFullRack));
    return name.empty() ? "*" : name;
}

bool parse_field(std::string_view text, std::uint16_t& v) {
    if (text == ".") {
        v = 0;
        return true;
    }
    if (text == "*") {
        v = kLeaveRecorded;
        return true;
    }
    const std::optional<PinSet> set = parse_leave_name(text);
    // A parsed set without pins is refused, because '*' is the one spelling of it that a save
    // writes.
    if (!set || *set == kNoPins) return false;
    v = static_cast<std::uint16_t>(kLeaveRecorded | *set);
    return true;
}

// A line as a save writes it (its line feed aside); false for anything else.
bool parse_line(std::string_view text, LeavesLine& out) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // The eleventh byte stays zero and ends the string for sscanf; a string_view need not be
    // terminated.
    char date[11] = {};
    if (text.size() < 10) return false;
    std::memcpy(date, text.data(), 10);
    int consumed = 0;
    // sscanf accepts short numbers, so three conversions are not enough: "2024-1-05" followed by a
    // space converts all three but stops at 9 bytes, and is refused.
    if (std::sscanf(date, "%4d-%2d-%2d%n", &out.year, &out.month, &out.day, &consumed) != 3 || consumed != 10)
        return false;
    text.remove_prefix(10);
    for (int k = 0; k < kFields; ++k) {
        if (text.empty() || text.front() != ' ') return false;
        text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        // k = 0 fills the first ball of entry 1, k = 23 the second ball of entry 12.
        if (!parse_field(text.substr(0, end), out.leave[1 + k / 2][k % 2])) return false;
        text.remove_prefix(end);
    }
    return text.empty();
}

// The key of the game a line is for: its date, the counts its leaves give
// and the split flags they make, with no comment (the line holds none).
GameKey line_key(const LeavesLine& line) {
    GameKey key{};
    key.number[0] = static_cast<std::int16_t>(line.year);
    key.number[1] = static_cast<std::int16_t>(line.month);
    key.number[2] = static_cast<std::int16_t>(line.day);
    for (int e = 1; e < kBallEntries; ++e) {
        const std::uint16_t a = line.leave[e][0], b = line.leave[e][1];
        const PinSet first = static_cast<PinSet>(a & kFullRack), second = static_cast<PinSet>(b & kFullRack);
        // Leaves of 7-10 and then 10 give the counts 10 - 2 = 8 and 2 - 1 = 1. Without the test of
        // the recorded bit, a second ball not thrown after 7-10 would count 2 instead of 0, and
        // the key would miss its game.
        key.number[3 * e] = static_cast<std::int16_t>((a & kLeaveRecorded) ? 10 - pin_count(first) : 0);
        key.number[3 * e + 1] = static_cast<std::int16_t>((b & kLeaveRecorded) ? pin_count(first) - pin_count(second) : 0);
        key.number[3 * e + 2] = static_cast<std::int16_t>((a & kLeaveRecorded) && is_split_leave(first) ? 1 : 0);
    }
    return key;
}

// The leaves file whose last reading lost lines: kept before it is rewritten.
std::string to_keep;

}  // namespace

std::string leaves_file_path(const char* game_path) { return std::string(game_path) + kLeavesEnd; }

struct GameLeaves::Book : OwnLinesBook<LeavesLine, LeavesRead> {};

GameLeaves::GameLeaves() : book_(std::make_unique<Book>()) {}
// Defaulted here, where Book is a complete type, because unique_ptr has to delete it.
GameLeaves::~GameLeaves() = default;

void GameLeaves::read(const char* game_path) {
    Book& b = *book_;
    b.path = leaves_file_path(game_path);
    const OwnLinesRead read = read_own_lines(b.path.c_str(), kHeader, kLineBuffer, [&b](const char* text) {
        LeavesLine line;
        if (!parse_line(text, line)) return false;
        b.lines.add(line_key(line), line);
        return true;
    });
    if (!read.there) return;
    b.there = true;
    b.result.damaged += read.refused;
    b.result.unreadable = read.unreadable;
    // An empty file has no first line and so does not count as another version.
    b.result.other_version = read.headed && !read.known;
    b.as_read = b.result;
}

bool GameLeaves::any() const { return !book_->lines.empty(); }

void GameLeaves::restart() {
    book_->restart();
}

void GameLeaves::give(GameRecord& game) {
    clear_leaves(game);
    Book& b = *book_;
    const LeavesLine* line = b.lines.take(game_key_without_comment(game));
    if (!line) return;
    std::memcpy(game.leave, line->leave, sizeof game.leave);
    // A line whose leaves do not fit the game is used up but not counted in games, so finish()
    // reports it as unmatched.
    if (keep_fitting_leaves(game)) ++b.result.games;
}

LeavesRead GameLeaves::finish() {
    Book& b = *book_;
    if (!b.there) return b.result;
    LeavesRead& result = b.result;
    // With 5 sound lines, 2 refused ones and 4 games served, unmatched is 1 and lost is 3.
    result.unmatched = b.lines.count() - result.games;
    result.lost = result.damaged + result.unmatched;
    note_own_lines_lost(to_keep, b.path, result.lost > 0 || result.other_version);
    return result;
}

LeavesRead attach_leaves(const char* game_path, GameList& games) {
    GameLeaves leaves;
    leaves.read(game_path);
    if (leaves.any())
        for (int i = 0; i < games.count; ++i) leaves.give(*games.slot[i]);
    else  // no line for any game: each game's leaves cleared, and no more
        for (int i = 0; i < games.count; ++i) clear_leaves(*games.slot[i]);
    return leaves.finish();
}

std::string format_leaves_file(GameList& games) {
    std::string out = kHeader;
    out += '\n';
    for (int i = 0; i < games.count; ++i) {
        GameRecord& g = *games.slot[i];
        if (!keep_fitting_leaves(g)) continue;
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", g.date.year, g.date.month, g.date.day);
        out += date;
        for (int e = 1; e < kBallEntries; ++e)
            for (int s = 0; s < 2; ++s) {
                out += ' ';
                out += field_text(g.leave[e][s]);
            }
        out += '\n';
    }
    return out;
}

FileOutcome write_leaves_file(const char* game_path, GameList& games) {
    bool any = false;
    // Decided before the formatting, which may still drop leaves that do not fit; the file can
    // then come out as the header line alone.
    for (int i = 0; i < games.count && !any; ++i) any = has_leaves(*games.slot[i]);
    return write_own_lines(leaves_file_path(game_path), any, to_keep,
                           [&games] { return format_leaves_file(games); });
}

LeavesRead attach_leaves(const char* game_path) { return attach_leaves(game_path, current_game_list()); }
std::string format_leaves_file() { return format_leaves_file(current_game_list()); }
