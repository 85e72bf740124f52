// The key a game is found again by, and the game line it stands for: two
// games have the same key exactly when their lines are the same but for a
// comment's trailing spaces; the line itself is each number as "%d" writes
// it, then the comment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/game_line.h"
#include "game/game_key.h"
#include "game/current_games.h"
#include "view/list_cursor.h"

namespace {

// The line the general way: every number through snprintf.
std::string reference_line(int index) {
    std::string out;
    char n[16];
    DateStamp d{};
    game_date(index, d);
    for (int v : {int{d.year}, int{d.month}, int{d.day}}) {
        std::snprintf(n, sizeof n, "%d,", v);
        out += n;
    }
    for (int f = 1; f < kBallEntries; ++f)
        for (int v : {int{first_ball(index, f)}, int{second_ball(index, f)}, int{split_flag(index, f)}}) {
            std::snprintf(n, sizeof n, "%d,", v);
            out += n;
        }
    const std::string comment = game_comment(index);
    out += comment;
    if (comment.empty() || comment.back() == ',') out += ',';
    return out + "\n";
}

std::string line(int index) {
    std::string out;
    format_game_line(index, out);
    return out;
}

// Games 0 and 1 made alike, then game 1 changed by `change`.
struct Variant {
    const char* what;
    void (*change)(GameRecord&);
};

void fill(int index) {
    GameRecord& g = game_record(index);
    std::memset(&g, 0, sizeof g);
    g.date = DateStamp{1996, 3, 2, 0, 0, 0, 0};
    for (int f = 1; f < kBallEntries; ++f) g.ball[f] = BallPair{static_cast<std::int16_t>(f % 10), 0};
    g.split[2] = 1;
    std::strcpy(g.comment, "league night");
}

}  // namespace

TEST(GameKey, SameKeyExactlyWhenTheSameLine) {
    games_free_all();
    for (int i = 0; i < 2; ++i) current_game_list().slot[i] = game_alloc();
    current_game_list().count = 2;
    const Variant variants[] = {
        {"the same game", [](GameRecord&) {}},
        {"another year", [](GameRecord& g) { g.date.year = 1997; }},
        {"another month", [](GameRecord& g) { g.date.month = 4; }},
        {"another day", [](GameRecord& g) { g.date.day = 3; }},
        {"the time of day is not in the line", [](GameRecord& g) { g.date.hour = 20; }},
        {"another first ball", [](GameRecord& g) { g.ball[5].first_ball = 0; }},
        {"another second ball of the last entry", [](GameRecord& g) { g.ball[12].second_ball = 4; }},
        {"another split flag", [](GameRecord& g) { g.split[2] = 0; }},
        {"entry 0 is not in the line", [](GameRecord& g) { g.ball[0].first_ball = 7; }},
        {"scores and running figures are not in the line", [](GameRecord& g) {
             g.score[4] = 99;
             g.total = 5;
             g.average = 3;
         }},
        {"leaves are not in the line", [](GameRecord& g) { g.leave[1][0] = kLeaveRecorded | 1; }},
        {"another comment", [](GameRecord& g) { std::strcpy(g.comment, "league nighT"); }},
        {"a shorter comment", [](GameRecord& g) { std::strcpy(g.comment, "league"); }},
        {"bytes after the comment's end are not in the line", [](GameRecord& g) { g.comment[15] = 'x'; }},
        {"a comment ending in a comma", [](GameRecord& g) { std::strcpy(g.comment, "league night,"); }},
    };
    for (const Variant& v : variants) {
        fill(0);
        fill(1);
        v.change(game_record(1));
        EXPECT_EQ(game_key(game_record(0)) == game_key(game_record(1)), line(0) == line(1)) << v.what;
    }
    // The comments a line tells apart only by its last comma.
    const char* comments[] = {"", ",", ",,", "a", "a,", "a,,"};
    for (const char* a : comments)
        for (const char* b : comments) {
            fill(0);
            fill(1);
            set_game_comment(0, a);
            set_game_comment(1, b);
            EXPECT_EQ(game_key(game_record(0)) == game_key(game_record(1)), line(0) == line(1)) << "'" << a << "' '" << b << "'";
        }
}

// A comment's trailing spaces are padding: the editor and the import pad to
// 20 bytes, a line without a comment reads as one space. Spaces inside it,
// leading ones, and what the leaves file cannot tell (the comment) are not.
TEST(GameKey, TrailingSpacesOfTheCommentAreNoPartOfTheGame) {
    games_free_all();
    for (int i = 0; i < 2; ++i) current_game_list().slot[i] = game_alloc();
    current_game_list().count = 2;
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"league", "league              ", true},
        {"", " ", true},
        {" ", "                    ", true},
        {"league", " league", false},
        {"lea gue", "league", false},
        {"league,", "league", false},
        // Runs of eight spaces and more, at the end and inside.
        {"abcdefgh            ", "abcdefgh", true},
        {"        ", "", true},
        {"a        b", "a        b          ", true},
        {"a        b", "a", false},
        {"abcdefghijkl        ", "abcdefghijkl", true},
    };
    for (const auto& c : cases) {
        fill(0);
        fill(1);
        set_game_comment(0, c.a);
        set_game_comment(1, c.b);
        EXPECT_EQ(game_key(game_record(0)) == game_key(game_record(1)), c.same) << "'" << c.a << "' '" << c.b << "'";
        if (c.same) {
            EXPECT_EQ(GameKeyHash{}(game_key(game_record(0))), GameKeyHash{}(game_key(game_record(1)))) << c.a;
        }
        GameKey a = game_key(game_record(0)), b = game_key(game_record(1));
        clear_key_comment(a);
        clear_key_comment(b);
        EXPECT_TRUE(a == b) << "without the comment the games are one";
    }
}

TEST(GameKey, LineNumbersAsPrintfWritesThem) {
    games_free_all();
    current_game_list().slot[0] = game_alloc();
    current_game_list().count = 1;
    const std::int16_t values[] = {0, 1, 9, 10, 99, 100, 1996, 9999, 10000, 32767, -1, -9, -10, -32767, -32768};
    for (std::int16_t v : values) {
        fill(0);
        GameRecord& g = game_record(0);
        g.date.year = v;
        g.date.day = static_cast<std::int16_t>(-v);
        g.ball[1].first_ball = v;
        g.ball[12].second_ball = v;
        g.split[7] = v;
        EXPECT_EQ(line(0), reference_line(0)) << v;
    }
    // Comments of every length up to the longest, Shift-JIS bytes among them.
    for (const char* c : {"", " ", "\x82\xa0\x82\xa2", "12345678901234567890", "1234567890123456789,", "\x81\x5c\\"}) {
        fill(0);
        set_game_comment(0, c);
        EXPECT_EQ(line(0), reference_line(0)) << c;
    }
}
