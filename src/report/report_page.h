#pragma once
// What a page of the bowler's report shows: whose games, of which dates,
// with which handicap; and the texts every form of the page writes alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/player_leagues.h"
#include "report/report_figures.h"

struct ReportPage {
    std::string player;             // UTF-8
    ReportRange range;
    std::optional<HandicapRule> handicap;
    std::vector<PlayerLeague> leagues{};  // the player's leagues; none: the page has no league part
};

// The tables of the pages show the last of the series and months.
constexpr std::size_t kReportSeries = 10;
constexpr std::size_t kReportMonths = 12;

// "YYYY-MM-DD" of a date key ("0000-00-00" for a game dated 0, 0, 0).
std::string date_text(DateKey key);
// "(dates FROM to TO)" of the page's range, "..." for an open end; empty
// when the page has no range.
std::string range_text(const ReportPage& page);
// "YYYY-MM" of a key year * 100 + month.
std::string month_text(DateKey key);
// "YYYY" of a key year.
std::string year_text(DateKey key);

// The handicap the page asks for, when it asks for one and there are games.
std::optional<std::int64_t> page_handicap(const ReportFigures& r, const ReportPage& page);
