#pragma once
// What a page of the bowler's report shows: whose games, of which dates,
// with which handicap; and the texts every form of the page writes alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/player_leagues.h"
#include "report/report_figures.h"

// The comments of a player's games (their Shift-JIS bytes, trailing spaces
// dropped) kept in one buffer as the games are read, for a page made without
// the games held: add() each game's in table order, of(n) the comment of
// game n.
struct ReportComments {
    std::string bytes;
    std::vector<std::uint32_t> ends;  // game n's comment ends at ends[n], begins at ends[n - 1]
    void add(std::string_view sjis) {
        bytes.append(sjis);
        ends.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
    std::string_view of(int n) const {
        const std::size_t at = static_cast<std::size_t>(n);
        const std::size_t from = at == 0 ? 0 : ends[at - 1];
        return std::string_view(bytes).substr(from, ends[at] - from);
    }
};

struct ReportPage {
    std::string player;             // UTF-8
    ReportRange range;
    std::optional<HandicapRule> handicap;
    std::vector<PlayerLeague> leagues{};  // the player's leagues; none: the page has no league part
    // The games' comments, when the page is made of games not held; none:
    // the web page reads them from the current player's games.
    const ReportComments* comments = nullptr;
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
