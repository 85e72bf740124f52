#include <gtest/gtest.h>

#include "../game/game_helpers.h"
#include "../pins/pins_helpers.h"
#include "game/statistics.h"
#include "report/html_out.h"
#include "saving/current_games.h"
#include "report_page.h"

namespace {

struct Game {
    std::string number, date, score;
};

// The export's games (CSV) within since..until (dates as YYYY-MM-DD; empty: open).
std::vector<Game> exported_games(const std::string& csv, const std::string& since, const std::string& until) {
    std::vector<Game> games;
    const auto lines = lines_of(csv);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::istringstream row(lines[k]);
        Game g;
        std::getline(row, g.number, ',');
        std::getline(row, g.date, ',');
        std::getline(row, g.score, ',');
        if ((since.empty() || g.date >= since) && (until.empty() || g.date <= until)) games.push_back(g);
    }
    return games;
}

// The months of the JSON report as "month average" pairs.
std::vector<std::string> json_months(const std::string& json) {
    std::vector<std::string> v;
    const std::size_t from = json.find("\"months\": [");
    const std::string months = json.substr(from, json.find(']', from) - from);
    for (const std::string& line : lines_of(months)) {
        const std::size_t m = line.find("\"month\": \""), a = line.find("\"average\": ");
        if (m == std::string::npos) continue;
        const std::size_t a_end = line.find(',', a);
        v.push_back(line.substr(m + 10, 7) + " " + line.substr(a + 11, a_end - a - 11));
    }
    return v;
}

// Every game number and score the score chart's marks carry, in order.
std::pair<std::vector<std::string>, std::vector<std::string>> score_marks(const std::string& page) {
    std::string numbers, scores;
    for (const Mark& m : marks_with(chart_of(page, "scores"), "data-game")) {
        numbers += m.at("data-game") + " ";
        scores += m.at("data-score") + " ";
    }
    return {words_of(numbers), words_of(scores)};
}

void expect_charts_match(const TempHome& home, const std::string& since, const std::string& until) {
    std::string range;
    if (!since.empty()) range += " --since " + since;
    if (!until.empty()) range += " --until " + until;
    const CommandRun page = run_kegwise(home, "--report P --format html" + range);
    ASSERT_EQ(page.status, 0) << range << page.err;
    const std::vector<Game> games = exported_games(run_kegwise(home, "--export P").out, since, until);
    const auto [numbers, scores] = score_marks(page.out);
    ASSERT_EQ(numbers.size(), games.size()) << range;
    ASSERT_EQ(scores.size(), games.size()) << range;
    for (std::size_t k = 0; k < games.size(); ++k) {
        EXPECT_EQ(numbers[k], games[k].number) << range << " mark " << k;
        EXPECT_EQ(scores[k], games[k].score) << range << " game " << games[k].number;
    }
    std::vector<std::string> months;
    for (const Mark& m : marks_with(chart_of(page.out, "months"), "data-average"))
        months.push_back(m.at("data-month") + " " + m.at("data-average"));
    const std::vector<std::string> want = json_months(run_kegwise(home, "--report P --format json" + range).out);
    EXPECT_FALSE(want.empty()) << range;
    EXPECT_EQ(months, want) << range;
}

}  // namespace

