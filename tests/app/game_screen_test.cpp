#include "game_screen_fixture.h"

#include "state/settings.h"
#include "game/current_games.h"
#include "app/game_screen.h"
#include "view/list_cursor.h"

namespace {

// The list's first column: the game numbers shown on rows 2, 4, .. 12.
std::string shown_games() {
    std::string out;
    for (int r = 2; r < 14; r += 2) {
        // The number takes the first three cells, and stoi skips its leading blanks. A blank cell
        // is a row below the last game, so a short page gives a shorter list: "9" when game 9
        // stands alone.
        std::string cell = text_snapshot_row(r).substr(0, 3);
        if (cell != "   ") out += (out.empty() ? "" : ",") + std::to_string(std::stoi(cell));
    }
    return out;
}

}  // namespace

TEST_F(GameScreenFixture, MarksOfEveryKind) {
    configure(0);
    home().write("MARKS.kwz", read_test_data("game_screen/MARKS.kwz"));
    // The player is given in lower case while the file is MARKS.kwz, so this also needs the name
    // to be matched in any case.
    EXPECT_EQ(run("marks", "{IDLE}{ROLLDOWN}"), 3);
    EXPECT_EQ(text_snapshot(), read_test_data("game_screen/marks_top.txt"));
    // The final score in clr_every_ave, the running average in clr_total_ave.
    EXPECT_EQ(attr(64, 3), 65);
    EXPECT_EQ(attr(67, 3), 33);
    // With game 0 at the top, game g is on row 2 + 2 * g: game 0 on row 2, game 3 on row 8.
    EXPECT_EQ(attr(1, 2), settings.clr_fg) << "game 0 is not the selection";
    EXPECT_EQ(attr(1, 8), 37) << "game 3 is selected";
}

TEST_F(GameScreenFixture, LastGamesAndBadPins) {
    configure(0);
    home().write("MARKS.kwz", read_test_data("game_screen/MARKS.kwz"));
    // With no keys the run ends at the first wait, so the picture is the one the screen opens
    // with, at the end of the list.
    EXPECT_EQ(run("MARKS", ""), 3);
    EXPECT_EQ(text_snapshot(), read_test_data("game_screen/marks_end.txt"));
}

// A person's front-end: it shows the screen, then waits, and the person has
// typed nothing yet. Its first picture is the screen the program waits on.
struct FirstPictureFrontend final : Frontend {
    std::vector<std::string> pictures;
    void present() override { pictures.push_back(text_snapshot()); }
    void wait_input(int /*timeout_ms*/) override {
        // Until two pictures are in, the wait returns without a key and the program goes on to
        // draw again. Then kit_exit ends a run that would otherwise wait for ever.
        if (pictures.size() >= 2) kit_exit(3);
    }
};

// The first picture of the game screen shows the clock, in the terminal and
// the window alike; a key script's screen is the one its last key left.
TEST_F(GameScreenFixture, TheFirstPictureShowsTheClock) {
    configure(0);
    home().write("MARKS.kwz", read_test_data("game_screen/MARKS.kwz"));
    FirstPictureFrontend fe;
    set_frontend(&fe);
    EXPECT_EQ(run_catching_exit([] { run_game_screen("MARKS"); }), 3);
    // The front-end is a local object, so the pointer to it must be cleared before the test
    // returns. The check above is an EXPECT and not an ASSERT so that a failure still reaches this
    // line.
    set_frontend(nullptr);
    ASSERT_GE(fe.pictures.size(), 1u);
    std::string with_clock = read_test_data("game_screen/marks_end.txt");
    const std::size_t row15 = with_clock.find("  MARKS      ");
    ASSERT_NE(row15, std::string::npos);
    // The new text is 29 characters long, as is the stretch it replaces, so the rest of the
    // picture stays in place. The clock begins at column 10.
    with_clock.replace(row15, 29, "  MARKS   2026/12/20 10:00:00");
    EXPECT_EQ(fe.pictures.front(), with_clock);
}

