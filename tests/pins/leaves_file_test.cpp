#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../entry/entry_fixture.h"
#include "../program_run.h"
#include "files/game_file.h"
#include "files/game_line.h"
#include "files/leaves_file.h"
#include "pins_helpers.h"
#include "platform/dos/dos_lock.h"
#include "view/list_cursor.h"

namespace {

// Three games with leaves, dated 3, 1 and 2 May, and their files' texts.
struct LeavesGames {
    std::string games, leaves;
};

std::vector<std::string> nine_balls_then(const std::string& first, const std::string& second) {
    std::vector<std::string> balls;
    for (int f = 1; f <= 10; ++f) balls.insert(balls.end(), {first, second});
    return balls;
}

LeavesGames three_games() {
    games_free_all();
    add_game_by_leaves(nine_balls_then("7-10", "7"), 2024, 5, 3);
    add_game_by_leaves(nine_balls_then("10", "10"), 2024, 5, 1);
    add_game_by_leaves(nine_balls_then("3-6-10", "6"), 2024, 5, 2);
    LeavesGames out;
    for (int i = 0; i < game_count(); ++i) format_game_line(i, out.games);
    out.leaves = format_leaves_file();
    games_free_all();
    return out;
}

// The DOS text of lines: each LF as CR LF.
std::string dos_text(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string leaves_line(int year, int month, int day, const std::string& first, const std::string& second) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    std::string out = date;
    for (int f = 1; f <= 10; ++f) out += " " + first + " " + second;
    return out + " . . . .\n";
}

class LeavesFile : public EntryFixture {
protected:
    // A session over the given game file and leaves file ("" for none).
    int leaves_session(const std::string& games, const std::string& leaves, const std::string& keys) {
        std::filesystem::remove(home() / "P1.kwz.leaves");
        if (!leaves.empty()) home().write("P1.kwz.leaves", leaves);
        return session(games, keys);
    }
    std::string leaves_file() { return home().read("P1.kwz.leaves"); }
    const std::string kThreeGames = nine_zero_games(3);
    static std::string message(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
};

}  // namespace

TEST_F(LeavesFile, Format) {
    const LeavesGames g = three_games();
    EXPECT_EQ(g.leaves, "KEGWISE LEAVES 1\n" + leaves_line(2024, 5, 3, "7-10", "7") + leaves_line(2024, 5, 1, "10", "10") +
                            leaves_line(2024, 5, 2, "3-6-10", "6"));
    EXPECT_EQ(leaves_file_path("C:\\BOWL\\P1.kwz"), "C:\\BOWL\\P1.kwz.leaves");
}

// The leaves stay with their games through a reload, a delete, a sort and a
// change of another game; the game file is what it would be without them.
TEST_F(LeavesFile, KeptWithTheirGames) {
    const LeavesGames g = three_games();
    const std::string l0 = leaves_line(2024, 5, 3, "7-10", "7"), l1 = leaves_line(2024, 5, 1, "10", "10"),
                      l2 = leaves_line(2024, 5, 2, "3-6-10", "6");
    const struct {
        const char* what;
        std::string keys, leaves;
    } cases[] = {
        {"a reload", "", g.leaves},
        {"game 1 deleted", "{UP}Dy", "KEGWISE LEAVES 1\n" + l0 + l2},
        {"sorted by date", "S", "KEGWISE LEAVES 1\n" + l1 + l2 + l0},
        {"a game added without leaves", kNewGame + kNineMisses + "9-{RET}", g.leaves},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leaves_session(dos_text(g.games), dos_text(g.leaves), c.keys), 3) << c.what;
        EXPECT_EQ(leaves_file(), dos_text(c.leaves)) << c.what;
        if (c.keys.empty()) {
            EXPECT_EQ(row(23), message("done")) << c.what;
        }
    }
    // The leaves are in the table after a load, where every other module finds them.
    EXPECT_EQ(leaves_session(dos_text(g.games), dos_text(g.leaves), ""), 3);
    EXPECT_EQ(ball_leave(2, {10, 0}), parse_leave_name("3-6-10"));
    EXPECT_EQ(split_flag(0, 1), 1);
}

// A game file changed behind the program's back: only the games whose balls
// no longer fit their leaves lose them, and the message line says how many
// lines of the leaves file fit no game.
TEST_F(LeavesFile, ChangedGameFileLosesOnlyTheMismatched) {
    const LeavesGames g = three_games();
    std::string edited = g.games;
    edited.replace(edited.find("2024,5,1,9,0,0"), 14, "2024,5,1,8,0,0");  // game 1, frame 1: 8 pins now
    EXPECT_EQ(leaves_session(dos_text(edited), dos_text(g.leaves), ""), 3);
    EXPECT_EQ(row(23), message("1 line matches no game"));
    EXPECT_TRUE(has_leaves(0));
    EXPECT_FALSE(has_leaves(1));
    EXPECT_TRUE(has_leaves(2));
    // Games moved and one taken out by another program: the others keep theirs.
    std::vector<std::string> lines;
    std::istringstream in(g.games);
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    EXPECT_EQ(leaves_session(dos_text(lines[2] + lines[0]), dos_text(g.leaves), "S"), 3);
    EXPECT_EQ(leaves_file(), dos_text("KEGWISE LEAVES 1\n" + leaves_line(2024, 5, 2, "3-6-10", "6") +
                                      leaves_line(2024, 5, 3, "7-10", "7")));
    bool told = false;
    for (const std::string& m : message_rows()) told |= m.rfind("1 line matches no game", 0) == 0;
    EXPECT_TRUE(told);
    // A damaged leaves file: its lines that are no leaves are told as damaged.
    EXPECT_EQ(leaves_session(dos_text(g.games), dos_text("KEGWISE LEAVES 1\nnonsense\n" + leaves_line(2024, 5, 3, "7-10", "7")), ""), 3);
    EXPECT_EQ(row(23), message("P1.kwz.leaves : 1 damaged line"));
    EXPECT_TRUE(has_leaves(0));
    // No file is made for a player who never recorded leaves.
    EXPECT_EQ(leaves_session(kThreeGames, "", "{UP}Dy"), 3);
    EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.leaves"));
}

