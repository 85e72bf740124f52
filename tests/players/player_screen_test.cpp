/*
 * Drives the player screen by key strings through the program's start-up, then checks what is left
 * in the text screen, the message rows, the global player_roster and the files of the temporary
 * home. A roster is written before the run that is to read it, and a run ends with status 3 once
 * its keys are used up. Globals outlast a run, so repeated runs mostly begin with reset_machine,
 * while the home's files stay and let a later run build on an earlier one. List entries count from
 * 0 and stand on text rows 2 to 22, with entry top on row 2.
 */
#include "player_screen_helpers.h"

#include <cstring>
#include <functional>

#include "state/settings.h"
#include "game/current_games.h"
#include "state/current_player.h"
#include "platform/machine/text_screen.h"
#include "tui/draw.h"
#include "players/player_screen_parts.h"
#include "platform/headless/frontend_headless.h"
#include "platform/machine/console.h"
#include "view/list_cursor.h"

namespace {

// With no players there is nothing to choose: RETURN points to F5, and ESC, Q and F10 leave the
// screen open with a message. The delete, sort and paging keys do nothing, so the message stays
// empty and selected and top stay 0.
TEST_F(PlayerScreenFixture, EmptyRosterKeepsTheScreenOpen) {
    struct Case {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"", "Select Player"},
        {"{RET}", "Account Player ( push F5)"},
        {"{ESC}", "Account Player"},
        {"Q", "Account Player"},
        {"q", "Account Player"},
        {"{F10}", "Account Player"},
        {"{F7}", ""},
        {"{F8}{ROLLUP}{S-ROLLUP}{DOWN}", ""},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        home().write("player.dat", "");
        EXPECT_EQ(run(nullptr, c.keys), 3) << c.keys;
        EXPECT_EQ(last_message(), c.message) << c.keys;
        EXPECT_EQ(player_roster.count, 0) << c.keys;
        EXPECT_EQ(player_roster.selected, 0) << c.keys;
        EXPECT_EQ(player_roster.top, 0) << c.keys;
        // labelled takes the key's number, not an index. F7 (delete) and F8 (sort) need an entry
        // to work on and are off here; F1, F5 and F10 stay on.
        EXPECT_FALSE(labelled(7) || labelled(8)) << c.keys;
        EXPECT_TRUE(labelled(1) && labelled(5) && labelled(10)) << c.keys;
        EXPECT_EQ(attr(2, 2), 1) << "no highlight without players: " << c.keys;
    }
}

TEST_F(PlayerScreenFixture, FrameHeaderAndRows) {
    configure();
    // roster_line writes the high as average + 20, so 152 must show beside 172. JONES has no
    // games, and the row must end after the 0, with average, high and date left blank.
    home().write("player.dat", roster_line("SMITH", 25, 152) + roster_line("JONES"));
    EXPECT_EQ(run(nullptr, ""), 3);
    EXPECT_EQ(screen_text(2, 1, 31), "No.  Player  Games AveHigh Date");
    EXPECT_EQ(screen_text(2, 2, 37), "  0 SMITH       25 152 172 1996/03/17");
    EXPECT_EQ(trimmed(screen_text(2, 3, 38)), "  1 JONES        0");
    EXPECT_EQ(attr(2, 3), 37) << "the last entry is selected without a current player";
    EXPECT_EQ(pixel(16, 100), light_colour()) << "the raised frame's left edge";
    EXPECT_EQ(pixel(100, 200), settings.clr_bg);
    EXPECT_EQ(current_fkeys().label[6], std::string("7 Delete"));
    EXPECT_EQ(current_fkeys().label[7], std::string("8 Sort  "));
    // Opened over the game screen, nothing of the game list's header ("No.")
    // stands before the frame's own ("NoNo." was).
    home().write("SMITH.kwz", nine_zero_games(2));
    // A named player opens the game screen first, and F1 then puts the list over it. Reading from
    // column 0 takes in the two cells left of the header, where remains of the game list would
    // show.
    EXPECT_EQ(run("SMITH", "{F1}"), 3);
    EXPECT_EQ(screen_text(0, 1, 33), "  No.  Player  Games AveHigh Date");
}