TEST_F(GameScreenFixture, PagingWithTenGames) {
    struct Case {
        const char* keys;
        const char* shown;
        int selected;
    };
    const Case cases[] = {
        {"", "4,5,6,7,8,9", 9},
        {"{ROLLDOWN}", "0,1,2,3,4,5", 3},
        {"{ROLLDOWN}{ROLLDOWN}{ROLLUP}", "6,7,8,9", 6},
        {"{ROLLDOWN}{ROLLDOWN}{ROLLUP}{ROLLUP}", "9", 9},
        {"{S-ROLLDOWN}", "0,1,2,3,4,5", 0},
        {"{S-ROLLDOWN}{S-ROLLUP}", "4,5,6,7,8,9", 9},
        {"{S-ROLLDOWN}{UP}", "0,1,2,3,4,5", 0},
        {"{S-ROLLDOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", "1,2,3,4,5,6", 6},
        {"{DOWN}", "4,5,6,7,8,9", 9},
        {"{UP}{UP}{UP}{UP}{UP}{UP}", "3,4,5,6,7,8", 3},
        {"{S-DOWN}", "9", 9},  // SHIFT+DOWN is ROLL UP
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        home().write("TEN.kwz", nine_zero_games(10));
        EXPECT_EQ(run("TEN", c.keys), 3) << c.keys;
        EXPECT_EQ(shown_games(), c.shown) << c.keys;
        EXPECT_EQ(list_cursor.selected, c.selected) << c.keys;
        const int row = 2 + 2 * (list_cursor.selected - list_cursor.top);
        EXPECT_EQ(attr(0, row), 37) << c.keys;
    }
}

TEST_F(GameScreenFixture, ScrollingMovesOnlyTheText) {
    configure();
    home().write("TEN.kwz", nine_zero_games(10));
    // Five DOWNs from game 0 reach game 5, the last of the page 0 to 5, so that the next DOWN has
    // to scroll.
    EXPECT_EQ(run("TEN", "{S-ROLLDOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{IDLE}"), 3);
    const auto before = graphics.generation;
    const std::string row12 = text_snapshot_row(12);
    keys("{DOWN}");
    // The loop is entered directly, without run_game_screen, so drawing done when the screen
    // starts can't change the generation being compared.
    EXPECT_EQ(run_catching_exit([] { game_screen_loop(); }), 3);
    EXPECT_EQ(graphics.generation, before) << "scrolling drew on the graphics plane";
    // Scrolling by one game moves the text up two rows, so game 5 goes from row 12 to row 10.
    EXPECT_EQ(text_snapshot_row(10), row12);
    EXPECT_EQ(shown_games(), "1,2,3,4,5,6");
}

TEST_F(GameScreenFixture, GuardedKeysWithoutGames) {
    configure(0);
    for (const char* key : {"G", "g", "C", "D", "{DEL}", "S", "{F3}", "{F4}", "{F7}", "{F8}", "{F6}", "x"}) {
        reset_machine();
        configure(0);
        std::filesystem::remove(home() / "EMPTY.kwz");
        EXPECT_EQ(run("EMPTY", std::string("{IDLE}") + key), 3) << key;
        EXPECT_EQ(settings.panel_mode, 0) << key;
        EXPECT_EQ(game_count(), 0) << key;
        EXPECT_EQ(text_snapshot_row(23).substr(0, 4), "    ") << key << " showed a message";
    }
    // The labels of the guarded keys are blank.
    EXPECT_EQ(text_snapshot_row(24), "1 Player2 conFig" + std::string(16, ' ') + "5 NewDat" + std::string(24, ' ') + "9 Help  10 Quit ");
}

TEST_F(GameScreenFixture, QuitKeysAndTheirStatuses) {
    struct Case {
        const char* keys;
        int status;
    };
    // Q and ESC quit at once, while q and F10 ask first. YES is preselected, so RET alone quits,
    // and RIGHT moves to NO. After a refusal the screen goes on until the script is used up, hence
    // 3.
    const Case cases[] = {
        {"Q", 0}, {"{ESC}", 0}, {"qy", 0}, {"q{RET}", 0}, {"{F10}Y", 0},
        {"qn", 3}, {"q{ESC}", 3}, {"q{RIGHT}{RET}", 3}, {"q", 3},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        home().write("TEN.kwz", nine_zero_games(10));
        EXPECT_EQ(run("TEN", c.keys), c.status) << c.keys;
    }
}

TEST_F(GameScreenFixture, QuitQuestionIsAsked) {
    configure();
    home().write("TEN.kwz", nine_zero_games(2));
    // The script stops at the open question, so its text is still on row 23.
    EXPECT_EQ(run("TEN", "q"), 3);
    EXPECT_EQ(text_snapshot_row(23).substr(0, 19), "Quit ?   YES  NO   ");
}

