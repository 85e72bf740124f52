/*
 * Types key scripts into the game screen and checks what the game editor leaves in the game file,
 * the game table and on the screen. A script opens a new game with N, or the last game of a
 * prepared file with C or F4, then walks through year, month, day, balls and comment. Each session
 * starts over with fresh files, and the checks after it read the state that run left, so they must
 * follow it directly. Expected files are built with game_line and compared whole, so a stray
 * change to a neighbouring frame also fails.
 */
#include "entry_fixture.h"

#include "game/current_games.h"

namespace {

// Frames 1 to 9 passed over unchanged on the second game of kTwoGames.
const std::string kPassNine = "{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}";

// One script that moves back in the editor or has a value refused, with the single game the file
// must then hold.
struct MoveCase {
    const char* what;
    std::string keys;  // typed on the game screen
    // Written as the file has it, without leading zeros: a day typed as 05 is expected as
    // "2026,12,5".
    std::string date;
    std::vector<BallMarks> frames;
    // Must already be padded to 20 characters, because game_line appends it as it is.
    std::string comment;
};

class GameEditor : public EntryFixture {
protected:
    // Two games of 9, 0 frames dated 1996-01-01 and 1996-01-02, comments "game 0", "game 1".
    const std::string kTwoGames = nine_zero_games(2);
};

// Fills up to ten frames with 9 and a miss, so an empty list gives a plain 90 game. The resize
// would also cut an eleventh entry off; games with extra balls in the tenth frame need
// nine_misses_then.
std::vector<BallMarks> misses_after(std::vector<BallMarks> first) {
    first.resize(10, BallMarks{9, 0, 0});
    return first;
}

// The cursor is not looked at: each script types a new value after the move, and the file shows
// where it landed. With "*{LEFT}72" frame 1 must become 7, 2; had LEFT stayed on frame 2, the file
// would hold 10, 0 and then 7, 2. A refused date is shown the same way: 30 February never reaches
// the file, the 28 typed next does.
TEST_F(GameEditor, MoveKeys) {
    const std::string blank = std::string(20, ' ');
    const MoveCase cases[] = {
        {"LEFT after a strike goes to its first ball", "N{RET}{RET}{RET}*{LEFT}72" + kNineMisses + "{RET}", "2026,12,20",
         misses_after({{7, 2, 0}}), blank},
        {"LEFT after an open frame goes to its second ball", "N{RET}{RET}{RET}72{LEFT}-" + kNineMisses + "{RET}",
         "2026,12,20", misses_after({{7, 0, 0}}), blank},
        {"LEFT after a spare goes to its second ball", "N{RET}{RET}{RET}7/{LEFT}1" + kNineMisses + "{RET}",
         "2026,12,20", misses_after({{7, 1, 0}}), blank},
        {"LEFT on frame 1 goes back to the day", "N{RET}{RET}{RET}{LEFT}05{RET}" + kNineMisses + "9-{RET}",
         "2026,12,5", misses_after({}), blank},
        {"SHIFT+LEFT on the day goes to the month", "N{RET}{RET}{S-LEFT}03{RET}{RET}" + kNineMisses + "9-{RET}",
         "2026,3,20", misses_after({}), blank},
        {"SHIFT+LEFT on the year stays there", "N{S-LEFT}1999{S-RIGHT}{S-RIGHT}{RET}" + kNineMisses + "9-{RET}",
         "1999,12,20", misses_after({}), blank},
        {"a digit typed over the month and the day replaces them", "N{RET}1{RET}3{RET}" + kNineMisses + "9-{RET}",
         "2026,1,3", misses_after({}), blank},
        {"a day beyond the month is refused", "N{RET}02{RET}30{RET}{SPC}28{RET}" + kNineMisses + "9-{RET}",
         "2026,2,28", misses_after({}), blank},
        {"a year out of range is refused", "N1974{RET}{SPC}2050{RET}{RET}{RET}" + kNineMisses + "9-{RET}",
         "2050,12,20", misses_after({}), blank},
        {"SHIFT+LEFT in the comment goes to frame 10", "N{RET}{RET}{RET}" + kNineMisses + "81{S-LEFT}**5good{RET}",
         "2026,12,20", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {5, 0, 0}}), "good" + std::string(16, ' ')},
        {"LEFT on the third ball goes to the second", "N{RET}{RET}{RET}" + kNineMisses + "**{LEFT}3{RET}{RET}",
         "2026,12,20", nine_misses_then({{10, 0, 0}, {3, 0, 0}}), blank},
        {"LEFT on the fill ball goes to frame 10's first ball", "N{RET}{RET}{RET}" + kNineMisses + "8/{LEFT}72{RET}",
         "2026,12,20", nine_misses_then({{7, 2, 0}}), blank},
    };
    for (const MoveCase& c : cases) {
        // With no game in the table the new one starts from 2026-12-20, so the date parts a script
        // leaves alone keep those values.
        EXPECT_EQ(session("", c.keys), 3) << c.what;
        EXPECT_EQ(game_file(), game_line(c.date, c.frames, c.comment)) << c.what << ": " << c.keys;
    }
}

