/*
 * Lays the report out as plain text in fixed columns. report_text passes one string through the
 * sections in page order, and each appends its own lines. Most lines go through add_line, with
 * optional figures first turned into padded text by fixed2 or whole, so that a missing one fills
 * its column with "-". The league section joins strings directly instead and sizes its games
 * column from the text it is about to print.
 */
#include <cstdarg>
#include <algorithm>
#include <cstdio>

#include "platform/dos/sjis.h"
#include "report/report_writer.h"
#include "text/field_text.h"

namespace {

// The attribute has the compiler check the arguments against the format: fmt is parameter 2 and
// the values start at 3. It sits on a separate declaration because GCC does not accept it in this
// place on a definition.
void add_line(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void add_line(std::string& out, const char* fmt, ...) {
    // vsnprintf keeps at most 159 bytes of a line and drops the rest. The newline is added
    // afterwards, so even a cut line ends properly.
    char buf[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    out += buf;
    out += '\n';
}

// A figure with two decimals right-aligned in width, or "-" when it has none.
std::string fixed2(std::optional<double> v, int width) {
    char buf[48];
    // The width is a minimum: 187.5 in width 8 becomes two spaces and "187.50", while a longer
    // number pushes the rest of the line to the right.
    if (v) std::snprintf(buf, sizeof buf, "%*.2f", width, *v);
    else std::snprintf(buf, sizeof buf, "%*s", width, "-");
    return buf;
}

std::string whole(std::optional<std::int64_t> v, int width) {
    char buf[48];
    if (v) std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(*v));
    else std::snprintf(buf, sizeof buf, "%*s", width, "-");
    return buf;
}

// Turns a figure into "no value" when there are no games, so that whole prints "-" and not a score
// nobody bowled.
std::optional<std::int64_t> if_games(const ReportFigures& r, std::int64_t v) {
    return r.games ? std::optional<std::int64_t>(v) : std::nullopt;
}

void heading(std::string& out, const ReportFigures& r, const ReportPage& page) {
    add_line(out, "Bowler's report: %s", page.player.c_str());
    std::string range = range_text(page);
    // The gap is added only when there is a range, so the line has no trailing spaces without one.
    if (!range.empty()) range.insert(0, "  ");
    if (r.games == 0) add_line(out, "No games%s", range.c_str());
    else add_line(out, "%d game%s from %s to %s%s", r.games, r.games == 1 ? "" : "s", date_text(r.first_date).c_str(),
                  date_text(r.last_date).c_str(), range.c_str());
}

void summary(std::string& out, const ReportFigures& r, const ReportPage& page) {
    // A blank line goes through "%s" because an empty format string can draw a compiler warning.
    add_line(out, "%s", "");
    add_line(out, "%s", "SUMMARY");
    add_line(out, "  Games        %8d    Average      %8s    High game    %8s", r.games,
             fixed2(quotient(r.total, r.games), 8).c_str(), whole(if_games(r, r.high_game), 8).c_str());
    add_line(out, "  Total        %8lld    Last 10      %8s    Low game     %8s", static_cast<long long>(r.total),
             fixed2(quotient(r.last_10_total, r.last_10_games), 8).c_str(), whole(if_games(r, r.low_game), 8).c_str());
    add_line(out, "  200 games    %8d    Last 30      %8s    300 games    %8d", r.games_200,
             fixed2(quotient(r.last_30_total, r.last_30_games), 8).c_str(), r.games_300);
    add_line(out, "  Clean games  %8d    Clean %%      %8s    First ball   %8s", r.clean_games,
             fixed2(percent_of(Tally{r.clean_games, r.games}), 8).c_str(),
             fixed2(quotient(r.first_ball_pins, r.strikes.chances), 8).c_str());
    // The handicap cell appears only when the page asks for one; if page_handicap then has no
    // value, the cell shows "-".
    if (page.handicap)
        add_line(out, "  Open frames  %8lld    Strike run   %8d    Handicap %3d:%-3d%s", static_cast<long long>(r.open_frames),
                 r.best_strike_run, page.handicap->basis, page.handicap->percent, whole(page_handicap(r, page), 4).c_str());
    else
        add_line(out, "  Open frames  %8lld    Strike run   %8d", static_cast<long long>(r.open_frames), r.best_strike_run);
    if (r.fouls > 0)
        add_line(out, "  Fouls        %8lld    Fouls/game   %8s", static_cast<long long>(r.fouls),
                 fixed2(quotient(r.fouls, r.games), 8).c_str());
}

// The practice games, apart from every other figure; nothing without any.
void practice(std::string& out, const ReportFigures& r) {
    if (r.practice_games == 0) return;
    add_line(out, "%s", "");
    add_line(out, "%s", "PRACTICE (in no other figure)");
    // The high game needs no guard against a missing value, as the return above has already dealt
    // with zero practice games.
    add_line(out, "  Games        %8d    Average      %8s    High game    %8d", r.practice_games,
             fixed2(quotient(r.practice_total, r.practice_games), 8).c_str(), r.practice_high);
    for (const GameFigure& g : r.practice_list)
        add_line(out, "  game %-5d %s %6d", g.number, date_text(g.date).c_str(), g.score);
}

void conversions(std::string& out, const ReportFigures& r) {
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s", "CONVERSIONS", "made", "chances", "percent");
    const std::pair<const char*, const Tally*> rows[] = {
        {"Strikes", &r.strikes}, {"Spares", &r.spares}, {"Single pins", &r.single_pins}, {"Splits", &r.splits}};
    for (const auto& [name, t] : rows)
        add_line(out, "  %-21s%8lld%10lld%s", name, static_cast<long long>(t->made), static_cast<long long>(t->chances),
                 fixed2(percent_of(*t), 10).c_str());
}

void series(std::string& out, const ReportFigures& r) {
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s%10s", "SERIES (last 10)", "games", "total", "high", "average");
    // With 14 series and a limit of 10, printing starts at index 4. The sizes are compared before
    // subtracting because the unsigned difference would wrap for a shorter list.
    const std::size_t from = r.series.size() > kReportSeries ? r.series.size() - kReportSeries : 0;
    for (std::size_t k = from; k < r.series.size(); ++k) {
        const PeriodFigures& p = r.series[k];
        add_line(out, "  %-21s%8d%10lld%10d%s", date_text(p.key).c_str(), p.games, static_cast<long long>(p.total),
                 p.high_game, fixed2(quotient(p.total, p.games), 10).c_str());
    }
    if (r.series.empty()) add_line(out, "  %s", "no date with two games or more");
    // The "3" is fixed text in the games column. The figure comes from the report's own
    // high_series, not from the rows above, so it may belong to a series that is not printed.
    add_line(out, "  %-21s%8s%s", "High series", "3", whole(r.high_series, 10).c_str());
}

// Prints the last `shown` entries of the list; a caller that wants them all passes the list's own
// size. `month` must match the kind of key in the list, as it picks the function that turns the
// key into text.
void periods(std::string& out, const char* title, const std::vector<PeriodFigures>& list, std::size_t shown,
             bool month) {
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s%10s%10s", title, "games", "average", "high", "strike %", "spare %");
    const std::size_t from = list.size() > shown ? list.size() - shown : 0;
    for (std::size_t k = from; k < list.size(); ++k) {
        const PeriodFigures& p = list[k];
        const std::string name = month ? month_text(p.key) : year_text(p.key);
        add_line(out, "  %-21s%8d%s%10d%s%s", name.c_str(), p.games, fixed2(quotient(p.total, p.games), 10).c_str(), p.high_game,
                 fixed2(percent_of(p.strikes), 10).c_str(), fixed2(percent_of(p.spares), 10).c_str());
    }
}

// Carries the two counts over into the type percent_of takes.
Tally tally_of(const LeaveTally& t) { return Tally{t.made, t.chances}; }

void leave_rows(std::string& out, const char* title, const std::vector<LeaveTally>& list) {
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s", title, "made", "chances", "percent");
    for (const LeaveTally& t : list)
        add_line(out, "  %-21s%8lld%10lld%s", leave_name(t.leave).c_str(), static_cast<long long>(t.made),
                 static_cast<long long>(t.chances), fixed2(percent_of(tally_of(t)), 10).c_str());
    if (list.empty()) add_line(out, "  %s", "none");
}

// The leaves of the first ball, in games that have leaves (the others count in none of these).
void leaves(std::string& out, const ReportFigures& r) {
    const LeaveFigures& f = r.leaves;
    if (f.games == 0) {
        add_line(out, "%s", "");
        add_line(out, "%s", "LEAVES");
        add_line(out, "  %s", "no game with the pins left standing");
        return;
    }
    char title[64];
    // The title shares the 23-character first column with the headings: "LEAVES (1234 games)"
    // takes 19, and a title beyond 23 would shift the headings of its table.
    std::snprintf(title, sizeof title, "LEAVES (%d game%s)", f.games, f.games == 1 ? "" : "s");
    leave_rows(out, title, f.leaves);
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s", "SINGLE PINS", "made", "chances", "percent");
    // The arrays are indexed by pin number, so the loop runs from 1 to 10 and leaves index 0
    // alone.
    for (int p = 1; p <= 10; ++p) {
        const LeaveTally& t = f.single_pins[p];
        add_line(out, "  %-21d%8lld%10lld%s", p, static_cast<long long>(t.made), static_cast<long long>(t.chances),
                 fixed2(percent_of(tally_of(t)), 10).c_str());
    }
    leave_rows(out, "SPLITS", f.splits);
    add_line(out, "%s", "");
    add_line(out, "%-23s%8s%10s%10s", "LEFT AFTER THE FIRST", "left", "balls", "percent");
    // The percent here is the share of first balls that left the pin standing, not a conversion
    // rate: 30 of 120 balls is 25.00. Every row has the same divisor.
    for (int p = 1; p <= 10; ++p)
        add_line(out, "  %-21d%8lld%10lld%s", p, static_cast<long long>(f.pin_left[p]), static_cast<long long>(f.first_balls),
                 fixed2(percent_of(Tally{f.pin_left[p], f.first_balls}), 10).c_str());
}

constexpr std::size_t kLeagueGameCellsLeast = 15, kLeagueGameCellsMost = 36;

// A league week holds year, month and day as separate numbers, not as a DateKey, so date_text does
// not apply.
std::string league_date(const PlayerLeagueWeek& w) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", w.year, w.month, w.day);
    return buf;
}

// Widens the int to the type whole takes. Width 1 adds no padding inside a sentence; the week rows
// use 8 for the column.
std::string average_or_dash(std::optional<int> average, int width) {
    return whole(average ? std::optional<std::int64_t>(*average) : std::nullopt, width);
}

// What the bowler bowled in a week, for the games column.
std::string week_games(const PlayerLeagueWeek& w) {
    return league_week_games(w, "  ", [](std::optional<int> g) {
        // Scores take three places and a missing game a padded "-", so the games of different
        // weeks stay under each other.
        return whole(g ? std::optional<std::int64_t>(*g) : std::nullopt, 3);
    });
}

// The player's part of each league: the league, the bowler and the team,
// then a line a week held with the average and handicap carried out of it.
void leagues(std::string& out, const ReportPage& page) {
    for (const PlayerLeague& l : page.leagues) {
        // Lines are appended directly in this section, so long league, team or file names are not
        // cut by the buffer of add_line.
        out += '\n';
        if (!l.error.empty()) {
            out += l.file.empty() ? std::string("LEAGUE FILES\n") : "LEAGUE FILE " + l.file + "\n";
            out += "  could not be read: " + l.error + "\n";
            // Nothing else of an entry with an error is printed; the next league follows.
            continue;
        }
        out += "LEAGUE: " + l.league + " (" + l.file + ")\n";
        out += "  Bowler " + l.bowler + ", team " + std::to_string(l.team) + " " + l.team_name + "\n";
        // The + binds tighter than ?:, so each branch is a whole joined text and only one of them
        // is appended.
        out += l.handicap.on ? "  Handicap " + league_handicap_text(l.handicap) + "; entering average " +
                                   average_or_dash(l.entering_average, 1) + ", handicap " + std::to_string(l.entering_handicap)
                             : "  Scratch; entering average " + average_or_dash(l.entering_average, 1);
        out += '\n';
        if (l.weeks.empty()) {
            out += "  no week bowled yet\n";
            continue;
        }
        // The games column as wide as its widest text, within the page's width.
        std::size_t cells = kLeagueGameCellsLeast;
        // The width is settled over all weeks before the heading is printed, so heading and rows
        // agree. Length is counted in Shift-JIS bytes, where a full-width character takes two
        // bytes, matching its two cells, and not the three it usually has in UTF-8. Texts of 12,
        // 20 and 41 bytes give 15, 20 and then 36.
        for (const PlayerLeagueWeek& w : l.weeks)
            cells = std::max(cells, std::min(kLeagueGameCellsMost, utf8_to_sjis(week_games(w)).size()));
        // The spacing mirrors the rows below: 8 cells for the week, 10 and a gap of 2 for the
        // date, the games column, then 8 for the average and 10 for the handicap. A change to one
        // needs the same change in the other.
        out += "  Week  Date        " + fit_cells("Games", cells) + " Average  Handicap\n";
        for (const PlayerLeagueWeek& w : l.weeks) {
            char week[16];
            std::snprintf(week, sizeof week, "  %4d  ", w.week);
            out += week + league_date(w) + "  " + fit_cells(week_games(w), cells) +
                   average_or_dash(w.average, 8) + whole(std::optional<std::int64_t>(w.handicap), 10) + "\n";
        }
    }
}

}  // namespace

// Each section after the heading starts with its own blank line, so sections can be reordered
// without touching their neighbours. Practice and leagues add nothing at all when there are none.
std::string report_text(const ReportFigures& r, const ReportPage& page) {
    std::string out;
    heading(out, r, page);
    summary(out, r, page);
    conversions(out, r);
    series(out, r);
    periods(out, "MONTHS (last 12)", r.months, kReportMonths, true);
    periods(out, "YEARS", r.years, r.years.size(), false);
    leaves(out, r);
    practice(out, r);
    leagues(out, page);
    return out;
}
