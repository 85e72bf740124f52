/*
 * Checks the printed score sheet against a second, simpler writer built on snprintf. PlainSheet
 * appends one field at a time to a string, and plain_sheet puts the heading, the rulers and the
 * games around it, reading the same current games as the code under test. The test fills that
 * table with sound and random games, compares the two texts, and then compares the written file
 * with the same text in CR LF form.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "../game/game_helpers.h"
#include "../temp_home.h"
#include "files/score_sheet.h"
#include "game/statistics.h"

namespace {

// The sheet as printf would write it, a field at a time: what the sheet's
// writer gives for every game, odd values and all.
struct PlainSheet {
    std::string out;

    // The width is a minimum: 7 in width 4 gets three spaces before it, while -1000 in width 3 is
    // written whole and pushes the rest of the line to the right.
    void field(const char* text, int value, int width, const char* tail) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%*d%s", text, width, value, tail);
        out += buf;
    }
    // The order decides when several marks apply: a strike hides a foul, and a foul hides a split.
    // A split of 7 gives "(7)". Ordinary marks take three characters.
    void first_mark(int i, int f) {
        if (is_strike(i, f)) out += " * ";
        else if (is_foul(game_record(i), f, 0)) out += " F ";
        else if (split_flag(i, f)) field("(", first_ball(i, f), 0, ")");
        else field(" ", first_ball(i, f), 0, " ");
    }
    // Two characters wide, so that with the first mark a frame fills its five columns. A spare is
    // tested before a foul and hides it.
    void second_mark(int i, int f) {
        if (is_strike(i, f)) out += "  ";
        else if (is_spare(i, f)) out += " /";
        else if (is_foul(game_record(i), f, 1)) out += " F";
        else field(" ", second_ball(i, f), 0, "");
    }
    // Bonus balls are stored as frames 11 and 12. After two strikes the third ball is the first of
    // frame 12; after one strike both come from frame 11, so 10 then 7 and 2 reads " *  7  2 |".
    // Every branch adds six characters before the bar, making nine with the first mark.
    void tenth_tail(int i) {
        if (is_spare(i, 10)) {
            second_mark(i, 10);
            out += " ";
            first_mark(i, 11);
            out += "|";
        } else if (is_strike(i, 10) && is_strike(i, 11)) {
            first_mark(i, 11);
            first_mark(i, 12);
            out += "|";
        } else if (is_strike(i, 10)) {
            first_mark(i, 11);
            second_mark(i, 11);
            out += " |";
        } else {
            second_mark(i, 10);
            out += "    |";
        }
    }
    void game(int i) {
        const DateStamp& d = game_record(i).date;
        field("|", i, 4, "|");
        field("", d.year, 4, "");
        for (int f = 1; f <= 9; ++f) {
            out += "|";
            first_mark(i, f);
            second_mark(i, f);
        }
        out += "|";
        first_mark(i, 10);
        tenth_tail(i);
        char date[32];
        // Month and day are zero-padded, so March 2 gives 0302. Even two values of -32768 fit in
        // the buffer.
        std::snprintf(date, sizeof date, "\n|    |%02d%02d", d.month, d.day);
        out += date;
        for (int f = 1; f <= 9; ++f) field("|  ", frame_score(i, f), 3, "");
        field("|     ", frame_score(i, 10), 3, " |\n");
    }
};

std::string plain_sheet(const char* player) {
    const char* ruler = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\n";
    PlainSheet s;
    s.out = std::string("Player : ") + player + "\n";
    s.field("Games  : ", game_count(), 0, "\n");
    s.field("Average: ", current_games().stats.average, 0, "\n");
    s.field("High   : ", current_games().stats.high, 0, "\n");
    s.out += ruler;
    s.out += "|No. |DATE";
    for (int f = 1; f <= 10; ++f) s.field("|  ", f, 2, " ");
    s.out += "    |\n";
    // A ruler goes before each game and one more after the loop, so an empty table still ends with
    // a closed heading.
    for (int i = 0; i < game_count(); ++i) {
        s.out += ruler;
        s.game(i);
    }
    s.out += ruler;
    return s.out;
}

}  // namespace

// Sound games and games with every field at an odd value (negative, wider
// than its column, the widest 16-bit numbers), fouls on any ball, give the
// sheet printf gives.
TEST(ScoreSheet, EveryGameAsPrintfWritesIt) {
    TempHome home;
    add_game(repeat({10, 0}, 12));
    add_game(repeat({5, 5}, 11));
    add_game(zeros_then(10, {{10, 0}, {7, 2}}));
    add_game(zeros_then(10, {{10, 0}, {10, 0}, {4, 0}}));
    add_game(zeros_then(10, {{3, 7}, {10, 0}}));
    set_split_flag(add_game(repeat({7, 1}, 10)), 3, 1);
    // Runs before the random games are added, whose frame scores are set by hand below to values
    // no scoring would give.
    compute_statistics();
    // The fixed seed brings the same games on every run, so a failure can be repeated.
    std::mt19937 rng(22);
    const std::int16_t odd[] = {0, 1, 9, 10, 11, 99, 100, 300, 999, 1000, 9999, 10000, 32767, -1, -10, -999, -1000, -32768};
    auto pick = [&] { return odd[rng() % std::size(odd)]; };
    for (int n = 0; n < 300; ++n) {
        const int i = add_game({}, pick(), pick(), pick());
        for (int f = 1; f < kBallEntries; ++f) {
            // About two balls in three are a plausible 0 to 10, so strikes and spares occur among
            // the odd values and meet random fouls and splits.
            set_first_ball(i, f, rng() % 3 ? static_cast<std::int16_t>(rng() % 11) : pick());
            set_second_ball(i, f, rng() % 3 ? static_cast<std::int16_t>(rng() % 11) : pick());
            set_split_flag(i, f, rng() % 4 == 0 ? 1 : 0);
            for (int ball = 0; ball < 2; ++ball) set_foul(game_record(i), f, ball, rng() % 8 == 0);
        }
        for (int f = 0; f < kScoreEntries; ++f) set_frame_score(i, f, rng() % 2 ? static_cast<std::int16_t>(rng() % 301) : pick());
    }
    // Set last, to put the widest values into the heading too.
    current_games().stats.average = -32768;
    current_games().stats.high = 32767;
    EXPECT_EQ(format_score_sheet("P1"), plain_sheet("P1"));
    // The file holds the same lines, each ending in CR LF.
    std::string crlf;
    for (const char ch : plain_sheet("P1")) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_EQ(write_score_sheet(current_games()).fate, FileFate::Written);
    EXPECT_EQ(home.read("P1.prn"), crlf);
}