TEST_F(GameScreenFixture, HelpAndGraphToggles) {
    struct Case {
        int graph;
        const char* keys;
        int mode;
        bool help_shown;
    };
    // The mode is the graph setting, 0 or 1, plus 4 while help is shown: H turns 1 into 5 and a
    // second H takes the 4 off again. The graph keys change nothing under help, so HG stays at 4.
    const Case cases[] = {
        {0, "H", 4, true},  {1, "h", 5, true},   {0, "HH", 0, false}, {1, "{F9}{HELP}", 1, false},
        {0, "G", 1, false}, {1, "g", 0, false},  {0, "{F3}{F3}", 0, false},
        {0, "HG", 4, true}, {1, "H{F3}", 5, true},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure(c.graph);
        home().write("TEN.kwz", nine_zero_games(3));
        EXPECT_EQ(run("TEN", c.keys), 3) << c.keys;
        EXPECT_EQ(settings.panel_mode, c.mode) << c.keys;
        const bool help = text_snapshot_row(15).find("１投目") != std::string::npos;
        EXPECT_EQ(help, c.help_shown) << c.keys;
    }
}

TEST_F(GameScreenFixture, HelpPanelText) {
    configure();
    EXPECT_EQ(run("NOBODY", "H"), 3);
    // The last argument counts cells, not characters: two headings of three full-width characters
    // take 12 cells and the 19 blanks between them make 31.
    EXPECT_EQ(screen_text(32, 15, 31), "１投目                   ２投目");
    EXPECT_EQ(screen_text(32, 16, 41), "・ガータ     'G', '0'    ・スペア     '/'");
    EXPECT_EQ(screen_text(32, 17, 46), "・ストライク '*'         ・ミス       '-', '0'");
    EXPECT_EQ(screen_text(32, 18, 25), "・スプリット SHIFT+ピン数");
    EXPECT_EQ(screen_text(32, 19, 25), "         '=' 入力後ピン数");
    EXPECT_EQ(screen_text(33, 21, 42), "入力は、フルキーでもテンキーでも行えます。");
}

TEST_F(GameScreenFixture, SortPutsGamesInDateOrderAndSaves) {
    configure();
    std::string games;
    for (int day : {9, 2, 9, 1}) {
        games += "1996,3," + std::to_string(day) + ",";
        // Each of the ten frames scores the day's number, so the game of the 9th comes to 90 and
        // that of the 1st to 10.
        for (int f = 1; f <= 12; ++f) games += f <= 10 ? std::to_string(day % 10) + ",0,0," : "0,0,0,";
        games += "d" + std::to_string(day) + "\r\n";
    }
    home().write("SORTME.kwz", games);
    // The script ends right after S without quitting, so the files read below were written by the
    // sort itself.
    EXPECT_EQ(run("SORTME", "S"), 3);
    const std::string saved = home().read("SORTME.kwz");
    EXPECT_LT(saved.find("1996,3,1,"), saved.find("1996,3,2,"));
    EXPECT_LT(saved.find("1996,3,2,"), saved.find("1996,3,9,"));
    EXPECT_EQ(game_comment(2), std::string("d9")) << "equal dates keep their order";
    EXPECT_EQ(game_total(3), 1 * 10 + 2 * 10 + 9 * 10 + 9 * 10) << "running totals follow the new order";
    // Row 0 of the print file must be the game of the 1st, known by its first frame of 1 and 0.
    EXPECT_NE(home().read("SORTME.prn").find("|   0|1996| 1  0|"), std::string::npos);
}

TEST_F(GameScreenFixture, ClockRunsWhileWaiting) {
    configure();
    home().write("TEN.kwz", nine_zero_games(1));
    // The idle step is what brings up the clock; a script without it leaves that part of row 15
    // blank. The fixture fixes the time, so the exact text can be compared.
    EXPECT_EQ(run("TEN", "{IDLE}"), 3);
    EXPECT_EQ(text_snapshot_row(15).substr(10, 19), "2026/12/20 10:00:00");
}

