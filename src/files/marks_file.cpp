/*
 * Stores fouls and practice flags in a text file beside the game file and gives them back to the
 * games they belong to. A line carries the date and ball numbers of its game, which parsing puts
 * straight into the key that give() later looks up. The calls go read(), give() in table order,
 * then finish(); restart() comes before a second round of giving. A reading that lost lines leaves
 * its path in to_keep, and the next write of that path makes a copy before replacing the file.
 */
#include "files/marks_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "files/own_lines.h"
#include "files/program_files.h"
#include "game/game_key.h"

namespace {

constexpr const char* kHeader = "KEGWISE MARKS 1";
constexpr int kNumbers = 3 * (kBallEntries - 1);
constexpr int kBallFields = 2 * (kBallEntries - 1);
constexpr int kLineBuffer = 512;  // the longest line a save writes is under 300 bytes

struct MarksLine {
    GameKey key{};  // comment cleared
    bool practice = false;
    std::uint32_t foul = 0;
};

bool has_marks(const GameRecord& g) { return g.practice || g.foul != 0; }

void clear_marks(GameRecord& g) {
    g.foul = 0;
    g.practice = false;
}

// A decimal number of a 16-bit field, as the game file writes it.
bool parse_number(std::string_view& text, std::int16_t& out) {
    std::size_t n = 0;
    if (n < text.size() && text[n] == '-') ++n;
    // At most six digits are taken and a seventh refuses the number, which keeps strtol far from
    // overflow. "40000" passes this count but fails the 16-bit range below; a lone '-' has no
    // digits and fails at once.
    const std::size_t digits = n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9' && n < digits + 6) ++n;
    if (n == digits || (n < text.size() && text[n] >= '0' && text[n] <= '9')) return false;
    const long v = std::strtol(std::string(text.substr(0, n)).c_str(), nullptr, 10);
    if (v < -32768 || v > 32767) return false;
    out = static_cast<std::int16_t>(v);
    text.remove_prefix(n);
    return true;
}

// A line as a save writes it (its line feed aside); false for anything else.
bool parse_line(std::string_view text, MarksLine& out) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // The length is tested first, so that the fixed positions up to 10 can be read.
    if (text.size() < 11 || text[4] != '-' || text[7] != '-' || text[10] != ' ') return false;
    int y = 0, m = 0, d = 0;
    for (int k = 0; k < 10; ++k) {
        if (k == 4 || k == 7) continue;
        if (text[k] < '0' || text[k] > '9') return false;
        // Positions 0 to 3 build the year, 5 and 6 the month, 8 and 9 the day.
        int& into = k < 4 ? y : k < 7 ? m : d;
        into = into * 10 + (text[k] - '0');
    }
    out.key.number[0] = static_cast<std::int16_t>(y);
    out.key.number[1] = static_cast<std::int16_t>(m);
    out.key.number[2] = static_cast<std::int16_t>(d);
    text.remove_prefix(11);
    for (int k = 0; k < kNumbers; ++k) {
        // The space before the first number went with the 11 bytes of the date, so only later
        // numbers have a separator to remove.
        if (k > 0) {
            if (text.empty() || text.front() != ',') return false;
            text.remove_prefix(1);
        }
        if (!parse_number(text, out.key.number[3 + k])) return false;
    }
    // What remains must be exactly 27 bytes: a space, the practice letter, a space and 24 ball
    // characters. Anything trailing refuses the line.
    if (text.size() != 3 + kBallFields || text[0] != ' ' || text[2] != ' ') return false;
    if (text[1] != 'P' && text[1] != '-') return false;
    out.practice = text[1] == 'P';
    for (int k = 0; k < kBallFields; ++k) {
        const char c = text[3 + k];
        if (c != 'F' && c != '.') return false;
        // For k = 5 this is entry 3, second ball.
        if (c == 'F') out.foul |= foul_bit(1 + k / 2, k % 2);
    }
    return true;
}

