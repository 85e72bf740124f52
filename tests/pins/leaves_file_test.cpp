#include <gtest/gtest.h>

#include <filesystem>

#include "../entry/entry_fixture.h"
#include "../program_run.h"
#include "files/game_line.h"
#include "files/leaves_file.h"
#include "messages/messages.h"
#include "pins_helpers.h"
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
// no longer fit their leaves lose them, and the message line says how many.
TEST_F(LeavesFile, ChangedGameFileLosesOnlyTheMismatched) {
    set_language(Language::English);
    struct JapaneseAgain {
        ~JapaneseAgain() { set_language(Language::Japanese); }
    } japanese_again;
    const LeavesGames g = three_games();
    std::string edited = g.games;
    edited.replace(edited.find("2024,5,1,9,0,0"), 14, "2024,5,1,8,0,0");  // game 1, frame 1: 8 pins now
    EXPECT_EQ(leaves_session(dos_text(edited), dos_text(g.leaves), ""), 3);
    EXPECT_EQ(row(23), message("1 game lost its leaves"));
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
    for (const std::string& m : message_rows()) told |= m.rfind("1 game lost its leaves", 0) == 0;
    EXPECT_TRUE(told);
    // A damaged leaves file: its lines that are no leaves count as lost.
    EXPECT_EQ(leaves_session(dos_text(g.games), dos_text("KEGWISE LEAVES 1\nnonsense\n" + leaves_line(2024, 5, 3, "7-10", "7")), ""), 3);
    EXPECT_EQ(row(23), message("1 game lost its leaves"));
    EXPECT_TRUE(has_leaves(0));
    // No file is made for a player who never recorded leaves.
    EXPECT_EQ(leaves_session(kThreeGames, "", "{UP}Dy"), 3);
    EXPECT_FALSE(std::filesystem::exists(home() / "P1.kwz.leaves"));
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
