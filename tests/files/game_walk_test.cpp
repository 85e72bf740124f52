// A walk over a game file gives the games, their leaves and marks, the
// damage and the statistics that reading the whole file gives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "../temp_home.h"
#include "../game_records.h"
#include "files/game_file.h"
#include "files/game_line.h"
#include "files/game_walk.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "game/statistics.h"

namespace {

// A game of random balls: mostly what a bowler throws, now and then a
// number no bowler throws (a file edited by hand).
GameRecord random_game(std::mt19937& rng) {
    GameRecord g{};
    g.date = random_date(rng, 1990, 30, 28);
    random_balls(rng, g, true);
    std::snprintf(g.comment, sizeof g.comment, "%s", rng() % 3 ? "league night" : "");
    return g;
}

// Every field a reader or a statistics pass sets.
void expect_same_game(const GameRecord& a, const GameRecord& b, int index) {
    std::string la, lb;
    format_game_line(a, la);
    format_game_line(b, lb);
    EXPECT_EQ(la, lb) << "game " << index;
    EXPECT_STREQ(a.comment, b.comment) << "game " << index;
    EXPECT_EQ(0, std::memcmp(a.score, b.score, sizeof a.score)) << "game " << index;
    EXPECT_EQ(a.total, b.total) << "game " << index;
    EXPECT_EQ(a.average, b.average) << "game " << index;
    EXPECT_EQ(a.practice, b.practice) << "game " << index;
    EXPECT_EQ(a.foul, b.foul) << "game " << index;
    EXPECT_EQ(0, std::memcmp(a.leave, b.leave, sizeof a.leave)) << "game " << index;
}

void expect_same_stats(const PlayerStats& a, const PlayerStats& b) {
#define KW_SAME(f) EXPECT_EQ(a.f, b.f) << #f
    KW_SAME(high); KW_SAME(strikes); KW_SAME(spares); KW_SAME(splits); KW_SAME(gutters); KW_SAME(racks);
    KW_SAME(total_pins); KW_SAME(first_ball_pins); KW_SAME(average); KW_SAME(after_strike_pins);
    KW_SAME(after_spare_pins); KW_SAME(after_strike_frames); KW_SAME(after_spare_frames); KW_SAME(games);
    KW_SAME(fouls); KW_SAME(practice_games); KW_SAME(practice_pins); KW_SAME(file_average); KW_SAME(file_high);
#undef KW_SAME
}

// The file at C:\P1.kwz read whole (with its leaves, marks and statistics)
// and walked, compared game by game.
struct WholeRead {
    PlayerStats stats{};
    GameFileDamage damage;
    int games_with_leaves = 0;
};

WholeRead expect_walk_as_whole_read(GameFileRead expected = GameFileRead::Loaded) {
    WholeRead out;
    PlayerGames whole;
    GameFileDamage whole_damage;
    GameFileStop whole_stop;
    EXPECT_EQ(read_game_file("C:\\P1.kwz", whole, &whole_damage, nullptr, &whole_stop), expected);
    out.games_with_leaves = attach_leaves("C:\\P1.kwz", whole.games).games;
    attach_marks("C:\\P1.kwz", whole.games);
    compute_statistics(whole);

    for (const WalkReading how : {WalkReading::Whole, WalkReading::AsItGoes}) {
        SCOPED_TRACE(how == WalkReading::Whole ? "read whole" : "read as it goes");
        GameWalk walk;
        GameFileDamage walk_damage;
        EXPECT_EQ(walk.open("C:\\P1.kwz", &walk_damage, how), GameFileRead::Loaded);
        const std::size_t most = walk.most_games();
        StatsTally tally;
        GameRecord game;
        int i = 0;
        while (walk.next(game)) {
            add_to_statistics(tally, game);
            if (i >= whole.games.count) break;
            expect_same_game(game, *whole.games.slot[i], i);
            ++i;
        }
        GameFileStop walk_stop;
        EXPECT_EQ(walk.finish(&walk_stop), expected);
        EXPECT_EQ(i, whole.games.count);
        EXPECT_EQ(walk.games(), whole.games.count);
        if (expected == GameFileRead::Loaded) {
            EXPECT_LE(static_cast<std::size_t>(i), most);
            if (how == WalkReading::Whole) {
                EXPECT_LT(most, static_cast<std::size_t>(-1));
            }
        } else {
            EXPECT_EQ(walk_stop.why, whole_stop.why);
        }
        EXPECT_EQ(walk_damage.lines, whole_damage.lines);
        EXPECT_EQ(walk_damage.first_line, whole_damage.first_line);
        EXPECT_EQ(walk_damage.rewritten, whole_damage.rewritten);
        EXPECT_EQ(walk_damage.after_ctrl_z, whole_damage.after_ctrl_z);
        expect_same_stats(finish_statistics(tally), whole.stats);
    }
    out.stats = whole.stats;
    out.damage = whole_damage;
    free_player_games(whole);
    return out;
}

}  // namespace

