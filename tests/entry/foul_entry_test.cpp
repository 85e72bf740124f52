#include "entry_fixture.h"

#include "files/game_file.h"
#include "files/marks_file.h"
#include "game/statistics.h"
#include "platform/machine/console.h"
#include "platform/terminal/term_input.h"

namespace {

// A game typed from frame 1's first ball, worked out by hand: the entries
// the game file holds, the balls marked fouled beside it (the marks file's
// 24 characters) and the final score.
struct FoulCase {
    const char* what;
    std::string balls;
    std::vector<BallMarks> frames;
    const char* fouls;  // 'F' or '.' for the first and second ball of entries 1..12
    int score;
};

// The marks file's line for a game of 2026-12-20 that counts.
std::string marks_line(const std::vector<BallMarks>& entries, const char* fouls, bool practice = false) {
    std::vector<BallMarks> e = entries;
    e.resize(12, BallMarks{0, 0, 0});
    std::string out = "2026-12-20";
    for (std::size_t k = 0; k < e.size(); ++k)
        out += (k ? "," : " ") + std::to_string(e[k].first_ball) + "," + std::to_string(e[k].second_ball) + "," +
               std::to_string(e[k].split);
    return out + (practice ? " P " : " - ") + fouls + "\n";
}

std::string without_cr(std::string s) {
    std::erase(s, '\r');
    return s;
}

class FoulEntry : public EntryFixture {
protected:
    // The game file as read back with the marks beside it, scored.
    PlayerGames read_back() {
        PlayerGames p;
        EXPECT_EQ(read_game_file("C:\\P1.kwz", p), GameFileRead::Loaded);
        attach_marks("C:\\P1.kwz", p.games);
        compute_statistics(p);
        return p;
    }

    void expect_games(const std::vector<FoulCase>& cases) {
        for (const FoulCase& c : cases) {
            EXPECT_EQ(session("", kNewGame + c.balls + "{RET}"), 3) << c.what;
            EXPECT_EQ(game_file(), game_line("2026,12,20", c.frames)) << c.what << ": " << c.balls;
            EXPECT_EQ(without_cr(home().read("P1.kwz.marks")), "KEGWISE MARKS 1\n" + marks_line(c.frames, c.fouls))
                << c.what;
            const PlayerGames p = read_back();
            ASSERT_EQ(p.games.count, 1) << c.what;
            EXPECT_EQ(p.games.slot[0]->score[10], c.score) << c.what;
        }
    }
};

TEST_F(FoulEntry, FoulsCountNothingAndAreMarkedBesideTheGameFile) {
    const std::string misses = kNineMisses;  // frames 2..10 or 1..9 of 9 and a miss, 9 each
    expect_games({
        // 0 then all ten: a spare, 10 + the next ball 9 = 19, then nine 9s.
        {"a first-ball foul, then all ten", "F/" + misses,
         {{0, 10, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}},
         "F.......................", 100},
        {"a first-ball foul, then 9", "f9" + misses,
         {{0, 9, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}},
         "F.......................", 90},
        // 9 then a foul: 9 + 0.
        {"a second-ball foul", "9F" + misses,
         {{9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}},
         ".F......................", 90},
        {"both balls fouled", "ff" + misses,
         {{0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}},
         "FF......................", 81},
        // The tenth frame, ball by ball: 81 for frames 1..9, then the tenth's pins.
        {"tenth: strike, foul, foul", misses + "XFF", nine_misses_then({{10, 0, 0}, {0, 0, 0}}),
         "....................FF..", 91},
        {"tenth: strike, strike, foul", misses + "XXF", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {0, 0, 0}}),
         "......................F.", 101},
        {"tenth: foul, spare, fouled fill ball", misses + "F/F", nine_misses_then({{0, 10, 0}, {0, 0, 0}}),
         "..................F.F...", 91},
        {"tenth: strike, foul, then all ten", misses + "XF/", nine_misses_then({{10, 0, 0}, {0, 10, 0}}),
         "....................F...", 101},
    });
}

TEST_F(FoulEntry, AnotherBallClearsTheFoulAndNoMarksFileIsWrittenWithoutOne) {
    // A foul typed, then the frame's first ball typed again as a gutter.
    EXPECT_EQ(session("", kNewGame + "F{LEFT}g-" + kNineMisses + "{RET}"), 3);
    std::vector<BallMarks> frames(10, BallMarks{9, 0, 0});
    frames[0] = BallMarks{0, 0, 0};
    EXPECT_EQ(game_file(), game_line("2026,12,20", frames));
    EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.marks"));
}

TEST_F(FoulEntry, TheRowShowsTheFoulAndThePanelCountsItApartFromGutters) {
    EXPECT_EQ(session("", kNewGame + "F/9F" + "9-9-9-9-9-9-9-g-" + "{RET}"), 3);
    EXPECT_EQ(screen_text(7, 2, 3), " Ｆ");
    EXPECT_EQ(screen_text(16, 2, 3), " Ｆ");
    EXPECT_EQ(screen_text(2, 20, 12), "Ｇ    : 1.00");
    EXPECT_EQ(screen_text(16, 21, 13), "Foul   : 2.00");
    const std::string sheet = home().read("P1.prn");
    EXPECT_NE(sheet.find("|   0|2026| F  /| 9  F| 9  0|"), std::string::npos) << sheet;
}

TEST_F(FoulEntry, APlayerWithoutFoulsHasNoFoulLine) {
    EXPECT_EQ(session("", kNewGame + kNineMisses + "9-{RET}"), 3);
    EXPECT_EQ(screen_text(16, 21, 13), std::string(13, ' '));
    // The line goes with the last foul.
    EXPECT_EQ(run("P1", kNewGame + "F-" + kNineMisses + "{RET}"), 3);
    EXPECT_EQ(screen_text(16, 21, 13), "Foul   : 0.50");
    EXPECT_EQ(run("P1", "DY"), 3);
    EXPECT_EQ(screen_text(16, 21, 13), std::string(13, ' '));
}

// F is the same key on both layouts: typed through the terminal's decoder,
// with and without SHIFT.
TEST_F(FoulEntry, TypedOnEitherKeyboard) {
    for (KeyboardLayout layout : {KeyboardLayout::Us, KeyboardLayout::Jis}) {
        reset_machine();
        std::filesystem::remove(home() / "P1.kwz");
        std::filesystem::remove(home() / "P1.kwz.marks");
        configure(0);
        std::string bytes = "N\r\r\rF/9f9-9-9-9-9-9-9-9-\r";
        for (const TermKeyEvent& e : decode_term_input(bytes, TermKeyTable{}, layout, true)) {
            if (e.is_key) console_push_key(e.key, e.mods);
            else console_push_byte(e.byte, e.mods, e.key_number);
        }
        EXPECT_EQ(run("P1", ""), 3);
        EXPECT_EQ(without_cr(home().read("P1.kwz.marks")),
                  "KEGWISE MARKS 1\n" + marks_line({{0, 10, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0},
                                                    {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}},
                                                   "F..F...................."));
    }
}

}  // namespace
