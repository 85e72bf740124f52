#include <gtest/gtest.h>

#include "platform/dos/sjis.h"
#include "report/report_figures.h"
#include "report/report_writer.h"
#include "report_helpers.h"

namespace {

// Columns a line takes in a terminal: circled digits and ASCII one each, CJK two.
int columns_of(const std::string& utf8) {
    int n = 0;
    for (std::size_t k = 0; k < utf8.size();) {
        int len = 1;
        const char32_t cp = utf8_decode(std::string_view(utf8).substr(k), len);
        n += cp >= 0x1100 && !(cp >= 0x2460 && cp <= 0x24FF) ? 2 : 1;
        k += static_cast<std::size_t>(len);
    }
    return n;
}

}  // namespace

// The page against a recorded one, line by line; each line fits 80 columns.
TEST(ReportText, PageAsRecorded) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    const ReportPage page{"R1", {}, HandicapRule{220, 90}};
    const auto want = lines_of(report_fixture("R1.txt"));
    const auto got = lines_of(report_text(compute_report(page.range), page));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k], want[k]) << "line " << k + 1;
        EXPECT_LE(columns_of(got[k]), 80) << got[k];
    }
}

// Only the last ten series and the last twelve months are listed; every year is.
TEST(ReportText, ListsAreCutToTheLatest) {
    TempHome home;
    choose_player("MANY");
    for (int month = 1; month <= 24; ++month)
        for (int g = 0; g < 2; ++g) {
            const int i = game_count();
            current_game_list().slot[i] = game_alloc();
            game_init_blank(i);
            DateStamp d{};
            d.year = static_cast<std::int16_t>(2000 + (month - 1) / 12);
            d.month = static_cast<std::int16_t>((month - 1) % 12 + 1);
            d.day = 1;
            game_set_date(i, d);
            current_game_list().count = static_cast<std::int16_t>(i + 1);
        }
    compute_statistics();
    const ReportPage page{"MANY", {date_key_of(2000, 1, 1), std::nullopt}, std::nullopt};
    const std::string text = report_text(compute_report(page.range), page);
    EXPECT_EQ(text.find("2001-02-01"), std::string::npos);  // series 11th from the end
    EXPECT_NE(text.find("2001-03-01"), std::string::npos);
    EXPECT_EQ(text.find("  2000-12  "), std::string::npos);  // month 13th from the end
    EXPECT_NE(text.find("  2001-01  "), std::string::npos);
    EXPECT_NE(text.find("  2000        "), std::string::npos);  // every year
    EXPECT_NE(text.find("(dates 2000-01-01 to ...)"), std::string::npos);
    EXPECT_EQ(text.find("Handicap"), std::string::npos);
}