// ESC anywhere leaves the game and its file as they were and shows "abort".
TEST_F(GameEditor, EscapeRestoresTheGame) {
    // In all but the first case something has been typed over before ESC, so there is an old value
    // to bring back.
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"at the year", "C{ESC}"},
        {"at the day after a new year", "C2001{RET}{RET}{ESC}"},
        {"at a first ball", "C{RET}{RET}{RET}*****{ESC}"},
        {"at a second ball", "C{RET}{RET}{RET}{S-6}{ESC}"},
        {"at a tenth-frame extra ball", "C{RET}{RET}{RET}" + kNineMisses + "**{ESC}"},
        {"in the comment", "C2001{RET}{RET}{RET}" + kNineMisses + "8/7changed{ESC}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session(kTwoGames, c.keys), 3) << c.what;
        EXPECT_EQ(game_file(), kTwoGames) << c.what;
        EXPECT_EQ(row(23), "abort" + std::string(75, ' ')) << c.what;
        EXPECT_EQ(game_count(), 2) << c.what;
        // An untouched file does not prove the edit was undone in memory, so the screen and the
        // table are checked too. A game takes two rows from row 2 on, which puts the second game
        // on rows 4 and 5.
        EXPECT_EQ(text_snapshot_row(4).substr(3, 4), "1996") << c.what;
        EXPECT_EQ(screen_text(7, 4, 6), " ９ －") << c.what;
        // The tenth-frame case had put a strike here and the comment case an 8.
        EXPECT_EQ(first_ball(1, 10), 9) << c.what;
    }
}

TEST_F(GameEditor, ChangeKeepsTheOtherGamesAndSaysDone) {
    // The nine passed frames make 81; the spare and its 7 add 17, hence the 98 checked below. The
    // last RETURN takes the comment over unchanged.
    EXPECT_EQ(session(kTwoGames, "C{RET}{RET}{RET}" + kPassNine + "8/7{RET}"), 3);
    const std::string first = kTwoGames.substr(0, kTwoGames.find('\n') + 1);
    EXPECT_EQ(game_file(), first + game_line("1996,1,2", nine_misses_then({{8, 2, 0}, {7, 0, 0}}),
                                             "game 1" + std::string(14, ' ')));
    // The full 80 columns are compared, so remains of a longer prompt would fail.
    EXPECT_EQ(row(23), "done" + std::string(76, ' '));
    EXPECT_EQ(screen_text(64, 5, 3), " 98");
}

// A tenth frame of strike, 5, 3 changed into 7, 2: entry 11 becomes 0, 0 and
// the final score is the ninth frame's plus 9.
TEST_F(GameEditor, TenthFrameChangedFromStrikeToOpen) {
    // The comment is given unpadded, 10 characters long; saving brings it to 20, as the expected
    // line below shows.
    const std::string game = game_line("1996,1,1", nine_misses_then({{10, 0, 0}, {5, 3, 0}, {0, 0, 0}}), "strike 5 3");
    EXPECT_EQ(session(game, "C{RET}{RET}{RET}" + kPassNine + "72{RET}"), 3);
    EXPECT_EQ(game_file(), game_line("1996,1,1", nine_misses_then({{7, 2, 0}}), "strike 5 3" + std::string(10, ' ')));
    EXPECT_EQ(frame_score(0, 9), 81);
    EXPECT_EQ(frame_score(0, 10), 90);
    // Three cells of three columns each; the last must be blank, with nothing left of the old
    // third ball.
    EXPECT_EQ(screen_text(61, 2, 9), " ７ ２   ");
}

// Closing the tenth frame clears the extra balls its new form does not use.
TEST_F(GameEditor, ClosingTheTenthFrameClearsUnusedBalls) {
    // Entries 10, 11 and 12 all start as 10, so a ball that is not cleared shows up in the file. A
    // spare keeps its fill ball in entry 11; a strike followed by an open pair keeps both balls
    // there; only a second strike moves the last ball to entry 12.
    const std::vector<BallMarks> three_strikes = nine_misses_then({{10, 0, 0}, {10, 0, 0}, {10, 0, 0}});
    const struct {
        const char* what;
        std::string tenth;
        std::vector<BallMarks> frames;
    } cases[] = {
        {"into a spare", "8/4", nine_misses_then({{8, 2, 0}, {4, 0, 0}})},
        {"into strike and two balls", "*{S-7}2", nine_misses_then({{10, 0, 0}, {7, 2, 1}})},
        {"into two strikes and a ball", "**{S-5}", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {5, 0, 1}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session(game_line("1996,1,1", three_strikes), "C{RET}{RET}{RET}" + kPassNine + c.tenth + "{RET}"), 3)
            << c.what;
        EXPECT_EQ(game_file(), game_line("1996,1,1", c.frames)) << c.what;
    }
}

