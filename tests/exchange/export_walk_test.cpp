// --export writes its rows as it reads the games: the page is the one the
// writers give for the whole list of games, and a file it cannot give whole
// gives no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "../program_run.h"
#include "../game_records.h"
#include "exchange/export_games.h"
#include "files/game_file.h"
#include "files/game_line.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "game/statistics.h"

namespace {

GameRecord random_game(std::mt19937& rng, const char* comment) {
    GameRecord g{};
    g.date = random_date(rng, 1990, 30, 28);
    random_balls(rng, g);
    std::snprintf(g.comment, sizeof g.comment, "%s", comment);
    return g;
}

// The export of the player's games read whole, as a page.
std::string whole_export(bool json) {
    choose_player("P1");
    read_game_file(current_game_path);
    attach_leaves(current_game_path);
    attach_marks(current_game_path, current_game_list());
    compute_scores(current_games());
    return json ? export_json("P1") : export_csv();
}

}  // namespace

// Games of every column some players' exports have (comments that need
// their bytes, leaves, fouls, practice games) among damaged lines.
TEST(ExportWalk, RowsAsTheWholeListGivesThem) {
    const char* comments[] = {"", "league night", "a\x5C" "b", "\x83\x4C\x83\x4E", "=1+2", "with, comma \"q\"", "ctl\x01"};
    for (const bool extras : {false, true}) {
        SCOPED_TRACE(extras ? "every column" : "plain");
        TempHome home;
        std::mt19937 rng(11);
        PlayerGames p;
        std::string text;
        for (int i = 0; i < 300; ++i) {
            if (extras && i % 37 == 5) text += "1996,3,2,nine,0,0,\n";
            GameRecord g = random_game(rng, extras ? comments[rng() % std::size(comments)] : comments[rng() % 2]);
            if (extras && i == 3) {  // the game the leaves line gives
                g.date = DateStamp{2024, 5, 3, 0, 0, 0, 0};
                for (int f = 1; f <= 12; ++f) g.ball[f] = f <= 10 ? BallPair{8, 1} : BallPair{0, 0};
                for (int f = 1; f <= 12; ++f) g.split[f] = f <= 10;
            }
            format_game_line(g, text);
            p.games.slot[p.games.count] = std::make_unique<GameRecord>(g);
            GameRecord& kept = *p.games.slot[p.games.count++];
            kept.practice = extras && rng() % 9 == 0;
            for (int e = 1; e <= 10; ++e)
                if (extras && kept.ball[e].first_ball == 0 && rng() % 3 == 0) set_foul(kept, e, 0, true);
        }
        home.write("P1.kwz", text);
        if (extras) {
            home.write("P1.kwz.marks", format_marks_file(p.games));
            std::string leaves = "KEGWISE LEAVES 1\n2024-05-03";
            for (int f = 1; f <= 10; ++f) leaves += " 7-10 7";
            home.write("P1.kwz.leaves", leaves + " . . . .\n");
        }
        free_player_games(p);
        for (const bool json : {false, true}) {
            const std::string expected = whole_export(json);
            if (extras && !json) {  // the fixture has what it is meant to have
                const std::string header = expected.substr(0, expected.find('\r'));
                for (const char* column : {"comment_sjis", "s1_1", "foul", "practice"})
                    EXPECT_NE(header.find(column), std::string::npos) << column;
            }
            games_free_all();
            const ProgramRun r = run_kegwise(home, json ? "--export P1 --format json" : "--export P1");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(r.out == expected) << "the first byte that differs: "
                                           << std::mismatch(r.out.begin(), r.out.end(), expected.begin(), expected.end()).first - r.out.begin();
            const ProgramRun to_file = run_kegwise(
                home, "--export P1 --output '" + (home / "out").string() + "'" + (json ? " --format json" : ""));
            EXPECT_EQ(to_file.status, 0) << to_file.err;
            EXPECT_TRUE(home.read("out") == expected);
        }
    }
}

// A file of more games than a player may have: no row, the stop told, as
// for the statistics.
TEST(ExportWalk, MoreGamesThanAPlayerMayHaveGiveNoRow) {
    TempHome home;
    std::mt19937 rng(5);
    std::string line;
    format_game_line(random_game(rng, ""), line);
    std::string text;
    for (int i = 0; i <= kMaxGames; ++i) text += line;
    home.write("P1.kwz", text);
    for (const char* args : {"--export P1", "--export P1 --format json", "--stats P1"}) {
        const ProgramRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("too many game : 10000"), std::string::npos) << args << r.err;
    }
}

// A byte a comment cannot give as it is, anywhere in the text (in the part
// looked at sixteen bytes at a time or in the rest), makes it no plain text.
TEST(ExportWalk, PlainTextHasNoByteACommentNeedsTheBytesOf) {
    const std::string line = "1996,3,2,9,0,0,league night  \r\n";
    const std::string text = line + line + line;  // 93 bytes: five blocks of sixteen and 13 more
    EXPECT_TRUE(plain_export_text(text));
    EXPECT_TRUE(plain_export_text(""));
    for (const char odd : {'\x00', '\x01', '\x1A', '\x1F', '\x5C', '\x7E', '\x7F', '\x80', '\x83', '\xFF'})
        for (const std::size_t at : {std::size_t{0}, std::size_t{15}, std::size_t{47}, std::size_t{80}, text.size() - 1}) {
            std::string t = text;
            t[at] = odd;
            EXPECT_FALSE(plain_export_text(t)) << "byte " << static_cast<int>(static_cast<unsigned char>(odd)) << " at " << at;
        }
}