// Names are stored in capitals, half-width and full-width alike. A comma would split the roster
// line, whose fields are separated by commas; a dot, colon or backslash would change the path of
// the player's game file.
TEST_F(PlayerScreenFixture, RegisteringNames) {
    struct Case {
        const char* typed;  // into the empty 8-byte name field, then RETURN
        const char* name;   // the entry made, or nullptr when refused
        const char* message;
    };
    const Case cases[] = {
        {"smith", "SMITH", "Player SMITH accounted"},
        {"ab{SPC}{SPC}", "AB", "Player AB accounted"},  // trailing spaces dropped
        {"ａｂｃｄ", "ＡＢＣＤ", "Player ＡＢＣＤ accounted"},
        {"", nullptr, "Illegal Player-name"},
        {"{SPC}x", nullptr, "Illegal Player-name"},
        {"a.b", nullptr, "Illegal Player-name"},
        {"a:b", nullptr, "Illegal Player-name"},
        {"a\\b", nullptr, "Illegal Player-name"},
        {"a,b", nullptr, "Illegal Player-name"},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        home().write("player.dat", roster_line("JONES"));
        EXPECT_EQ(run(nullptr, std::string("{F5}") + c.typed + "{RET}"), 3) << c.typed;
        EXPECT_EQ(last_message(), c.message) << c.typed;
        // A refused name must leave no trace, neither in memory nor in player.dat.
        if (!c.name) {
            EXPECT_EQ(player_roster.count, 1) << c.typed;
            EXPECT_EQ(home().read("player.dat"), roster_line("JONES")) << c.typed;
            continue;
        }
        const std::string file = std::string(c.name) + ".kwz";  // host names are UTF-8
        // The roster file holds names in Shift-JIS while the test's text is UTF-8, so the expected
        // line is converted. The new entry goes after JONES as index 1 and is selected, and its
        // game file is created at once, empty.
        EXPECT_EQ(home().read("player.dat"), roster_line("JONES") + roster_line(utf8_to_sjis(c.name))) << c.typed;
        EXPECT_TRUE(std::filesystem::exists(home() / file)) << c.typed;
        EXPECT_EQ(home().read(file), "") << c.typed;
        EXPECT_EQ(player_roster.selected, 1) << c.typed;
    }
}

TEST_F(PlayerScreenFixture, AFullWidthNameFillsTheField) {
    configure();
    // A full-width letter takes two bytes in Shift-JIS, so four fill the 8-byte field and the
    // fifth finds no room. The length is taken before the conversion, as the same four letters are
    // twelve bytes in UTF-8.
    EXPECT_EQ(run(nullptr, "{F5}ａｂｃｄｅ{RET}"), 3);
    ASSERT_EQ(player_roster.count, 1);
    const std::string name = sjis_to_utf8(player_roster.entries[0]->name);
    EXPECT_EQ(std::strlen(player_roster.entries[0]->name), 8u) << name;
    EXPECT_EQ(name, "ＡＢＣＤ") << "the first four full-width capitals";
}

TEST_F(PlayerScreenFixture, RegisteringAnExistingNameOrAFullRoster) {
    configure();
    home().write("player.dat", roster_line("SMITH") + roster_line("JONES"));
    // The typed name is matched in capitals, so smith finds SMITH. Nothing is added, and the
    // cursor moves from the last entry, 1, to the existing one, 0.
    EXPECT_EQ(run(nullptr, "{F5}smith{RET}"), 3);
    EXPECT_EQ(last_message(), "already accounted :SMITH");
    EXPECT_EQ(player_roster.count, 2);
    EXPECT_EQ(player_roster.selected, 0);
    EXPECT_EQ(attr(2, 2), 37);

    reset_machine();
    configure();
    home().write("player.dat", roster_line("JONES"));
    EXPECT_EQ(run(nullptr, "{F5}new{ESC}"), 3);
    EXPECT_EQ(last_message(), "abort");
    EXPECT_EQ(player_roster.count, 1);
    EXPECT_EQ(player_roster.selected, 0);

    reset_machine();
    configure();
    roster_of(100);
    const std::string before = home().read("player.dat");
    // P0 to P99 make 100 entries, so F5 is refused before a name is asked for. The next run uses
    // the same files and adds a key after the message, to show that the refusal changes neither
    // the entries nor player.dat.
    EXPECT_EQ(run(nullptr, "{F5}"), 3);
    EXPECT_EQ(last_message(), "limit is 100  O K");
    reset_machine();
    configure();
    EXPECT_EQ(run(nullptr, "{F5}{SPC}"), 3);
    EXPECT_EQ(player_roster.count, 100);
    EXPECT_EQ(home().read("player.dat"), before);
}

