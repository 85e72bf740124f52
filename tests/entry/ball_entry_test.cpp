/*
 * Types bowling games ball by ball and checks what is saved or shown. A case pairs the typed keys
 * with the expected frames; its game file must equal the single line that game_line builds from
 * those frames. Most cases go through session as a key script, while expect_typed_games sends raw
 * terminal bytes through the decoder into the console queue, so that the keyboard layout matters.
 * Refused digits, corrected balls and the input help are tested on the same path, and a few
 * sessions stop in mid-game to read the screen and cursor.
 */
#include "entry_fixture.h"

#include "platform/machine/console.h"
#include "platform/terminal/term_input.h"
#include "state/settings.h"

namespace {

// Misses of 9 typed in frames 3 to 10, after the two frames a case is about.
const std::string kFramesThreeToTen = "9-9-9-9-9-9-9-9-";

// Frames 1 and 2 as given, then the misses of kFramesThreeToTen.
std::vector<BallMarks> with(BallMarks first, BallMarks second) {
    // Two given frames and eight misses make ten. A case that puts a strike in these two needs no
    // fill ball, since the tenth frame is always 9 and a miss.
    std::vector<BallMarks> f{first, second};
    f.insert(f.end(), 8, BallMarks{9, 0, 0});
    return f;
}

struct GameCase {
    const char* what;
    std::string balls;  // the keys from frame 1's first ball to the comment
    // Each entry is first ball, second ball and split flag, so {7, 2, 1} is 7 as a split, then 2.
    // Fill balls follow the tenth frame as entries of their own: a perfect game has twelve.
    std::vector<BallMarks> frames;
};

class BallEntry : public EntryFixture {
protected:
    // The closing RETURN leaves the comment empty, so the saved line depends on the balls alone.
    void expect_games(const std::vector<GameCase>& cases) {
        for (const GameCase& c : cases) {
            EXPECT_EQ(session("", kNewGame + c.balls + "{RET}"), 3) << c.what;
            EXPECT_EQ(game_file(), game_line("2026,12,20", c.frames)) << c.what << ": " << c.balls;
        }
    }