// A leaves file the next save would rewrite with fewer lines (of another
// version, with a damaged line, with a line that fits no game) is told at
// the load and kept as it was before that save rewrites it.
TEST_F(LeavesFile, LeavesFileThatLosesLinesIsKeptFirst) {
    const LeavesGames g = three_games();
    const std::string lines = g.leaves.substr(g.leaves.find('\n') + 1);
    const struct {
        const char* what;
        std::string leaves;
        const char* told;
    } cases[] = {
        {"another version", "KEGWISE LEAVES 2\n" + lines, "P1.kwz.leaves : another version"},
        {"a damaged line", "KEGWISE LEAVES 1\n" + lines + "2024-05-04 7-10\n", "P1.kwz.leaves : 1 damaged line"},
        {"a line that fits no game", g.leaves + leaves_line(2024, 6, 1, "9", "9"), "1 line matches no game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(home() / "P1.kwz.leaves.orig1");
        EXPECT_EQ(leaves_session(dos_text(g.games), dos_text(c.leaves), ""), 3);
        EXPECT_EQ(row(23), message(c.told));
        EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.leaves.orig1")) << "loading writes nothing";
        EXPECT_EQ(session(dos_text(g.games), "S"), 3);  // a sort: the first save
        EXPECT_EQ(home().read("P1.kwz.leaves.orig1"), dos_text(c.leaves));
        EXPECT_EQ(session(home().read("P1.kwz"), "S"), 3);
        EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.leaves.orig2")) << "only the first save keeps";
    }
}

// Games imported into a player with leaves: the games there keep theirs.
TEST(LeavesFileImport, ImportKeepsTheLeavesThere) {
    TempHome home;
    const LeavesGames g = three_games();
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", dos_text(g.games));
    home.write("P1.kwz.leaves", dos_text(g.leaves));
    home.write("Q.kwz", "2024,6,1,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,q\r\n");
    const ProgramRun exported = run_kegwise(home, "--export Q");
    ASSERT_EQ(exported.status, 0) << exported.err;
    home.write("q.csv", exported.out);
    const ProgramRun imported = run_kegwise(home, "--import '" + (home / "q.csv").string() + "' P1");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(home.read("P1.kwz.leaves"), dos_text(g.leaves));
    EXPECT_NE(home.read("P1.kwz").find("2024,6,1,9,0,0"), std::string::npos);
}

// Another program saves a game with leaves, replacing the game file and then,
// after a while, the leaves file, under the save lock. A load between the two
// waits for the lock and reads both as one state: the new game has its leaves.
TEST(LeavesFileReload, LoadBetweenAWritersTwoReplacesGetsOneState) {
    TempHome home;
    const LeavesGames before = three_games();
    add_game_by_leaves(nine_balls_then("7-10", "7"), 2024, 5, 3);
    add_game_by_leaves(nine_balls_then("10", "10"), 2024, 5, 1);
    add_game_by_leaves(nine_balls_then("3-6-10", "6"), 2024, 5, 2);
    add_game_by_leaves(nine_balls_then("4", "4"), 2024, 5, 9);
    LeavesGames after;
    for (int i = 0; i < game_count(); ++i) format_game_line(i, after.games);
    after.leaves = format_leaves_file();
    games_free_all();
    home.write("P1.kwz", dos_text(before.games));
    home.write("P1.kwz.leaves", dos_text(before.leaves));
    choose_player("P1");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        DosLock held;
        dos_lock_directory("C:\\", 0, held);
        home.write("P1.kwz.new", dos_text(after.games));
        std::filesystem::rename(home / "P1.kwz.new", home / "P1.kwz");
        (void)!::write(ready[1], "x", 1);
        ::usleep(300000);  // a slow disk between the two replaces
        home.write("P1.kwz.leaves.new", dos_text(after.leaves));
        std::filesystem::rename(home / "P1.kwz.leaves.new", home / "P1.kwz.leaves");
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    const GameFileLoad load = read_player_games_file();
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(game_count(), 4);
    EXPECT_EQ(load.leaves.games, 4);
    EXPECT_EQ(load.leaves.lost, 0);
    EXPECT_TRUE(has_leaves(3)) << "the new game's leaves, replaced after its game";
}