// F7, DEL and d in either case ask first; RETURN or y goes ahead, n or ESC stops. The selected
// index is kept, so deleting B leaves 1, which is now C. When the last entry goes, the index has
// to step back from 2 to 1 to stay below the count.
TEST_F(PlayerScreenFixture, DeletingPlayers) {
    struct Case {
        const char* keys;
        int selected;  // afterwards
        const char* roster;
    };
    // Roster A, B, C; without a current player C (the last) is selected.
    const Case cases[] = {
        {"{F7}{RET}", 1, "A,B"},           // the last entry: the cursor moves up
        {"{UP}{UP}d{RET}", 0, "B,C"},      // the first: the cursor stays
        {"{UP}{DEL}y", 1, "A,C"},
        {"{F7}n", 2, "A,B,C"},
        {"D{ESC}", 2, "A,B,C"},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        std::string lines;
        for (const char* name : {"A", "B", "C"}) {
            lines += roster_line(name);
            home().write(std::string(name) + ".kwz", nine_zero_games(2));
            home().write(std::string(name) + ".bak", "an older backup\r\n");
            home().write(std::string(name) + ".prn", "sheet\r\n");
        }
        home().write("player.dat", lines);
        EXPECT_EQ(run(nullptr, c.keys), 3) << c.keys;
        EXPECT_EQ(player_roster.selected, c.selected) << c.keys;
        std::string names;
        for (int i = 0; i < player_roster.count; ++i) names += (i ? "," : "") + std::string(player_roster.entries[i]->name);
        EXPECT_EQ(names, c.roster) << c.keys;
        for (const char* name : {"A", "B", "C"}) {
            const bool kept = names.find(name) != std::string::npos;
            const std::string n = name;
            EXPECT_EQ(std::filesystem::exists(home() / (n + ".kwz")), kept) << c.keys << " " << n;
            EXPECT_EQ(std::filesystem::exists(home() / (n + ".prn")), kept) << c.keys << " " << n;
            // A deleted player's games live on as the .bak file. The .bak that stood there before
            // is kept under another name instead of being overwritten.
            EXPECT_EQ(home().read(n + ".bak"), kept ? "an older backup\r\n" : nine_zero_games(2)) << c.keys << " " << n;
            if (!kept) {
                EXPECT_EQ(home().read(n + ".bak.orig1"), "an older backup\r\n") << "the older backup kept: " << n;
            }
        }
        EXPECT_EQ(last_message(), names == "A,B,C" ? "abort" : "deleted") << c.keys;
    }
}

TEST_F(PlayerScreenFixture, DeletingTheOnlyOrTheCurrentPlayer) {
    configure();
    home().write("player.dat", roster_line("ONLY"));
    home().write("ONLY.kwz", "");
    EXPECT_EQ(run(nullptr, "{F7}{RET}"), 3);
    EXPECT_EQ(player_roster.count, 0);
    EXPECT_FALSE(labelled(7) || labelled(8));
    EXPECT_EQ(home().read("player.dat"), "");

    // From the game screen: the current player deleted, the screen stays until another is chosen.
    for (const char* then : {"{ESC}", "{RET}"}) {
        reset_machine();
        configure();
        home().write("player.dat", roster_line("A") + roster_line("B"));
        home().write("A.kwz", "");
        home().write("B.kwz", nine_zero_games(3));
        // B is the current player, and deleting it leaves the cursor on A. then[1] is the first
        // letter inside the braces, so E tells ESC from RETURN. After ESC nobody is current and
        // the screen asks for a choice; RETURN takes A, whose empty file gives no games.
        EXPECT_EQ(run("B", std::string("{F1}{F7}{RET}") + then), 3) << then;
        EXPECT_STREQ(current_player, then[1] == 'E' ? "" : "A") << then;
        if (then[1] == 'E') EXPECT_EQ(last_message(), "Select Player");
        else EXPECT_EQ(game_count(), 0) << "A's games are loaded";
    }
}

