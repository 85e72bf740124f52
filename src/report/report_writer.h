#pragma once
// The bowler's report as JSON and as a page of text, both UTF-8.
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

// "YYYY-MM-DD" of a date key ("0000-00-00" for a game dated 0, 0, 0).
std::string date_text(DateKey key);
// "YYYY-MM" of a key year * 100 + month.
std::string month_text(DateKey key);
// "YYYY" of a key year.
std::string year_text(DateKey key);

// The handicap the page asks for, when it asks for one and there are games.
std::optional<std::int64_t> page_handicap(const ReportFigures& r, const ReportPage& page);