namespace {

// A game file line of the program's own form, dated 1996-03-02, all balls 9 and 0.
std::string sound_line() {
    // Twelve frames of three numbers are written though only ten are played. Saved files are
    // compared with this text byte for byte, so it must match the program's own output exactly.
    std::string out = "1996,3,2,";
    for (int f = 1; f <= 12; ++f) out += f <= 10 ? "9,0,0," : "0,0,0,";
    return out + "ok\r\n";
}

std::string repeated(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

}  // namespace

TEST_F(GameScreenFixture, DamagedLinesAreReportedAndKept) {
    configure(0);
    const std::string file = repeated(sound_line(), 11) + "junk\r\n" + sound_line() + "1996,3\r\n\r\n";
    home().write("P1.kwz", file);
    EXPECT_EQ(run("P1", ""), 3);
    EXPECT_EQ(row(23), "P1.kwz : 3 damaged lines (first 12)" + std::string(45, ' '));
    EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.orig1")) << "loading writes nothing";
    // Chosen on the player screen, the report stays when the screen closes.
    home().write("player.dat", "P0,0,0,0,0,0,0\r\nP1,15,90,90,1996,3,2\r\n");
    home().write("P0.kwz", "");
    EXPECT_EQ(run("P0", "{F1}{DOWN}{RET}"), 3);
    EXPECT_EQ(row(23), "P1.kwz : 3 damaged lines (first 12)" + std::string(45, ' '));
    EXPECT_EQ(run("P1", "D{RET}"), 3);  // delete the last game: the first save
    EXPECT_EQ(home().read("P1.kwz.orig1"), file);
    EXPECT_EQ(game_count(), 14);
}

// A Ctrl-Z ends a DOS file's text; lines after one that is not the file's
// last byte are not games, but the file is kept whole before a save drops
// them, and the message says how many there were.
TEST_F(GameScreenFixture, LinesAfterACtrlZAreToldAndKept) {
    configure(0);
    const std::string file = repeated(sound_line(), 3) + "\x1A" + repeated(sound_line(), 2) + "1996,3,5";
    home().write("P1.kwz", file);
    EXPECT_EQ(run("P1", ""), 3);
    EXPECT_EQ(row(23), "P1.kwz : 3 lines after a Ctrl-Z" + std::string(49, ' '));
    EXPECT_EQ(game_count(), 3);
    EXPECT_EQ(run("P1", "D{RET}"), 3);  // delete the last game: the first save
    EXPECT_EQ(home().read("P1.kwz.orig1"), file);
    EXPECT_EQ(game_count(), 2);

    // A Ctrl-Z at the end, or a padding of them, ends the text with nothing lost.
    for (const std::string& end : {std::string("\x1A"), std::string(5, '\x1A'), std::string("\x1A\r\n\x1A")}) {
        home().write("P2.kwz", repeated(sound_line(), 2) + end);
        EXPECT_EQ(run("P2", ""), 3);
        EXPECT_EQ(row(23).substr(0, 5), "done ");
    }
}

TEST_F(GameScreenFixture, TooManyGamesAreKeptBeforeTheSaveDropsThem) {
    configure(0);
    const std::string file = repeated(sound_line(), kMaxGames + 2);
    home().write("P1.kwz", file);
    EXPECT_EQ(run("P1", "{RIGHT}{RET}"), 3);  // CONT at "too many game"
    EXPECT_EQ(game_count(), kMaxGames);
    EXPECT_EQ(run("P1", "{RIGHT}{RET}D{RET}"), 3);
    EXPECT_EQ(home().read("P1.kwz.orig1"), file);
    EXPECT_EQ(home().read("P1.kwz"), repeated(sound_line(), kMaxGames - 1));
}

// A data directory carried over from an old disk: the game file, the roster
// and the score sheet carry their kanji names as Shift-JIS bytes on the host.
// The player's games are found and shown, a save rewrites those very files
// (no second file in the UTF-8 form beside them), the roster keeps the
// player's figures, and a roster rebuilt from the game files lists the player.
TEST_F(GameScreenFixture, ShiftJisNamedFilesFromAnOldDisk) {
    configure(0);
    const std::string yamada = "\x8E\x52\x93\x63";  // 山田
    home().write(yamada + ".KWZ", repeated(sound_line(), 3));
    home().write(yamada + ".PRN", "old sheet\r\n");
    home().write("player.dat", yamada + ",3,90,90,1996,3,2\r\nP1,0,0,0,0,0,0\r\n");
    EXPECT_EQ(run(yamada.c_str(), ""), 3);
    EXPECT_EQ(row(16).substr(2, 13), "Games :    3 ");
    EXPECT_EQ(run(yamada.c_str(), "D{RET}"), 3);  // delete the last game: a save
    EXPECT_EQ(home().read(yamada + ".KWZ"), repeated(sound_line(), 2));
    EXPECT_NE(home().read(yamada + ".PRN"), "old sheet\r\n");
    EXPECT_EQ(home().read("player.dat"), yamada + ",2,90,90,1996,3,2\r\nP1,0,0,0,0,0,0\r\n");
    for (const char* utf8 : {"山田.kwz", "山田.prn", "山田.KWZ", "山田.PRN"})
        EXPECT_FALSE(std::filesystem::exists(home() / utf8)) << utf8;
    // The roster, gone, is rebuilt from the game files with the player in it.
    std::filesystem::remove(home() / "player.dat");
    home().write("P1.kwz", "");
    EXPECT_EQ(run("P1", "{F1}"), 3);
    EXPECT_NE(home().read("player.dat").find(yamada + ",2,90,90,1996,3,2\r\n"), std::string::npos)
        << home().read("player.dat");
}
