// --report (text and JSON) gathers its figures as it reads the games: the
// page is the one the figures of the whole list of games give.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../program_run.h"
#include "../game_records.h"
#include "files/game_file.h"
#include "files/game_line.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "game/statistics.h"
#include "report/report_figures.h"
#include "report/report_page.h"
#include "report/report_writer.h"

namespace {

GameRecord random_game(std::mt19937& rng) {
    GameRecord g{};
    // Few dates, so that dates hold series of two games or more.
    g.date = random_date(rng, 2020, 3, 3);
    random_balls(rng, g);
    return g;
}

}  // namespace

// The expected pages are built in this process from the whole list of games, then compared byte
// for byte with what the program prints for the same files. The fixed seed makes each run draw the
// same games.
TEST(ReportWalk, PagesAsTheWholeListGivesThem) {
    TempHome home;
    std::mt19937 rng(17);
    PlayerGames p;
    std::string text;
    for (int i = 0; i < 400; ++i) {
        // This line goes into the file but not into p.games, as "nine" stands where a number
        // belongs. It comes before games 7, 60, 113 and so on, so the reader meets such lines
        // between good ones.
        if (i % 53 == 7) text += "2021,3,2,nine,0,0,\n";
        GameRecord g = random_game(rng);
        if (i == 3) {  // the game the leaves line gives
            g.date = DateStamp{2024, 5, 3, 0, 0, 0, 0};
            for (int f = 1; f <= 12; ++f) g.ball[f] = f <= 10 ? BallPair{8, 1} : BallPair{0, 0};
            for (int f = 1; f <= 12; ++f) g.split[f] = f <= 10;
        }
        // The line is formatted from g before the practice flag and the fouls are set on the kept
        // copy, so those reach the program through the marks file alone.
        format_game_line(g, text);
        p.games.slot[p.games.count] = std::make_unique<GameRecord>(g);
        GameRecord& kept = *p.games.slot[p.games.count++];
        kept.practice = rng() % 9 == 0;
        for (int e = 1; e <= 10; ++e)
            if (kept.ball[e].first_ball == 0 && rng() % 3 == 0) set_foul(kept, e, 0, true);
    }
    home.write("P1.kwz", text);
    home.write("P1.kwz.marks", format_marks_file(p.games));
    std::string leaves = "KEGWISE LEAVES 1\n2024-05-03";
    // Agrees with the 8 and 1 bowled in each frame of game 3: eight pins down leave the 7-10, one
    // more leaves the 7.
    for (int f = 1; f <= 10; ++f) leaves += " 7-10 7";
    home.write("P1.kwz.leaves", leaves + " . . . .\n");
    free_player_games(p);

    struct Case {
        const char* args;
        bool json;
        ReportRange range;
    };
    const Case cases[] = {
        {"", false, {}},
        {" --format json", true, {}},
        {" --since 2021-01-01 --until 2021-12-31", false, {20210101, 20211231}},
        {" --since 2021-06-01 --format json", true, {20210601, std::nullopt}},
    };
    for (const Case& c : cases) {
        choose_player("P1");
        read_game_file(current_game_path);
        attach_leaves(current_game_path);
        attach_marks(current_game_path, current_game_list());
        compute_scores(current_games());
        const ReportFigures figures = compute_report(c.range);
        // A range without practice games or series would let the pages agree without testing
        // either.
        ASSERT_GT(figures.practice_games, 0) << c.args;
        ASSERT_GT(figures.series.size(), 0u) << c.args;
        const ReportPage page{"P1", c.range, std::nullopt};
        const std::string expected = c.json ? report_json(figures, page) : report_text(figures, page);
        // The expected page is already a string here, so the list can be emptied before the
        // program runs.
        games_free_all();
        const ProgramRun r = run_kegwise(home, std::string("--report P1") + c.args);
        EXPECT_EQ(r.status, 0) << c.args << r.err;
        EXPECT_TRUE(r.out == expected) << c.args;
    }
}
