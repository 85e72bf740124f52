#include <gtest/gtest.h>

#include <filesystem>

#include "../game/game_helpers.h"
#include "../temp_home.h"
#include "../game_records.h"
#include "files/game_file.h"
#include "files/marks_file.h"
#include "game/statistics.h"

namespace {

// Game lines of the game file: nine 9- frames and a tenth of `tenth`, dated 1996-03-02, with a comment.
std::string game_line(const char* tenth, const char* comment) {
    std::string line = "1996,3,2,";
    for (int f = 1; f <= 9; ++f) line += "9,0,0,";
    return line + tenth + "0,0,0,0,0,0," + comment + "\r\n";
}

// The numbers of the marks line of such a game.
std::string marks_numbers(const char* tenth) {
    std::string s = "1996-03-02 ";
    for (int f = 1; f <= 9; ++f) s += "9,0,0,";
    s += tenth;
    return s + "0,0,0,0,0,0";
}

constexpr const char* kOpen = "0,0,0,";   // a tenth of two misses
constexpr const char* kSpare = "0,10,0,"; // a tenth of 0 and a spare (its fill ball 0)

struct Loaded {
    PlayerGames p;
    MarksRead read;
};

std::unique_ptr<Loaded> load(const TempHome& home, const std::string& games, const std::string* marks) {
    home.write("P1.kwz", games);
    if (marks) home.write("P1.kwz.marks", *marks);
    auto l = std::make_unique<Loaded>();
    EXPECT_EQ(read_game_file("C:\\P1.kwz", l->p), GameFileRead::Loaded);
    l->read = attach_marks("C:\\P1.kwz", l->p.games);
    compute_statistics(l->p);
    return l;
}

}  // namespace

// Each line goes to the first game not given one whose date and balls it
// gives, whatever the comment; a line of another form, of an unknown
// version or for no game is lost and leaves every other game as it is.
TEST(MarksFile, LinesFindTheirGames) {
    TempHome home;
    const std::string games = game_line(kOpen, "a") + game_line(kSpare, "b") + game_line(kOpen, "c");
    const std::string marks = "KEGWISE MARKS 1\r\n" + marks_numbers(kOpen) + " P ........................\r\n" +
                              marks_numbers(kSpare) + " - ..................F.F...\r\n" +
                              marks_numbers(kOpen) + " - ...................F....\r\n" +
                              marks_numbers(kOpen) + " - F.......................\r\n" +  // a third open game: none
                              marks_numbers(kOpen) + " X ........................\r\n" +  // no such form
                              "1996-03-02 garbage\r\n";
    const auto l = load(home, games, &marks);
    EXPECT_EQ(l->read.games, 3);
    EXPECT_EQ(l->read.lost, 3);
    const GameRecord* g[3] = {l->p.games.slot[0].get(), l->p.games.slot[1].get(), l->p.games.slot[2].get()};
    EXPECT_TRUE(g[0]->practice);
    EXPECT_EQ(g[0]->foul, 0u);
    EXPECT_FALSE(g[1]->practice);
    EXPECT_EQ(g[1]->foul, foul_bit(10, 0) | foul_bit(11, 0));
    EXPECT_EQ(g[2]->foul, foul_bit(10, 1));
    // The practice game is out of the figures; the fouls are no gutters.
    EXPECT_EQ(l->p.stats.games, 2);
    EXPECT_EQ(l->p.stats.practice_games, 1);
    EXPECT_EQ(l->p.stats.fouls, 3);
    EXPECT_EQ(l->p.stats.gutters, 1);  // the open tenth first ball; those of the spared tenth are fouls
    EXPECT_EQ(every_game_average(l->p.stats), (81 + 91 + 81) / 3);
    EXPECT_EQ(l->p.stats.average, (91 + 81) / 2);

    // Written back as read, less what was lost, which stays in a kept copy.
    EXPECT_EQ(format_marks_file(l->p.games), "KEGWISE MARKS 1\n" + marks_numbers(kOpen) + " P ........................\n" +
                                                 marks_numbers(kSpare) + " - ..................F.F...\n" +
                                                 marks_numbers(kOpen) + " - ...................F....\n");
    EXPECT_EQ(write_marks_file("C:\\P1.kwz", l->p.games).fate, FileFate::Written);
    EXPECT_EQ(home.read("P1.kwz.marks.orig1"), marks);
    EXPECT_EQ(home.read("P1.kwz.marks"), dos_text(format_marks_file(l->p.games)));
    // Only the first save after the read keeps it.
    EXPECT_EQ(write_marks_file("C:\\P1.kwz", l->p.games).fate, FileFate::Written);
    EXPECT_FALSE(std::filesystem::exists(home / "P1.kwz.marks.orig2"));
}

TEST(MarksFile, WithoutOneOrOfAnotherVersionEveryGameIsAsTheGameFileSays) {
    TempHome home;
    const std::string games = game_line(kOpen, "a") + game_line(kSpare, "b");
    const std::string other = "KEGWISE MARKS 2\r\n" + marks_numbers(kOpen) + " P F.......................\r\n";
    for (const std::string* marks : {static_cast<const std::string*>(nullptr), &other}) {
        const auto l = load(home, games, marks);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(l->p.games.slot[i]->foul, 0u);
            EXPECT_FALSE(l->p.games.slot[i]->practice);
        }
        EXPECT_EQ(l->p.stats.games, 2);
        EXPECT_EQ(l->read.lost, marks ? 1 : 0);
        // Nothing to write: no file is made where there was none.
        EXPECT_EQ(write_marks_file("C:\\P1.kwz", l->p.games).fate, marks ? FileFate::Written : FileFate::NotNeeded);
        EXPECT_EQ(std::filesystem::exists(home / "P1.kwz.marks.orig1"), marks != nullptr) << "a file of another version is kept";
    }
}

// A foul kept on a ball that now counts pins, or that the game no longer
// throws, is dropped: the game changed since the foul was typed.
TEST(MarksFile, FoulsThatNoLongerHoldAreDropped) {
    TempHome home;
    const int i = add_game(zeros_then(10, {{10, 0}, {0, 0}}));
    set_foul(game_record(i), 11, 0, true);
    set_foul(game_record(i), 12, 0, true);  // not thrown: entry 11 is no strike
    set_foul(game_record(i), 1, 1, true);
    set_second_ball(i, 1, 4);               // counts pins now
    EXPECT_TRUE(keep_sound_fouls(game_record(i)));
    EXPECT_EQ(game_record(i).foul, foul_bit(11, 0));
    set_first_ball(i, 11, 3);
    EXPECT_FALSE(keep_sound_fouls(game_record(i)));
}
