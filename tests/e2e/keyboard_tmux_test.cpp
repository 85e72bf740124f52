// Whole games typed in a real terminal as a person types them on a US and on
// a JIS keyboard: tmux sends the characters those keyboards give (SHIFT+7 is
// '&' on US, "'" on JIS), and the game file must hold the balls the keys
// stand for, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

// A Kegwise home of its own with the data directory C:\ and no games yet.
struct TypingHome : TempDir {
    TypingHome() : TempDir("kegwise-e2e-keys") { write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n"); }

    std::string command(const std::string& keyboard) const {
        return "env KEGWISE_HOME=" + dir.string() + " " KEGWISE_BINARY " --keyboard " + keyboard +
               " --clock '2026-12-20 10:00:00' P1";
    }
};

struct TypedGame {
    const char* keyboard;
    std::vector<std::string> balls;    // tmux key names, from frame 1's first ball to the comment's RETURN
    const char* shown;                 // on the screen after frame 1
    const char* fixture;               // the game file expected
};

void type_game(const TypedGame& g) {
    SCOPED_TRACE(std::string("--keyboard ") + g.keyboard);
    TypingHome home;
    TmuxPane pane(home.command(g.keyboard));
    ASSERT_TRUE(pane.wait_for("Split : 0.00")) << pane.capture();
    pane.keys({"N", "Enter", "Enter", "Enter"});
    ASSERT_TRUE(pane.wait_for("if split")) << pane.capture();
    pane.keys({g.balls[0], g.balls[1]});
    EXPECT_TRUE(pane.wait_for(g.shown)) << pane.capture();
    pane.keys(std::vector<std::string>(g.balls.begin() + 2, g.balls.end()));
    ASSERT_TRUE(pane.wait_for("4 Change")) << pane.capture();  // the editor closed, the game saved
    pane.keys({"Q"});
    ASSERT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
    EXPECT_EQ(read_file(home.dir / "P1.kwz"), read_file(std::string(KEGWISE_TEST_DATA) + "/e2e/" + g.fixture));
}

}  // namespace

// US: '&' and '^' are SHIFT+7 and SHIFT+6, splits of 7 and 6; SHIFT+8 types
// '*', the strike, so the split of 8 is '=' 8; G and X, x are a gutter and strikes.
TEST(KeyboardTmux, WholeGameOnTheUsLayout) {
    SKIP_WITHOUT_TMUX();
    type_game({"us",
               {"&", "2", "^", "3", "G", "-", "x", "$", "/", "%", "4", "*", "=", "8", "1", "9", "/", "X", "x", "7",
                "U", "S", "Space", "&", "Space", "〜", "¥", "Enter"},
               "⑦",
               "typed_us.kwz"});
}

// US: '-' of the main keyboard is a gutter as the first ball, a miss as the second.
TEST(KeyboardTmux, MinusIsAGutterOnTheUsLayout) {
    SKIP_WITHOUT_TMUX();
    std::vector<std::string> balls{"-", "9", "-", "/"};
    for (int frame = 3; frame <= 10; ++frame) balls.insert(balls.end(), {"9", "-"});
    balls.insert(balls.end(), {"U", "S", "Enter"});
    type_game({"us", balls, "Ｇ ９", "typed_us_gutters.kwz"});
}

// JIS: "'" is SHIFT+7, '&' SHIFT+6 and '(' SHIFT+8, splits of those counts.
TEST(KeyboardTmux, WholeGameOnTheJisLayout) {
    SKIP_WITHOUT_TMUX();
    type_game({"jis",
               {"'", "2", "&", "3", "G", "-", "x", "$", "/", "%", "4", "(", "1", "*", "9", "/", "X", "x", "7",
                "J", "I", "S", "Space", "'", "Space", "&", "Space", "〜", "¥", "Enter"},
               "⑦",
               "typed_jis.kwz"});
}