// Random games, some practice games and fouls among them, and lines of
// every kind of damage between them: each game, the damage and every
// statistic are the same one game at a time.
TEST(GameWalk, GivesWhatAWholeReadGives) {
    TempHome home;
    std::mt19937 rng(7);
    const char* damage[] = {
        "nonsense\n",
        "1996,3,2,9,0,0,nine,0,0,\n",                 // a word for a number
        "1996,3,2,9,0,0,\n",                          // cut short
        "\n",                                         // empty
        "1996,3,2,99999,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,x\n",
    };
    for (int round = 0; round < 4; ++round) {
        PlayerGames p;
        std::string text;
        const int n = 50 + static_cast<int>(rng() % 200);
        for (int i = 0; i < n; ++i) {
            if (round > 0 && rng() % 10 == 0) text += damage[rng() % std::size(damage)];
            if (round > 1 && rng() % 40 == 0) text += std::string(600 + rng() % 600, '7') + "\n";  // longer than a read
            GameRecord g = random_game(rng);
            format_game_line(g, text);
            p.games.slot[p.games.count] = std::make_unique<GameRecord>(g);
            GameRecord& kept = *p.games.slot[p.games.count++];
            kept.practice = rng() % 8 == 0;
            for (int e = 1; e <= 10; ++e)
                if (kept.ball[e].first_ball == 0 && rng() % 3 == 0) set_foul(kept, e, 0, true);
        }
        if (round == 3) text += "\x1A" "1996,3,2,after the end\n";
        home.write("P1.kwz", round % 2 ? dos_text(text) : text);
        home.write("P1.kwz.marks", dos_text(format_marks_file(p.games) + "a line for no game\n"));
        free_player_games(p);
        SCOPED_TRACE(round);
        const WholeRead read = expect_walk_as_whole_read();
        EXPECT_GT(read.stats.practice_games, 0);
        EXPECT_GT(read.stats.fouls, 0);
        if (round > 0) {
            EXPECT_GT(read.damage.rewritten, 0);
        }
    }
}

// Leaves beside the file go to their games, two games of the same balls
// each to its own line, as a whole read gives them.
TEST(GameWalk, GivesEachGameItsLeaves) {
    TempHome home;
    GameRecord g{};
    g.date = DateStamp{2024, 5, 3, 0, 0, 0, 0};
    for (int f = 1; f <= 10; ++f) {
        g.ball[f] = BallPair{8, 1};
        g.split[f] = 1;
    }
    std::string text;
    for (int k = 0; k < 3; ++k) format_game_line(g, text);
    std::string leaves = "KEGWISE LEAVES 1\n";
    for (const char* second : {"7", "10"}) {
        leaves += "2024-05-03";
        for (int f = 1; f <= 10; ++f) leaves += std::string(" 7-10 ") + second;
        leaves += " . . . .\n";
    }
    home.write("P1.kwz", text);
    home.write("P1.kwz.leaves", leaves);
    EXPECT_EQ(expect_walk_as_whole_read().games_with_leaves, 2);
}

// More games than a player may have: the walk stops where a whole read
// stops, for the same reason.
TEST(GameWalk, StopsPastTheMostGames) {
    TempHome home;
    std::mt19937 rng(3);
    GameRecord g = random_game(rng);
    std::string line;
    format_game_line(g, line);
    std::string text;
    for (int i = 0; i <= kMaxGames; ++i) text += line;
    home.write("P1.kwz", text);
    expect_walk_as_whole_read(GameFileRead::Stopped);
}
