/*
 * Parses a game typed in score-sheet notation into a GameRecord, one blank-separated group per
 * frame. read_notation cuts out each group, read_marks turns its characters into marks without
 * regard to their position, and read_frame or read_tenth then checks them against the pins
 * standing and stores the balls. The record is checked as a whole and scored only after every
 * group has passed. When read_notation returns false, game and frames may hold the part read so
 * far.
 */
#include "exchange/notation_read.h"

#include <vector>

#include "game/scoring.h"
#include "league/league.h"

namespace {

// One mark: a count of pins, a strike or a spare; split for a circled digit.
struct Mark {
    enum class Kind { Pins, Strike, Spare } kind = Kind::Pins;
    int pins = 0;
    bool split = false;
};

// The marks of one group; false when a character is no mark.
bool read_marks(std::string_view group, std::vector<Mark>& marks) {
    marks.clear();
    for (std::size_t k = 0; k < group.size();) {
        const unsigned char c = static_cast<unsigned char>(group[k]);
        Mark m;
        // Each digit is a ball of its own, so "10" reads as balls of 1 and 0; ten pins on a first
        // ball come only from X.
        if (c == 'X' || c == 'x') m.kind = Mark::Kind::Strike;
        else if (c == '/') m.kind = Mark::Kind::Spare;
        else if (c == '-' || c == 'F' || c == 'f') m.pins = 0;
        else if (c >= '0' && c <= '9') m.pins = c - '0';
        else if (c == 0xE2 && k + 2 < group.size()) {
            // U+2460..U+2468 (E2 91 A0..A8) circled 1..9, U+24EA (E2 93 AA) circled 0.
            const unsigned char b = static_cast<unsigned char>(group[k + 1]), d = static_cast<unsigned char>(group[k + 2]);
            // A circled 7 is E2 91 A6: A6 - A0 + 1 = 7.
            if (b == 0x91 && d >= 0xA0 && d <= 0xA8) m.pins = d - 0xA0 + 1;
            else if (b == 0x93 && d == 0xAA) m.pins = 0;
            else return false;
            m.split = true;
            k += 2;
        } else {
            return false;
        }
        marks.push_back(m);
        ++k;
    }
    return true;
}

// A first ball on ten pins: false for a spare mark.
bool first_ball(const Mark& m, std::int16_t& pins, std::int16_t& split) {
    if (m.kind == Mark::Kind::Spare) return false;
    pins = static_cast<std::int16_t>(m.kind == Mark::Kind::Strike ? 10 : m.pins);
    split = m.split ? 1 : 0;
    return true;
}

// A second ball after `first` pins of the rack: false for a strike mark, a
// split mark, or more pins than stand.
bool second_ball(const Mark& m, int first, std::int16_t& pins) {
    if (m.kind == Mark::Kind::Strike || m.split) return false;
    // After 7 a spare stores 3, so "7/" and "73" give the same balls, while "74" is refused below.
    const int p = m.kind == Mark::Kind::Spare ? 10 - first : m.pins;
    if (first + p > 10) return false;
    pins = static_cast<std::int16_t>(p);
    return true;
}

// Frames 1..9: whether the group is whole (else the frame under way).
bool read_frame(const std::vector<Mark>& m, GameRecord& g, int f, bool& whole) {
    BallPair& b = g.ball[f];
    // m[0] is there because read_notation passes no empty group and read_marks adds a mark for
    // each character it accepts.
    if (m.size() > 2 || !first_ball(m[0], b.first_ball, g.split[f])) return false;
    if (b.first_ball == 10) {
        if (m.size() != 1 || m[0].split) return false;
        whole = true;
        return true;
    }
    // A lone first ball is accepted as the frame under way, its second ball left at 0.
    whole = m.size() == 2;
    return !whole || second_ball(m[1], b.first_ball, b.second_ball);
}

// The tenth frame, in entries 10..12 as they are stored.
bool read_tenth(const std::vector<Mark>& m, GameRecord& g, bool& whole) {
    if (m.size() > 3) return false;
    // b[0], b[1] and b[2] are entries 10, 11 and 12. "X7/" puts 10 in entry 10, then 7 and 3 in
    // entry 11; "XX7" puts first balls of 10, 10 and 7 in the three entries.
    BallPair* b = &g.ball[10];
    if (!first_ball(m[0], b[0].first_ball, g.split[10]) || (b[0].first_ball == 10 && m[0].split)) return false;
    if (b[0].first_ball == 10) {
        whole = m.size() == 3;
        if (m.size() < 2) return true;
        if (!first_ball(m[1], b[1].first_ball, g.split[11]) || (b[1].first_ball == 10 && m[1].split)) return false;
        if (m.size() < 3) return true;
        if (b[1].first_ball == 10) return first_ball(m[2], b[2].first_ball, g.split[12]) && !(b[2].first_ball == 10 && m[2].split);
        return second_ball(m[2], b[1].first_ball, b[1].second_ball);
    }
    whole = false;
    if (m.size() < 2) return true;
    if (!second_ball(m[1], b[0].first_ball, b[0].second_ball)) return false;
    const bool spare = b[0].first_ball + b[0].second_ball == 10;
    // Two balls finish the frame unless they make a spare: "72" is whole, "7/" waits for a third
    // ball, and "7/5" stores the 5 as entry 11's first ball.
    whole = !spare || m.size() == 3;
    if (m.size() < 3) return true;
    if (!spare) return false;
    return first_ball(m[2], b[1].first_ball, g.split[11]) && !(b[1].first_ball == 10 && m[2].split);
}

}  // namespace

bool read_notation(std::string_view text, GameRecord& game, int& frames, std::string& error) {
    game = GameRecord{};
    frames = 0;
    std::vector<Mark> marks;
    int frame = 0;
    bool under_way = false;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = text.find_first_of(" \t");
        const std::string_view group = text.substr(0, end);
        // For the last group end is npos, and remove_prefix must not go past the text's length.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
        ++frame;
        if (under_way || frame > 10) {
            error = frame > 10 ? "more than ten frames" : "a frame after one not complete";
            return false;
        }
        if (!read_marks(group, marks)) {
            error = "frame " + std::to_string(frame) + ": a mark other than X / - F, 0 to 9 or a circled digit";
            return false;
        }
        bool whole = false;
        if (!(frame < 10 ? read_frame(marks, game, frame, whole) : read_tenth(marks, game, whole))) {
            error = "frame " + std::to_string(frame) + ": balls no frame can hold";
            return false;
        }
        // "X 7/ 9" ends with frames at 2 and the 9 stored in frame 3; under_way then refuses a
        // further group.
        if (whole) frames = frame;
        else under_way = true;
    }
    if (!night_balls_sound(game, frames)) {
        error = "balls no game can hold";
        return false;
    }
    score_record(game);
    return true;
}