TEST(HtmlOut, TextEscapedAndNumbersShort) {
    const std::pair<const char*, const char*> texts[] = {
        {"R&D <b> \"x\" 'y'", "R&amp;D &lt;b&gt; &quot;x&quot; &#39;y&#39;"},
        {"山田 ｶﾅ", "山田 ｶﾅ"},
        {"a\x01" "b\x7F" "c\td\n", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\td\n"},
    };
    for (const auto& [in, want] : texts) {
        std::string out;
        html_text(out, in);
        EXPECT_EQ(out, want) << in;
    }
    const std::pair<double, const char*> numbers[] = {{0, "0"}, {12.04, "12"}, {12.05, "12.1"}, {-3.5, "-3.5"}, {-0.04, "0"},
                                                      {894.25, "894.3"}};
    for (const auto& [v, want] : numbers) {
        std::string out;
        svg_number(out, v);
        EXPECT_EQ(out, want) << v;
    }
}

// One mark per game on the score chart, the export's game numbers and scores
// in table order; one per month on the month chart, the JSON report's months;
// the same under a range of dates.
TEST(ReportHtml, ChartsCarryTheExportsAndTheJsonsFigures) {
    TempHome home;
    home.write("P.kwz", many_games_file(300));
    const std::pair<const char*, const char*> ranges[] = {
        {"", ""}, {"2020-03-08", ""}, {"", "2020-06-22"}, {"2020-02-08", "2020-02-15"}, {"2019-12-31", "2019-12-31"}};
    for (const auto& [since, until] : ranges) expect_charts_match(home, since, until);
    const CommandRun page = run_kegwise(home, "--report P --format html");
    EXPECT_EQ(marks_with(chart_of(page.out, "scores"), "data-game").size(), 300u);
    for (const char* chart : {"months", "spread", "conversion", "first-ball"})
        EXPECT_FALSE(marks_with(chart_of(page.out, chart), "class").empty()) << chart;
}

// Where the games outnumber the columns of the plot, the marks thin out and
// still carry every game's number and score; the page stays light.
TEST(ReportHtml, ManyGamesKeepEveryValueInFewerMarks) {
    TempHome home;
    home.write("P.kwz", many_games_file(kMaxGames));
    const CommandRun page = run_kegwise(home, "--report P --format html");
    ASSERT_EQ(page.status, 0) << page.err;
    const std::vector<Game> games = exported_games(run_kegwise(home, "--export P").out, "", "");
    ASSERT_EQ(games.size(), static_cast<std::size_t>(kMaxGames));
    const auto marks = marks_with(chart_of(page.out, "scores"), "data-game");
    EXPECT_LE(marks.size(), 1000u);
    const auto [numbers, scores] = score_marks(page.out);
    ASSERT_EQ(numbers.size(), games.size());
    for (std::size_t k = 0; k < games.size(); ++k) {
        ASSERT_EQ(numbers[k], games[k].number) << "mark entry " << k;
        ASSERT_EQ(scores[k], games[k].score) << "game " << games[k].number;
    }
    EXPECT_LT(page.out.size(), 3u << 20);
}

// HTML5 without a parse error, and nothing referred to outside the page: a
// name that needs escaping, Japanese names and comments, no games at all,
// and 10000 games.
TEST(ReportHtml, PageIsWholeInItself) {
    TempHome home;
    home.write("R&D.kwz", report_fixture("R1.kwz"));
    home.write("P.kwz", many_games_file(kMaxGames));
    ASSERT_EQ(run_kegwise(home, "--import '" KEGWISE_TEST_DATA "/report/japanese.csv' 山田").status, 0);
    const std::pair<const char*, const char*> pages[] = {
        {"--report 'R&D' --format html --handicap 220:90", "R&amp;D"},
        {"--report 山田 --format html", "日本語のコメント"},
        {"--report 'R&D' --format html --since 2001-01-01", "No games"},
        {"--report P --format html --until 2020-12-31", "<span class=\"player\">P</span>"},
        {"--report P --format html", "10000 games from 2019-12-31"},
    };
    for (const auto& [args, shown] : pages) {
        const CommandRun page = run_kegwise(home, args);
        ASSERT_EQ(page.status, 0) << args << page.err;
        EXPECT_NE(page.out.find(shown), std::string::npos) << args;
        home.write("page.html", page.out);
        const CommandOutput check = check_page(home / "page.html");
        if (check.status == 77) GTEST_SKIP() << check.out;
        EXPECT_EQ(check.status, 0) << args << "\n" << check.out;
    }
}

// --output writes the page to the file, whole, and nothing to the standard
// output; a file that cannot be written is an error that leaves nothing behind.
TEST(ReportHtml, OutputFileTakesThePage) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    const std::filesystem::path dir = home / "out";
    std::filesystem::create_directory(dir);
    home.write("out/page.html", "an older page");
    const std::pair<const char*, const char*> forms[] = {{"--report R1 --format html", "page.html"},
                                                         {"--report R1", "page.txt"},
                                                         {"--export R1 --format json", "page.json"}};
    for (const auto& [args, file] : forms) {
        const std::string stdout_form = run_kegwise(home, args).out;
        const CommandRun r = run_kegwise(home, std::string(args) + " --output '" + (dir / file).string() + "'");
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(read_file(dir / file), stdout_form) << args;
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool can_refuse = ::geteuid() != 0;  // root writes into a read-only directory all the same
    const CommandRun refused = run_kegwise(home, "--report R1 --format html --output '" + (dir / "page.html").string() + "'");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    if (can_refuse) {
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("kegwise: can't write " + (dir / "page.html").string()), std::string::npos) << refused.err;
    }
    const CommandRun missing = run_kegwise(home, "--report R1 --format html --output '" + (dir / "no/such/page.html").string() + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("can't write " + (dir / "no/such/page.html").string() + ": No such file or directory\n"),
              std::string::npos)
        << missing.err;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 3u);  // page.html, page.txt, page.json and no temporary file
}

