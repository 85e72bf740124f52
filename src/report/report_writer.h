#pragma once
// The bowler's report as JSON, as a page of text and as a web page, all UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "report/report_figures.h"

struct ReportPage {
    std::string player;             // UTF-8
    ReportRange range;
    std::optional<HandicapRule> handicap;
};

// One object, a field on each line, lists as arrays of objects.
std::string report_json(const ReportFigures& r, const ReportPage& page);
// The page for an 80-column terminal.
std::string report_text(const ReportFigures& r, const ReportPage& page);
// One HTML5 page, whole in itself (inline style and SVG charts, no script,
// nothing fetched): the summary, the charts, then the tables of the text
// page. Reads the comments of the games from the GameTable.
std::string report_html(const ReportFigures& r, const ReportPage& page);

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
