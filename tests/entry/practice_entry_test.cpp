#include "entry_fixture.h"

#include "../program_run.h"

namespace {

// One game of frames 9-, dated 2026-12-20: 90 (its comment padded, as the editor writes it).
const std::string kOldGame =
    "2026,12,20,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,old" + std::string(17, ' ') + "\r\n";

std::string numbers_of(const std::vector<std::pair<int, int>>& entries) {
    std::string s;
    for (int e = 0; e < 12; ++e) {
        const auto b = e < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(e)] : std::pair<int, int>{0, 0};
        s += (e ? "," : "") + std::to_string(b.first) + "," + std::to_string(b.second) + ",0";
    }
    return s;
}

class PracticeEntry : public EntryFixture {
protected:
    // The old game, a game with a foul (100) and a practice game of twelve
    // strikes (300), typed on the game screen.
    void type_the_games() {
        const std::string fouled = kNewGame + "F/" + kNineMisses + "{RET}";
        const std::string practice = kNewGame + "P************{RET}";
        ASSERT_EQ(session(kOldGame, fouled + practice), 3);
    }
    static inline const std::string kFouledLine =
        "2026,12,20,0,10,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0," + std::string(20, ' ') + "\r\n";
    static inline const std::string kPracticeLine =
        "2026,12,20,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0," +
        std::string(20, ' ') + "\r\n";
    static inline const std::string kMarks =
        "KEGWISE MARKS 1\r\n2026-12-20 " + numbers_of({{0, 10}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}}) +
        " - F.......................\r\n2026-12-20 " + numbers_of(std::vector<std::pair<int, int>>(12, {10, 0})) +
        " P ........................\r\n";
};

TEST_F(PracticeEntry, APracticeGameIsMarkedAndInNoFigure) {
    type_the_games();
    // Rows 2/3 the old game, 4/5 the fouled one, 6/7 the practice game.
    EXPECT_EQ(screen_text(7, 4, 3), " Ｆ");
    EXPECT_EQ(screen_text(64, 7, 6), "300 Ｐ");
    EXPECT_EQ(screen_text(64, 5, 6), "100 95");
    EXPECT_EQ(screen_text(2, 16, 26), "Games :    2  High   : 100");
    EXPECT_EQ(screen_text(2, 17, 12), "Avg.  :   95");
    EXPECT_EQ(screen_text(16, 21, 13), "Foul   : 0.50");
    // The original's files as it would write them for these games, the
    // marks beside them.
    EXPECT_EQ(game_file(), kOldGame + kFouledLine + kPracticeLine);
    EXPECT_EQ(home().read("P1.kwz.marks"), kMarks);
    const std::string sheet = home().read("P1.prn");
    EXPECT_EQ(sheet.substr(0, sheet.find("+")), "Player : P1\r\nGames  : 3\r\nAverage: 163\r\nHigh   : 300\r\n");
    EXPECT_EQ(home().read("player.dat"), "P1,3,163,300,2026,12,20\r\n");
}

// The practice key again makes the game count; ESC takes back every change.
TEST_F(PracticeEntry, ThePracticeKeyTurnsBackAndEscapeUndoesIt) {
    type_the_games();
    EXPECT_EQ(run("P1", "C{RET}{RET}{RET}P{ESC}"), 3);
    EXPECT_EQ(home().read("P1.kwz.marks"), kMarks);
    EXPECT_EQ(run("P1", "C{RET}{RET}{RET}P{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}{RET}"), 3);
    EXPECT_EQ(screen_text(64, 7, 6), "300163");
    EXPECT_EQ(screen_text(2, 16, 26), "Games :    3  High   : 300");
    EXPECT_EQ(home().read("P1.kwz.marks").find(" P "), std::string::npos);
}

// Sorting and deleting carry the marks with their games.
TEST_F(PracticeEntry, SortAndDeleteCarryTheMarks) {
    const std::string earlier = "2026,12,1,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,early\r\n";
    type_the_games();
    home().write("P1.kwz", game_file() + earlier);
    EXPECT_EQ(run("P1", "S"), 3);  // the early game goes first
    EXPECT_EQ(game_file(), earlier + kOldGame + kFouledLine + kPracticeLine);
    EXPECT_EQ(screen_text(64, 9, 6), "300 Ｐ");  // rows 8/9: the practice game, now fourth
    EXPECT_EQ(run("P1", "{UP}{UP}{UP}DY"), 3);  // the early game deleted
    EXPECT_EQ(game_file(), kOldGame + kFouledLine + kPracticeLine);
    EXPECT_EQ(home().read("P1.kwz.marks"), kMarks);
}

// Without the marks file (the original's own files) every game counts and
// shows as the game file says.
TEST_F(PracticeEntry, TheGameFileAloneShowsEveryGameAsBefore) {
    type_the_games();
    const std::string games = game_file();
    EXPECT_EQ(session(games, ""), 3);
    EXPECT_TRUE(std::filesystem::remove(home() / "P1.kwz.marks"));
    EXPECT_EQ(run("P1", ""), 3);
    EXPECT_EQ(screen_text(7, 4, 3), " Ｇ");
    EXPECT_EQ(screen_text(64, 7, 6), "300163");
    EXPECT_EQ(screen_text(2, 16, 26), "Games :    3  High   : 300");
    EXPECT_EQ(screen_text(16, 21, 13), std::string(13, ' '));
    EXPECT_EQ(game_file(), games);
}

// Exported and imported into another player, the games come back as the
// same files: the game file and the marks beside it.
TEST_F(PracticeEntry, ExportThenImportGivesTheSameFiles) {
    type_the_games();
    for (const char* form : {"csv", "json"}) {
        std::filesystem::remove(home() / "Q.kwz");
        std::filesystem::remove(home() / "Q.kwz.marks");
        const ProgramRun exported = run_kegwise(home(), std::string("--export P1 --format ") + form);
        ASSERT_EQ(exported.status, 0) << exported.err;
        home().write("games.out", exported.out);
        const ProgramRun imported =
            run_kegwise(home(), std::string("--format ") + form + " --import '" + (home() / "games.out").string() + "' Q");
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(home().read("Q.kwz"), home().read("P1.kwz")) << form;
        EXPECT_EQ(home().read("Q.kwz.marks"), kMarks) << form;
    }
}

}  // namespace

namespace {

// Another program adds a practice game while the screen holds the games; the
// screen's next save is made to the games on disk, and every mark stays.
TEST_F(PracticeEntry, AnotherProgramsMarksSurviveTheScreensSave) {
    type_the_games();
    std::string frames;
    for (int f = 1; f <= 10; ++f) frames += std::string(f > 1 ? ", " : "") + "{\"balls\": [9, 0]}";
    home().write("one.json", "{\"player\": \"P1\", \"games\": [{\"date\": \"2026-12-21\", \"practice\": true, "
                             "\"comment\": \"other\", \"frames\": [" + frames + "]}]}");
    const auto other = [this] {
        const ProgramRun r = run_kegwise(home(), "--format json --import '" + (home() / "one.json").string() + "' P1");
        EXPECT_EQ(r.status, 0) << r.err;
    };
    // The new game takes the date of the game before it on the screen.
    EXPECT_EQ(run("P1", kNewGame + "9F" + kNineMisses + "{RET}", other), 3);
    const std::string nine = numbers_of(std::vector<std::pair<int, int>>(10, {9, 0}));
    EXPECT_EQ(home().read("P1.kwz.marks"),
              kMarks + "2026-12-21 " + nine + " P ........................\r\n" + "2026-12-20 " + nine +
                  " - .F......................\r\n");
}

}  // namespace