// With the pins left standing recorded, the leaves chart draws the most
// frequent leaves, each mark the JSON report's leave with its chances and
// conversions, in its order; the page is still whole in itself. Saved and
// read back by the command, so that the leaves come from their own file.
TEST(ReportHtml, LeavesChartCarriesTheJsonsLeaves) {
    TempHome home;
    choose_player("P");
    const std::vector<std::vector<std::string>> games = {
        {"7-10", "7", "7-10", "", "10", "", "10", "10", "", "3-6-10", "", "5-6", "5-6", "2", "", "", "", "", "7-10"},
        {"4", "", "6", "", "2-4-5-8", "8", "10", "", "1-2-4", "2", "9", "", "7", "7", "3-6", "", "4-7-10", "4-7", "", "", ""},
    };
    for (int round = 0; round < 8; ++round)
        for (const auto& leaves : games) add_game_by_leaves(leaves, 2024, 1 + round, 6);
    add_game(repeat({9, 1}, 10));  // a game without leaves
    compute_statistics();
    ASSERT_TRUE(save_games());
    const CommandRun page = run_kegwise(home, "--report P --format html");
    ASSERT_EQ(page.status, 0) << page.err;
    const std::string json = run_kegwise(home, "--report P --format json").out;
    const std::size_t from = json.find("\"leaves\": [");
    ASSERT_NE(from, std::string::npos);
    // Each leave of the JSON as {"leave": .., "chances": .., "made": ..}, the first 12.
    std::vector<std::string> want;
    for (const std::string& line : lines_of(json.substr(from, json.find(']', from) - from)))
        if (line.find("\"leave\"") != std::string::npos) want.push_back(line.substr(line.find('{'), line.find('}') - line.find('{') + 1));
    ASSERT_GT(want.size(), 12u);
    want.resize(12);
    std::vector<std::string> got;
    for (const Mark& m : marks_with(chart_of(page.out, "leaves"), "data-leave"))
        got.push_back("{\"leave\": \"" + m.at("data-leave") + "\", \"chances\": " + m.at("data-chances") +
                      ", \"made\": " + m.at("data-made") + "}");
    EXPECT_EQ(got, want);
    EXPECT_NE(page.out.find("Left after the first ball"), std::string::npos);
    home.write("page.html", page.out);
    const CommandOutput check = check_page(home / "page.html");
    if (check.status == 77) GTEST_SKIP() << check.out;
    EXPECT_EQ(check.status, 0) << check.out;
}