// The marks file whose last reading lost lines: kept before it is rewritten.
std::string to_keep;

}  // namespace

std::string marks_file_path(const char* game_path) { return std::string(game_path) + kMarksEnd; }

struct GameMarks::Book : OwnLinesBook<MarksLine, MarksRead> {};

GameMarks::GameMarks() : book_(std::make_unique<Book>()) {}
GameMarks::~GameMarks() = default;

void GameMarks::read(const char* game_path) {
    Book& b = *book_;
    b.path = marks_file_path(game_path);
    const OwnLinesRead read = read_own_lines(b.path.c_str(), kHeader, kLineBuffer, [&b](const char* text) {
        // A fresh line for each call, since parse_line only adds foul bits and relies on foul
        // starting at 0.
        MarksLine line;
        if (!parse_line(text, line)) return false;
        b.lines.add(line.key, line);
        return true;
    });
    if (!read.there) return;
    b.there = true;
    b.result.lost += read.refused;
    b.result.unreadable = read.unreadable;
    // Taken before finish() adds unmatched lines to lost, so that restart() returns to the refused
    // lines alone.
    b.as_read = b.result;
}

bool GameMarks::any() const { return !book_->lines.empty(); }

void GameMarks::restart() {
    book_->restart();
}

void GameMarks::give(GameRecord& game) {
    clear_marks(game);
    Book& b = *book_;
    const MarksLine* line = b.lines.take(game_key_without_comment(game));
    if (!line) return;
    game.practice = line->practice;
    game.foul = line->foul;
    // The line counts as matched even if some of its fouls do not hold for this game.
    keep_sound_fouls(game);
    ++b.result.games;
}

MarksRead GameMarks::finish() {
    Book& b = *book_;
    if (!b.there) return b.result;
    // This adds to lost, so finish() is to be called once for each round of giving; restart()
    // resets the count.
    b.result.lost += b.lines.count() - b.result.games;
    note_own_lines_lost(to_keep, b.path, b.result.lost > 0);
    return b.result;
}

MarksRead attach_marks(const char* game_path, GameList& games) {
    GameMarks marks;
    marks.read(game_path);
    if (marks.any())
        for (int i = 0; i < games.count; ++i) marks.give(*games.slot[i]);
    else  // no line for any game: each game's marks cleared, and no more
        for (int i = 0; i < games.count; ++i) clear_marks(*games.slot[i]);
    return marks.finish();
}

std::string format_marks_file(GameList& games) {
    std::string out = kHeader;
    out += '\n';
    for (int i = 0; i < games.count; ++i) {
        GameRecord& g = *games.slot[i];
        // Done before has_marks, so that a game whose only fouls fall away here gets no line.
        keep_sound_fouls(g);
        if (!has_marks(g)) continue;
        char number[16];
        std::snprintf(number, sizeof number, "%04d-%02d-%02d", g.date.year, g.date.month, g.date.day);
        out += number;
        for (int e = 1; e < kBallEntries; ++e) {
            const int v[3] = {g.ball[e].first_ball, g.ball[e].second_ball, g.split[e]};
            for (int k = 0; k < 3; ++k) {
                // Gives a space before the first number and commas after it, as in " 8,2,0,10,0,0"
                // for the first two entries.
                std::snprintf(number, sizeof number, "%c%d", e == 1 && k == 0 ? ' ' : ',', v[k]);
                out += number;
            }
        }
        out += g.practice ? " P " : " - ";
        for (int e = 1; e < kBallEntries; ++e)
            for (int b = 0; b < 2; ++b) out += is_foul(g, e, b) ? 'F' : '.';
        out += '\n';
    }
    return out;
}

FileOutcome write_marks_file(const char* game_path, GameList& games) {
    bool any = false;
    for (int i = 0; i < games.count && !any; ++i) any = has_marks(*games.slot[i]);
    return write_own_lines(marks_file_path(game_path), any, to_keep,
                           [&games] { return format_marks_file(games); });
}
