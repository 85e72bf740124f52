/*
 * Plays scripted keys against the program, mostly with no KWZ.cfg in its home, then compares the
 * screen, the status and the files left behind. A run whose keys are used up while the program
 * waits for another gives 3, so the screen can be read as it stood at that wait. The path goes
 * from the welcome box through the configuration screen to the player screen, and leaving the
 * configuration screen with {ESC} is what writes KWZ.cfg. Later starts read that file, or stop on
 * a bad one.
 */
#include "../app/game_screen_fixture.h"
#include "state/settings.h"
#include "tui/fkeys.h"

namespace {

class FirstRunFixture : public GameScreenFixture {
protected:
    // Only trailing blanks go, so the leading blank of a welcome line still counts; a row of
    // nothing but blanks becomes empty.
    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST_F(FirstRunFixture, WelcomeBox) {
    EXPECT_EQ(run(nullptr, ""), 3);
    const std::pair<int, const char*> lines[] = {
        {5, "ＫＷＺをご利用頂き、まことにありがとうございますm(__)m。"},
        {7, "実際のスコア入力を始める前に、次の画面でデータファイルを置く"},
        {8, " KWZ ディレクトリーを指定してください。"},
        {9, "デフォルトでは、KWZ.EXE のあるディレクトリーになっています。"},
    };
    for (auto [row, text] : lines) EXPECT_EQ(trimmed(screen_text(10, row, 70)), text) << row;
    EXPECT_EQ(trimmed(screen_text(40, 14, 40)), "何かキーを押してください。");
    EXPECT_EQ(attr(10, 5), 1);
    EXPECT_FALSE(std::filesystem::exists(home() / "KWZ.cfg"));
}

TEST_F(FirstRunFixture, DataDirectoryChosen) {
    std::filesystem::create_directory(home() / "bowl");
    struct Case {
        const char* keys;     // after the key that ends the welcome
        const char* message;  // the message line at the last wait
        const char* written;  // DATADIR in the file, nullptr while none is written
    };
    const Case cases[] = {
        {"", "You must set DATADIR", nullptr},
        {"{DOWN}{DOWN}", "You must set DATADIR", nullptr},
        {"{RET}", "Input Full-path", nullptr},
        {"{RET}{DEL}{DEL}{DEL}\\BOWL{RET}", "Input Full-path", nullptr},
        {"{RET}{DEL}{DEL}{DEL}C:{RET}", "Input Full-path", nullptr},
        {"{RET}{DEL}{DEL}{DEL}\\BOWL{RET}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}c:\\bowl{RET}{ESC}", "", "c:\\bowl\\"},
        {"{RET}{DEL}{DEL}{DEL}c:\\bowl{RET}", "", nullptr},
        {"{ESC}", "", "C:\\"},  // the player screen's rebuild of the missing roster clears the line
        // A directory that does not exist is asked about: made on yes, else edited again.
        {"{RET}{DEL}{DEL}{DEL}c:\\new\\bowl{RET}", "Make directory c:\\new\\bowl\\   YES  NO", nullptr},
        {"{RET}{DEL}{DEL}{DEL}c:\\new\\bowl{RET}n", "Not made : c:\\new\\bowl\\", nullptr},
        {"{RET}{DEL}{DEL}{DEL}c:\\new\\bowl{RET}y{ESC}", "", "c:\\new\\bowl\\"},
    };
    for (const Case& c : cases) {
        reset_machine();
        std::filesystem::remove(home() / "KWZ.cfg");
        EXPECT_EQ(run(nullptr, std::string("{SPC}") + c.keys), 3) << c.keys;
        EXPECT_EQ(trimmed(row(23)), c.message) << c.keys;
        if (!c.written) {
            EXPECT_FALSE(std::filesystem::exists(home() / "KWZ.cfg")) << c.keys;
            continue;
        }
        // The whole text is compared, so the order of the keys counts too.
        EXPECT_EQ(home().read("KWZ.cfg"), std::string("DATADIR\t") + c.written +
                                              "\r\nCLR_TITLE\t9\r\nCLR_FUNCTION\t6\r\nCLR_FG\t1\r\nCLR_BG\t15\r\n"
                                              "CLR_EVERY_AVE\t65\r\nCLR_TOTAL_AVE\t33\r\nGRAPH\t1\r\nPLAYER\t\r\n")
            << c.keys;
    }
    EXPECT_TRUE(std::filesystem::exists(home() / "bowl" / "player.dat")) << "the roster is in the new directory";
    EXPECT_TRUE(std::filesystem::exists(home() / "new" / "bowl" / "player.dat")) << "made with its parent";
}

// The screen after the first run (here the player screen, no player being
// named) is drawn on a cleared work area: the configuration screen's panels
// do not stay beside it.
TEST_F(FirstRunFixture, TheNextScreenIsDrawnOnAClearedWorkArea) {
    EXPECT_EQ(run(nullptr, "{SPC}{ESC}"), 3);
    EXPECT_EQ(trimmed(row(1)), "  No.  Player  Games AveHigh Date");
    for (int r = 2; r < 23; ++r) EXPECT_EQ(trimmed(screen_text(40, r, 40)), "") << "row " << r;
    // Text reads cannot show leftover graphics, so a pixel is sampled for each panel; with 16-line
    // rows, 16 * 12 + 8 = 200 is the middle of row 12.
    EXPECT_EQ(pixel(8 * 45, 16 * 12 + 8), settings.clr_bg) << "where the TEXT panel's samples were";
    EXPECT_EQ(pixel(8 * 55, 16 * 12 + 8), settings.clr_bg) << "where the GRAPH panel's samples were";
}

TEST_F(FirstRunFixture, NextRunReadsTheFile) {
    EXPECT_EQ(run(nullptr, "{SPC}{ESC}{F5}smith{RET}{RET}"), 3);
    EXPECT_NE(home().read("KWZ.cfg").find("PLAYER\tSMITH\r\n"), std::string::npos);
    // The home's files outlive the reset, so the second run finds the KWZ.cfg just written and
    // needs no {SPC}.
    reset_machine();
    EXPECT_EQ(run(nullptr, ""), 3);
    EXPECT_EQ(trimmed(current_fkeys().label[0]), "1 Player") << "straight to the game screen";
}

}  // namespace

namespace {

TEST_F(FirstRunFixture, BadFileWaitsForAKeyWithTheScreenUp) {
    home().write("KWZ.cfg", "NO TAB\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(nullptr, ""), 3) << "the report stays until a key is pressed";
    EXPECT_EQ(run(nullptr, "{SPC}"), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Remove Config File and Retry"), std::string::npos);
    EXPECT_EQ(home().read("KWZ.cfg"), "NO TAB\r\n");
}

}  // namespace