// What a reader of the page and its search result is told: the player's
// own texts marked Japanese where they are (so that they are drawn in a
// Japanese font), a description, a name on every column head, and every
// box that may scroll sideways reachable from the keyboard and named.
TEST(ReportHtml, NamesLanguagesAndScrollersForEveryReader) {
    TempHome home;
    ASSERT_EQ(run_kegwise(home, "--import '" KEGWISE_TEST_DATA "/report/japanese.csv' 山田").status, 0);
    const CommandRun page = run_kegwise(home, "--report 山田 --format html");
    ASSERT_EQ(page.status, 0) << page.err;
    const std::string& html = page.out;
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos) << "the page's own words are English";
    EXPECT_NE(html.find("<span class=\"player\"><span lang=\"ja\">山田</span></span>"), std::string::npos);
    EXPECT_NE(html.find("<td><span lang=\"ja\">日本語のコメント</span></td>"), std::string::npos);
    EXPECT_EQ(html.find("<span lang=\"ja\">Sato"), std::string::npos) << "an ASCII comment is not marked";
    EXPECT_NE(html.find("<meta name=\"description\" content=\"The bowler"), std::string::npos);
    EXPECT_EQ(html.find("<th></th>"), std::string::npos);
    EXPECT_EQ(html.find("<th class=\"n\"></th>"), std::string::npos);
    std::size_t scrollers = 0;
    for (const Mark& m : marks_with(html, "class")) {
        const std::string& c = m.at("class");
        if (c != "wrap" && c != "chart" && c != "chart wide") continue;
        ++scrollers;
        EXPECT_EQ(m.count("tabindex") ? m.at("tabindex") : "", "0") << c;
        EXPECT_FALSE(m.count("aria-label") == 0 || m.at("aria-label").empty()) << c;
    }
    EXPECT_GT(scrollers, 8u);
    home.write("page.html", html);
    const CommandOutput check = check_page(home / "page.html");
    if (check.status == 77) GTEST_SKIP() << check.out;
    EXPECT_EQ(check.status, 0) << check.out;
}

// The last games and the practice games each carry their own game's
// comment, over the whole table and under ranges of dates (the page is made
// as the games are read, the comments kept by game number).
TEST(ReportHtml, EveryListedGameShowsItsOwnComment) {
    TempHome home;
    const std::string file = many_games_file(60);
    home.write("P.kwz", file);
    // Games 4, 25 and 50 are practice games.
    std::string marks = "KEGWISE MARKS 1\r\n";
    const std::vector<std::string> lines = lines_of(file);
    for (const int g : {4, 25, 50}) {
        std::vector<std::string> f;
        std::istringstream fields(lines[static_cast<std::size_t>(g)]);
        for (std::string v; std::getline(fields, v, ',');) f.push_back(v);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]));
        std::string balls;
        for (std::size_t k = 3; k < 39; ++k) balls += (k > 3 ? "," : "") + f[k];
        marks += std::string(date) + " " + balls + " P " + std::string(24, '.') + "\r\n";
    }
    home.write("P.kwz.marks", marks);
    const struct {
        const char* range;
        std::vector<std::string> last, practice;  // game numbers, table order
    } cases[] = {
        {"", {"49", "51", "52", "53", "54", "55", "56", "57", "58", "59"}, {"4", "25", "50"}},
        {" --until 2020-02-22", {"15", "16", "17", "18", "19", "20", "21", "22", "23", "59"}, {"4"}},
        {" --since 2020-03-01 --until 2020-03-22", {"26", "27", "28", "29", "30", "31", "32", "33", "34", "35"}, {"25"}},
        {" --since 2021-01-01", {}, {}},
    };
    for (const auto& c : cases) {
        const CommandRun page = run_kegwise(home, std::string("--report P --format html") + c.range);
        ASSERT_EQ(page.status, 0) << c.range << page.err;
        // Each table's game numbers, every row's comment checked.
        const auto rows_of = [&](const char* caption) {
            std::vector<std::string> numbers;
            const std::size_t from = page.out.find(caption);
            if (from == std::string::npos) return numbers;
            const std::string table = page.out.substr(from, page.out.find("</table>", from) - from);
            for (const std::string& line : lines_of(table)) {
                const std::size_t n = line.find("<tr><td class=\"n\">");
                if (n != 0) continue;
                const std::string number = line.substr(18, line.find('<', 18) - 18);
                if (number.empty()) continue;  // the practice games' average
                const std::size_t last = line.rfind("<td>");
                EXPECT_EQ(line.substr(last, line.size() - last), "<td>c " + number + "</td></tr>") << c.range << " " << caption;
                numbers.push_back(number);
            }
            return numbers;
        };
        EXPECT_EQ(rows_of("<caption>Last games</caption>"), c.last) << c.range;
        EXPECT_EQ(rows_of("<caption>Practice games"), c.practice) << c.range;
    }
}
