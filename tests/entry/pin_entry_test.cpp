#include <gtest/gtest.h>

#include <filesystem>

#include "entry_fixture.h"
#include "messages/messages.h"
#include "pins/leaves.h"
#include "platform/machine/console.h"
#include "platform/terminal/term_input.h"
#include "state/own_settings.h"

namespace {

const std::string kAllStanding = "1-2-3-4-5-6-7-8-9-10";

std::string rets(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "{RET}";
    return out;
}

// The deck's texts in English (the machine's Japanese is the tests' default).
class PinEntry : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        own_settings.pins_for_run = true;
        set_language(Language::English);
    }
    void TearDown() override {
        set_language(Language::Japanese);
        own_settings = OwnSettings{};
        EntryFixture::TearDown();
    }
    int pins_session(const std::string& games, const std::string& script) {
        std::filesystem::remove(home() / "P1.kwz.leaves");
        return session(games, script);
    }
    std::string leaves_file() { return home().read("P1.kwz.leaves"); }
    // The leaves file of one game dated 2026-12-20 with the given fields.
    static std::string leaves_text(const std::string& fields) {
        return "KEGWISE LEAVES 1\r\n2026-12-20 " + fields + "\r\n";
    }
};

}  // namespace

// A whole game typed on the deck: every way of taking a ball, a refused
// count, and the files it leaves.
TEST_F(PinEntry, WholeGameTyped) {
    const std::string keys = kNewGame +
                             "70{RET}7{RET}"     // 7-10, the 10 made
                             "*"                 // strike
                             "360{RET}/"         // 3-6-10, spare
                             "G-"                // gutter, miss
                             "{S-4}=5{RET}{RET}" // counts refused; the 5 pin, spare by RETURN
                             "{RET}"             // strike by RETURN
                             "2458{RET}4{RET}"   // 2-4-5-8, the 4 left
                             "x"                 // strike
                             "56{RET}-"          // 5-6, missed
                             "**9{RET}"          // the tenth: two strikes and the 9 pin
                             "{RET}";            // the comment
    EXPECT_EQ(pins_session("", keys), 3);
    EXPECT_EQ(game_file(), game_line("2026,12,20", {{8, 1, 1}, {10, 0, 0}, {7, 3, 0}, {0, 0, 0}, {9, 1, 0}, {10, 0, 0},
                                                     {6, 3, 0}, {10, 0, 0}, {8, 0, 1}, {10, 0, 0}, {10, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(leaves_file(), leaves_text("7-10 7 * . 3-6-10 * " + kAllStanding + " " + kAllStanding +
                                         " 5 * * . 2-4-5-8 4 * . 5-6 5-6 * . * . 9 ."));
    bool refused = false;
    for (const std::string& m : message_rows()) refused |= m.rfind("pins: mark the pins left standing", 0) == 0;
    EXPECT_TRUE(refused);
}

// The deck at a second ball: the pins the first ball left by their numbers,
// those marked reversed, the pins down as dots; the count follows the marks.
TEST_F(PinEntry, DeckShowsThePinsStanding) {
    EXPECT_EQ(pins_session("", kNewGame + "470{RET}7"), 3);
    EXPECT_EQ(screen_text(39, 15, 14), " 7  \xE3\x83\xBB  \xE3\x83\xBB  10");  // ・ for the pins down
    EXPECT_EQ(screen_text(41, 17, 10), " 4  \xE3\x83\xBB  \xE3\x83\xBB");
    EXPECT_EQ(screen_text(45, 21, 2), "\xE3\x83\xBB");
    EXPECT_EQ(text_screen.cell[15][40].attr, settings.clr_highlight) << "the 7 marked standing";
    EXPECT_EQ(text_screen.cell[15][52].attr, settings.clr_fg) << "the 10 not marked";
    EXPECT_EQ(screen_text(57, 15, 15), "Frame 1  ball 2");
    EXPECT_EQ(first_ball(0, 1), 7);
    EXPECT_EQ(split_flag(0, 1), 1);
}

// A game with leaves is changed on the deck starting from its leaves; a game
// without them keeps the count prompts; with pin entry off, a changed count
// loses the game its leaves.
TEST_F(PinEntry, ChangeShowsTheLeaves) {
    // Frames 3..10 gutters and misses: "G-" each.
    std::string rest;
    for (int f = 3; f <= 10; ++f) rest += "G-";
    EXPECT_EQ(pins_session("", kNewGame + "70{RET}7{RET}9{RET}-" + rest + "{RET}"), 3);
    const std::string games = game_file(), leaves = leaves_file();
    ASSERT_NE(leaves.find("7-10 7 9 9"), std::string::npos) << leaves;
    // Through the change with RETURN everywhere: nothing changes.
    home().write("P1.kwz.leaves", leaves);
    EXPECT_EQ(session(games, "C{RET}{RET}{RET}" + rets(20) + "{RET}"), 3);
    EXPECT_EQ(game_file(), games);
    EXPECT_EQ(leaves_file(), leaves);
    // The 7 made in frame 1: a spare now, and its leave says so.
    home().write("P1.kwz.leaves", leaves);
    EXPECT_EQ(session(games, "C{RET}{RET}{RET}{RET}7{RET}"), 3);
    EXPECT_EQ(second_ball(game_count() - 1, 1), 2);
    EXPECT_EQ(ball_leave(game_count() - 1, {1, 1}), kNoPins);
    // Pin entry off: a count changed by the count prompts drops the leaves.
    own_settings.pins_for_run = false;
    home().write("P1.kwz.leaves", leaves);
    EXPECT_EQ(session(games, "C{RET}{RET}{RET}{RET}/" + rets(18) + "{RET}"), 3);
    EXPECT_EQ(leaves_file(), "KEGWISE LEAVES 1\r\n");
}

// From a US terminal keyboard, whose '*' is SHIFT with the 8 key: the strike
// is taken, while SHIFT with the 4 key ('$') is a count and refused.
TEST_F(PinEntry, UsKeyboardStrikeIsNoCount) {
    reset_machine();
    std::filesystem::remove(home() / "P1.kwz");
    std::filesystem::remove(home() / "P1.kwz.leaves");
    configure(0);
    std::string bytes = "N\r\r\r*$70\r-";
    for (int f = 3; f <= 10; ++f) bytes += "G-";
    bytes += "\r";
    for (const TermKeyEvent& e : decode_term_input(bytes, TermKeyTable{}, KeyboardLayout::Us, true)) {
        if (e.is_key) console_push_key(e.key, e.mods);
        else console_push_byte(e.byte, e.mods, e.key_number);
    }
    EXPECT_EQ(run("P1", ""), 3);
    std::vector<BallMarks> frames{{10, 0, 0}, {8, 0, 1}};
    frames.insert(frames.end(), 8, BallMarks{0, 0, 0});
    EXPECT_EQ(game_file(), game_line("2026,12,20", frames));
}

// Under the machine's Japanese the deck speaks Japanese: the ball's name,
// the keys and the messages, each within the deck's 23 cells.
TEST_F(PinEntry, DeckInJapanese) {
    set_language(Language::Japanese);
    EXPECT_EQ(pins_session("", kNewGame + "470{RET}7"), 3);
    EXPECT_EQ(screen_text(57, 15, 23), "第1フレーム 2投目      ");
    EXPECT_EQ(screen_text(57, 17, 23), "1-9, 0  ピン           ");
    EXPECT_EQ(screen_text(57, 18, 23), "RETURN  投球を確定     ");
    EXPECT_EQ(screen_text(57, 19, 23), "/       スペア         ");
    EXPECT_EQ(screen_text(57, 20, 23), "-       ミス           ");
    EXPECT_EQ(screen_text(57, 21, 23), " 7 は残ったピン        ");
    EXPECT_EQ(row(23).rfind("残ったピン: 1-9, 0 (10番ピン)、RETURN で投球を確定", 0), 0u) << row(23);
}