    // A new game whose balls and comment come from a terminal keyboard of
    // `layout` through the terminal's decoder, as the bytes it sends.
    void expect_typed_games(KeyboardLayout layout, const std::vector<GameCase>& cases) {
        for (const GameCase& c : cases) {
            // The keys are queued before the program runs, so the reset has to come before they
            // are pushed. The earlier case's file must go too, because the whole file is compared
            // with one game line.
            reset_machine();
            std::filesystem::remove(home() / "P1.kwz");
            configure(0);
            std::string bytes = "N\r\r\r" + c.balls + "\r";
            // A character alone does not tell the key: '(' is SHIFT+9 on the US layout and SHIFT+8
            // on the JIS one. Bytes are therefore pushed with their modifiers and key number.
            for (const TermKeyEvent& e : decode_term_input(bytes, TermKeyTable{}, layout, true)) {
                if (e.is_key) console_push_key(e.key, e.mods);
                else console_push_byte(e.byte, e.mods, e.key_number);
            }
            // The script is empty because the keys are already waiting in the console queue.
            EXPECT_EQ(run("P1", ""), 3) << c.what;
            EXPECT_EQ(game_file(), game_line("2026,12,20", c.frames)) << c.what << ": " << c.balls;
        }
    }
};

// A spare is stored as the pins that fell, so 9/ and 91 both give {9, 1, 0}. The keys g, 0 and '-'
// all store 0, and '/' after a gutter ball stores 10.
TEST_F(BallEntry, WholeGames) {
    const std::vector<BallMarks> twelve_strikes(12, BallMarks{10, 0, 0});
    expect_games({
        {"a perfect game", "************", twelve_strikes},
        {"all spares with a fill ball", "9/8/7/6/5/4/3/2/1/g/5",
         {{9, 1, 0}, {8, 2, 0}, {7, 3, 0}, {6, 4, 0}, {5, 5, 0}, {4, 6, 0}, {3, 7, 0}, {2, 8, 0}, {1, 9, 0}, {0, 10, 0}, {5, 0, 0}}},
        {"spares by digits", "199182736455463728191",
         {{1, 9, 0}, {9, 1, 0}, {8, 2, 0}, {7, 3, 0}, {6, 4, 0}, {5, 5, 0}, {4, 6, 0}, {3, 7, 0}, {2, 8, 0}, {1, 9, 0}, {1, 0, 0}}},
        // The capital G is typed with SHIFT, {BYTE:47} is G typed under CAPS without SHIFT: both gutters.
        {"misses and gutter balls", "g-0-9-g/g0G9{BYTE:47}-9-9-9-",
         {{0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {0, 10, 0}, {0, 0, 0}, {0, 9, 0}, {0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
    });
}

TEST_F(BallEntry, Splits) {
    const std::string rest = kFramesThreeToTen;
    // '=' toggles the split mark before the count is typed, so == leaves it off. Keys that cannot
    // split, such as SHIFT+3, are ignored altogether: in {S-3}{S-9})3- the first ball is the plain
    // 3. Going back with LEFT and typing a plain count drops the mark, but moving past the ball or
    // passing it with RETURN keeps it.
    expect_games({
        {"SHIFT with keypad digits", "{S-7}2{S-8}1" + rest, with({7, 2, 1}, {8, 1, 1})},
        {"SHIFT+4 and SHIFT+8 of the main keyboard", "$5(1" + rest, with({4, 5, 1}, {8, 1, 1})},
        {"'=' and the count", "=61=4/" + rest, with({6, 1, 1}, {4, 6, 1})},
        {"'=' twice clears the split", "==53=={S-6}-" + rest, with({5, 3, 0}, {6, 0, 1})},
        {"'=' then RETURN stores nothing", "={RET}5={RET}/" + rest, with({0, 5, 0}, {0, 10, 0})},
        {"SHIFT with a count that cannot split", "{S-3}{S-9})3-9-" + rest, with({3, 0, 0}, {9, 0, 0})},
        {"a plain digit clears the split", "{S-7}{LEFT}72{S-6}{LEFT}*" + rest.substr(2) + "9-",
         with({7, 2, 0}, {10, 0, 0})},
        {"a navigation key keeps it, with SHIFT or without", "{S-7}{LEFT}{RIGHT}2{S-6}{LEFT}{S-RIGHT}3" + rest,
         with({7, 2, 1}, {6, 3, 1})},
        {"'=' then a navigation key keeps it", "{S-7}{LEFT}={RIGHT}2=5{LEFT}={RET}3" + rest,
         with({7, 2, 1}, {5, 3, 1})},
        {"a split fill ball", "9-9-9-9-9-9-9-9-9-9/{S-5}", nine_misses_then({{9, 1, 0}, {5, 0, 1}})},
    });
}

// SHIFT with the main keyboard's keys 4..8 marks a split of that key's count
// whatever character the layout gives; a character with a meaning of its own
// keeps it (US SHIFT+8 is '*', a strike).
TEST_F(BallEntry, SplitsTypedOnTheDigitRowOfEachLayout) {
    const std::string rest = kFramesThreeToTen;
    // On this layout '(' and the quote are ignored, and SHIFT+8 gives a strike, so a split of 8
    // needs '=' first.
    expect_typed_games(KeyboardLayout::Us, {
        {"US SHIFT+4 and SHIFT+5", "$5%/" + rest, with({4, 5, 1}, {5, 5, 1})},
        {"US SHIFT+6 and SHIFT+7", "^3&2" + rest, with({6, 3, 1}, {7, 2, 1})},
        {"US SHIFT+8 is the strike, = 8 the split", "*=81" + rest, with({10, 0, 0}, {8, 1, 1})},
        {"US SHIFT+9, SHIFT+0, SHIFT+3 are no split keys", "(#)3-9-" + rest, with({3, 0, 0}, {9, 0, 0})},
        {"the ten-key with SHIFT (application keypad)", "\x1bO2w2\x1bO2x1" + rest, with({7, 2, 1}, {8, 1, 1})},
        {"G and X with SHIFT or Caps Lock", "G-X" + rest, with({0, 0, 0}, {10, 0, 0})},
        {"the quote key (beside RETURN) types no 7", "'\"34x" + rest, with({3, 4, 0}, {10, 0, 0})},
    });
    // The same characters now count: the quote is SHIFT+7 and '(' is SHIFT+8, both splits. The
    // kitty report names key 55, the digit 7, with 39, the quote, as its shifted character.
    expect_typed_games(KeyboardLayout::Jis, {
        {"JIS SHIFT+4 and SHIFT+5", "$5%/" + rest, with({4, 5, 1}, {5, 5, 1})},
        {"JIS SHIFT+6, SHIFT+7 and SHIFT+8", "&3'2" + rest, with({6, 3, 1}, {7, 2, 1})},
        {"JIS SHIFT+8, then SHIFT+9 is no split key", "(1)9-" + rest, with({8, 1, 1}, {9, 0, 0})},
        {"the kitty report of SHIFT+7", "\x1b[55:39;2;39u2x" + rest, with({7, 2, 1}, {10, 0, 0})},
    });
}

// In the last case -9 fills frame 1, the split 7 is overtyped by '-' and loses its mark, and -/
// makes frame 3. Dropping six characters from the nine misses leaves frames 4 to 9, and -/- is the
// tenth with its fill ball.
TEST_F(BallEntry, StrikesAndGuttersHoweverTyped) {
    expect_games({
        {"x and X", "x{S-x}{BYTE:58}{S-*}{S-G}-{BYTE:47}-9-9-9-9-",
         {{10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0},
          {9, 0, 0}}},
        {"X clears a split", "{S-7}{LEFT}X" + kNineMisses,
         {{10, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
        {"x in the tenth frame", kNineMisses + "xxX", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {10, 0, 0}})},
        {"'-' as a first ball, a split cleared, a fill ball", "-9{S-7}{LEFT}---/" + kNineMisses.substr(6) + "-/-",
         {{0, 9, 0}, {0, 0, 0}, {0, 10, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {0, 10, 0},
          {0, 0, 0}}},
    });
    // '-' from the main keyboard of either layout, as the terminal sends it.
    for (KeyboardLayout layout : {KeyboardLayout::Us, KeyboardLayout::Jis}) {
        expect_typed_games(layout, {{"'-' is a gutter", "-9-/" + kFramesThreeToTen, with({0, 9, 0}, {0, 10, 0})}});
    }
}

// After a strike, two balls that are not strikes share one entry: *34 ends in {10, 0, 0}, {3, 4,
// 0}. A second strike takes its own entry, and the last ball goes into a third.
TEST_F(BallEntry, TenthFrameForms) {
    expect_games({
        {"open", kNineMisses + "81", nine_misses_then({{8, 1, 0}})},
        {"spare and fill", kNineMisses + "8/7", nine_misses_then({{8, 2, 0}, {7, 0, 0}})},
        {"spare and a strike", kNineMisses + "g/*", nine_misses_then({{0, 10, 0}, {10, 0, 0}})},
        {"strike, two balls", kNineMisses + "*34", nine_misses_then({{10, 0, 0}, {3, 4, 0}})},
        {"strike, spare", kNineMisses + "*4/", nine_misses_then({{10, 0, 0}, {4, 6, 0}})},
        {"strike, gutter, miss", kNineMisses + "*g-", nine_misses_then({{10, 0, 0}, {0, 0, 0}})},
        {"two strikes and a ball", kNineMisses + "**5", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {5, 0, 0}})},
        {"three strikes", kNineMisses + "***", nine_misses_then({{10, 0, 0}, {10, 0, 0}, {10, 0, 0}})},
    });
}

TEST_F(BallEntry, SecondBallRefusesTooManyPins) {
    // The first case refuses two digits. After 7, the 4 would make 11 and the 3 is taken; the next
    // 9 opens frame 2, where the following 9 is refused too and '-' completes the frame.
    expect_games({
        {"7 then 4 refused, 3 taken", "7439" "9-9-9-9-9-9-9-9-9-",
         {{7, 3, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
        {"strike, 4, then 7 refused, 6 taken", kNineMisses + "*476", nine_misses_then({{10, 0, 0}, {4, 6, 0}})},
        {"only a miss after a strike re-entered as ball 2", "*{LEFT}{UP}5{RET}" + kNineMisses,
         {{10, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
    });
    // The refused digit leaves the prompt on frame 1's second ball.
    EXPECT_EQ(session("", kNewGame + "74"), 3);
    // A frame is six columns wide and its digits are full-width. Frame 1 starts at column 7, with
    // its balls at columns 8 and 11.
    EXPECT_EQ(screen_text(7, 2, 6), " ７   ");
    EXPECT_EQ(text_screen.cursor.col, 11);
    EXPECT_EQ(text_screen.cursor.row, 2);
}

// A higher first ball entered again over a frame whose second ball no longer
// fits clears that ball: the frame never holds more than 10 pins.
TEST_F(BallEntry, StaleSecondBallIsCleared) {
    // Two LEFTs return from frame 2 to frame 1's first ball. With 8 over 5 the sum would be 13, so
    // the second ball becomes 0 and RETURN accepts it; 4 with 6 makes exactly 10 and stays.
    expect_games({
        {"5, 5, then 8 and RETURN", "55{LEFT}{LEFT}8{RET}" + kNineMisses,
         {{8, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
        {"3, 6, then 4 keeps 6", "36{LEFT}{LEFT}4{RET}" + kNineMisses,
         {{4, 6, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}},
        {"tenth-frame extra balls 3, 4, then 9 and RETURN", kNineMisses + "*34{S-LEFT}{RIGHT}9{RET}",
         nine_misses_then({{10, 0, 0}, {9, 0, 0}})},
    });
}

// HELP shows or hides the input help and the same ball is prompted again.
TEST_F(BallEntry, HelpTogglesTheInputHelp) {
    // Three presses, an odd number, leave the help showing, and the 7 and 2 typed between them
    // still land in frame 1.
    EXPECT_EQ(session("", kNewGame + "{HELP}7{HELP}{HELP}2"), 3);
    EXPECT_EQ(settings.panel_mode, 4);
    EXPECT_EQ(screen_text(32, 15, 6), "１投目");
    EXPECT_EQ(screen_text(7, 2, 6), " ７ ２");
    EXPECT_EQ(text_screen.cursor.col, 14) << "frame 2's first ball is prompted";
    EXPECT_EQ(session("", kNewGame + "{HELP}" + "************{RET}"), 3);
    EXPECT_EQ(game_file(), game_line("2026,12,20", std::vector<BallMarks>(12, BallMarks{10, 0, 0})));
}

TEST_F(BallEntry, MarksWhileEntering) {
    // Without the closing RETURN the session stops in mid-game, so the screen still shows the
    // entry as typed.
    EXPECT_EQ(session("", kNewGame + "35"), 3);
    EXPECT_EQ(screen_text(7, 2, 6), " ３ ５");
    EXPECT_EQ(screen_text(10, 3, 3), "  8");
    EXPECT_EQ(session("", kNewGame + "35*"), 3);
    EXPECT_EQ(screen_text(13, 2, 6), " Ｘ   ");
    EXPECT_EQ(session("", kNewGame + "{S-6}-g/="), 3);
    // A lone '=' shows its message before any count is typed; the 4 that follows replaces it with
    // the next prompt.
    EXPECT_EQ(row(23), "split" + std::string(75, ' '));
    EXPECT_EQ(session("", kNewGame + "{S-6}-g/=4"), 3);
    // Three frames of six columns: split counts are circled, a gutter first ball is Ｇ and a missed
    // second ball is －.
    EXPECT_EQ(screen_text(7, 2, 18), " ⑥ － Ｇ ／ ④   ");
    EXPECT_EQ(row(23).substr(0, 9), "if split,");
}

}  // namespace