// The scripts stop in the middle of the edit, so the prompt and cursor of that step are still
// there to check.
TEST_F(GameEditor, PromptsOnTheMessageLine) {
    const struct {
        std::string keys;
        std::string message;
        int cursor_col, cursor_row;
    } cases[] = {
        {"C", "Input Data:", 3, 4},
        {"C{RET}", "Input Data:", 3, 5},
        {"C{RET}{RET}{RET}", "if split, push with SHIFT key or input '='.", 8, 4},
        {"C{RET}{RET}{RET}" + kPassNine + "{RET}{RET}", "Input Comment (20) :game 1", 20, 23},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session(kTwoGames, c.keys), 3) << c.keys;
        EXPECT_EQ(row(23).substr(0, c.message.size()), c.message) << c.keys;
        // In the comment case the prompt "Input Comment (20) :" is 20 characters long, so column
        // 20 is the first character of the old comment.
        EXPECT_EQ(text_screen.cursor.col, c.cursor_col) << c.keys;
        EXPECT_EQ(text_screen.cursor.row, c.cursor_row) << c.keys;
    }
}

TEST_F(GameEditor, PerfectGameScoreSheet) {
    // A strike takes one key, and after the twelfth the editor goes to the comment by itself, so
    // the letters need no RETURN before them.
    EXPECT_EQ(session("", kNewGame + "************perfect{RET}"), 3);
    EXPECT_EQ(game_file(), game_line("2026,12,20", std::vector<BallMarks>(12, BallMarks{10, 0, 0}),
                                     "perfect" + std::string(13, ' ')));
    EXPECT_EQ(home().read("P1.prn"), read_test_data("entry/perfect.prn"));
    EXPECT_EQ(screen_text(61, 2, 9), " Ｘ Ｘ Ｘ");
    EXPECT_EQ(screen_text(64, 3, 6), "300300");
}

}  // namespace

namespace {

// A comment typed with the WAVE DASH and the YEN SIGN of an input method is
// stored as the Shift-JIS codes of those characters (0x8160, 0x5C).
TEST_F(GameEditor, CommentInOtherUnicodeForms) {
    EXPECT_EQ(session("", kNewGame + kNineMisses + "9-" + "5〜¥10{RET}"), 3);
    // The padding counts bytes: the five characters take 6, as the wave dash needs two, which
    // leaves 14 blanks.
    EXPECT_EQ(game_file(), game_line("2026,12,20", std::vector<BallMarks>(10, BallMarks{9, 0, 0}),
                                     "5\x81\x60\\10" + std::string(14, ' ')));
}

}  // namespace

namespace {

// Changing a game and stepping over every ball with RETURN, or with RIGHT,
// to the comment changes nothing in it: the split flags stay as they were.
TEST_F(GameEditor, SteppingThroughAGameKeepsItsSplits) {
    // Flagged and unflagged frames are mixed, among open frames, spares and the fill ball, so a
    // flag lost and a flag gained would both show.
    const std::string game =
        game_line("1996,5,4", {{7, 2, 1}, {10, 0, 0}, {8, 1, 1}, {6, 4, 1}, {9, 0, 0}, {4, 5, 1}, {5, 5, 1}, {0, 0, 0},
                               {9, 1, 0}, {8, 2, 1}, {5, 0, 1}},
                  "splits" + std::string(14, ' '));
    // Frame 1 two balls, the strike of frame 2 one, frames 3 to 10 two each, the fill ball one.
    std::string by_return, by_right;
    for (int ball = 0; ball < 2 + 1 + 16 + 1; ++ball) {
        by_return += "{RET}";
        by_right += "{RIGHT}";
    }
    for (const std::string& balls : {by_return, by_right}) {
        // Three RETURNs pass the date, the 20 steps pass the balls and the last one takes the
        // comment. The count must match the balls exactly, or the last RETURN would land
        // elsewhere.
        EXPECT_EQ(session(game, "{F4}{RET}{RET}{RET}" + balls + "{RET}"), 3) << balls;
        EXPECT_EQ(row(23).substr(0, 4), "done") << balls;
        EXPECT_EQ(game_file(), game) << balls;
    }
}

}  // namespace