// A page is the 21 rows of the list. ROLLDOWN from entry 29 with top 9 gives 29 - 21 = 8, and top
// is held at 0. ROLLUP from entry 0 gives 21 for both, and the nine entries 21 to 29 leave row 22
// blank; a second one would reach 42 and is held at 29.
TEST_F(PlayerScreenFixture, PagingThirtyPlayers) {
    struct Case {
        const char* keys;
        int selected, top;
        const char* first_row;
        const char* last_row;  // row 22
    };
    // Without a current player the last entry, 29, is selected with top 9.
    const Case cases[] = {
        {"", 29, 9, "9", "29"},
        {"{S-ROLLDOWN}", 0, 0, "0", "20"},
        {"{S-ROLLDOWN}{S-ROLLUP}", 29, 9, "9", "29"},
        {"{S-ROLLDOWN}{ROLLUP}", 21, 21, "21", ""},
        {"{S-ROLLDOWN}{ROLLUP}{ROLLUP}", 29, 29, "29", ""},  // only the last entry on the first row
        {"{ROLLDOWN}", 8, 0, "0", "20"},
        {"{S-ROLLDOWN}{UP}", 0, 0, "0", "20"},
        {"{DOWN}", 29, 9, "9", "29"},
        {"{S-ROLLDOWN}{DOWN}{DOWN}", 2, 0, "0", "20"},
        {"{UP}{UP}", 27, 9, "9", "29"},
    };
    for (const Case& c : cases) {
        reset_machine();
        configure();
        roster_of(30);
        EXPECT_EQ(run(nullptr, c.keys), 3) << c.keys;
        EXPECT_EQ(player_roster.selected, c.selected) << c.keys;
        EXPECT_EQ(player_roster.top, c.top) << c.keys;
        EXPECT_EQ(list_index(2), c.first_row) << c.keys;
        EXPECT_EQ(list_index(22), c.last_row) << c.keys;
        // The highlight follows the entry: 27 with top 9 stands on row 2 + 27 - 9 = 20.
        EXPECT_EQ(attr(2, 2 + c.selected - c.top), 37) << c.keys;
    }
}

TEST_F(PlayerScreenFixture, ScrollingOneRowAtTheEdges) {
    configure();
    roster_of(30);
    // From the top: 20 DOWN reach the bottom row, the 21st scrolls by one.
    std::string keys = "{S-ROLLDOWN}";
    for (int i = 0; i < 21; ++i) keys += "{DOWN}";
    EXPECT_EQ(run(nullptr, keys), 3);
    EXPECT_EQ(player_roster.top, 1);
    EXPECT_EQ(list_index(2), "1");
    EXPECT_EQ(list_index(22), "21");
    EXPECT_EQ(screen_text(2, 1, 3), "No.") << "the roll stays inside the list";
    // The second run replays the whole string. After the 21 DOWN, 20 UP bring the cursor from
    // entry 21 to entry 1 on the first row, and the 21st scrolls back to entry 0.
    for (int i = 0; i < 21; ++i) keys += "{UP}";
    reset_machine();
    configure();
    EXPECT_EQ(run(nullptr, keys), 3);
    EXPECT_EQ(player_roster.top, 0);
    EXPECT_EQ(list_index(2), "0");
    EXPECT_EQ(list_index(22), "20");
}

TEST_F(PlayerScreenFixture, ChoosingAPlayer) {
    configure();
    home().write("player.dat", roster_line("A") + roster_line("B"));
    home().write("A.kwz", nine_zero_games(4));
    // No player is current, so the cursor starts on B, the last entry, and UP moves it to A. The
    // choice is also written to KWZ.cfg, which the second run below relies on.
    EXPECT_EQ(run(nullptr, "{UP}{RET}"), 3);
    EXPECT_STREQ(current_player, "A");
    EXPECT_STREQ(current_game_path, "C:\\A.kwz");
    EXPECT_EQ(game_count(), 4);
    const std::string cfg = home().read("KWZ.cfg");
    EXPECT_NE(cfg.find("\r\nPLAYER\tA\r\n"), std::string::npos) << cfg;
    EXPECT_EQ(current_fkeys().label[0], std::string("1 Player")) << "the game screen's labels are back";

    // Leaving with ESC from the game screen keeps the player and the file.
    reset_machine();
    // configure is not called here, so that A comes from the PLAYER line the first run saved. The
    // game cursor then stands on index 3, the last of the four games.
    EXPECT_EQ(run(nullptr, "{F1}{UP}{ESC}"), 3);
    EXPECT_STREQ(current_player, "A");
    EXPECT_EQ(game_count(), 4);
    EXPECT_EQ(list_cursor.selected, 3);
    EXPECT_EQ(text_screen.scroll.bottom, 13) << "the game list scrolls again";
}

TEST_F(PlayerScreenFixture, SortRebuildAndLetters) {
    configure();
    home().write("player.dat", roster_line("A", 1, 150) + roster_line("B", 1, 180) + roster_line("C", 1, 150) +
                                   roster_line("D", 1, 200));
    // The higher average comes first, and A and C, tied at 150, keep their order. Index 3 was D
    // before the sort and is C after it: the selection does not follow the player.
    EXPECT_EQ(run(nullptr, "s"), 3);
    EXPECT_EQ(home().read("player.dat"), roster_line("D", 1, 200) + roster_line("B", 1, 180) +
                                             roster_line("A", 1, 150) + roster_line("C", 1, 150));
    EXPECT_EQ(player_roster.selected, 3) << "the selection keeps its index";

    // F1 rebuilds from the game files: the roster file's own entries go.
    reset_machine();
    home().write("E.kwz", nine_zero_games(2));
    // A to D have no game files, so the rebuilt roster holds E alone. Ten frames of nine pins make
    // 90 a game, hence two games with average and high both 90.
    EXPECT_EQ(run(nullptr, "l"), 3);
    EXPECT_EQ(home().read("player.dat"), "E,2,90,90,1996,1,2\r\n");
    EXPECT_EQ(list_index(2), "0");
    EXPECT_TRUE(labelled(7));
}

}  // namespace

// A roster another program saves while the player screen is open is shown
// at the next wait for a key, the cursor staying on its player.
TEST_F(PlayerScreenFixture, RosterSavedElsewhereIsShown) {
    // The keyboard: when the program first waits, the other program's save
    // happens, then one poll finds no key; then the keys are used up.
    struct SavingElsewhere final : Frontend {
        std::unique_ptr<Frontend> inner;
        std::function<void()> save;
        void present() override { inner->present(); }
        void wait_input(int timeout_ms) override {
            // save is emptied after its one use, and that is how later waits are known and passed
            // to the inner frontend.
            if (!save) return inner->wait_input(timeout_ms);
            save();
            save = nullptr;
            console_push_idle();
        }
    };
    configure();
    home().write("player.dat", roster_line("AB", 1, 90) + roster_line("CD", 2, 95));
    SavingElsewhere fe;
    std::string error;
    fe.inner = make_headless_frontend("", "", "", error);
    // ZZ goes in front, so CD moves from index 1 to 2. A cursor that only kept its index would end
    // on AB.
    fe.save = [&] { home().write("player.dat", roster_line("ZZ", 4, 150) + roster_line("AB", 1, 90) + roster_line("CD", 2, 95)); };
    set_frontend(&fe);
    EXPECT_EQ(run_catching_exit([] { run_game_screen(nullptr); }), 3);
    // fe lives on this function's stack, so it must be taken out before the function returns.
    set_frontend(nullptr);
    EXPECT_EQ(player_roster.count, 3);
    EXPECT_EQ(player_roster.selected, 2) << "still on CD";
    EXPECT_EQ(trimmed(screen_text(6, player_row(0), 8)), "ZZ");
}
