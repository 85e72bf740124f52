/*
 * Builds the report page as one HTML string, from figures already counted and a page description.
 * report_html passes the same string to the section writers one after another, and they append to
 * it, so the order of the calls is the order of the page. Rates are formed here from the counts
 * through quotient and percent_of, and a rate with nothing to divide by comes out as "-". Tables
 * are written through Table, which opens its markup when constructed and closes it when destroyed,
 * so the scope of a Table object decides where the table ends.
 */
#include <algorithm>
#include <cstdio>

#include "exchange/export_games.h"
#include "report/html_out.h"
#include "report/report_charts.h"
#include "report/report_style.h"
#include "report/report_writer.h"

namespace {

constexpr std::size_t kShownGames = 10;  // the last games, with their comments

// An empty rate is kept apart from a rate of zero: 0 splits made of 5 shows "0.00", while 0 of 0
// has no percentage and shows "-".
std::string fixed2(std::optional<double> v) {
    if (!v) return "-";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", *v);
    return buf;
}

std::string whole(std::optional<std::int64_t> v) { return v ? std::to_string(*v) : "-"; }

// high_game and low_game stay 0 when no game was counted; this turns that 0 into an empty value,
// so that whole shows "-" and not a score of 0.
std::optional<std::int64_t> if_games(const ReportFigures& r, std::int64_t v) {
    return r.games ? std::optional<std::int64_t>(v) : std::nullopt;
}

// The period line under the name, as the text report words it.
std::string period_of(const ReportFigures& r, const ReportPage& page) {
    std::string range = range_text(page);
    // The separating space is added only when there is range text, so both wordings below can
    // append it without leaving a blank at the end.
    if (!range.empty()) range.insert(0, " ");
    // Without games first_date and last_date are still 0, so this returns before they are worded
    // as dates.
    if (r.games == 0) return "No games" + range;
    return std::to_string(r.games) + (r.games == 1 ? " game from " : " games from ") + date_text(r.first_date) + " to " +
           date_text(r.last_date) + range;
}

// Text of the player's own (a name, a comment): marked Japanese where it
// holds any character beyond ASCII (the only others Shift-JIS has), so that
// a browser draws it in a Japanese font, full-width forms at full width.
void own_text(std::string& out, std::string_view utf8) {
    // char may be signed, and a byte such as 0xE3 would then be negative and pass as below 0x80;
    // the cast keeps it at 227. An empty text counts as ASCII and gets no span.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (!ascii) out += "<span lang=\"ja\">";
    html_text(out, utf8);
    if (!ascii) out += "</span>";
}

void head(std::string& out, const ReportFigures& r, const ReportPage& page) {
    // The page's own words are English; the player's texts are marked as theirs.
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"color-scheme\" content=\"light dark\">\n"
           // The page is whole in itself: a browser is told to fetch nothing at all.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           "<title>Bowler's report: ";
    // A title element holds text and no markup, so the name goes through html_text here; the span
    // of own_text would show up as characters in the title.
    html_text(out, page.player);
    out += "</title>\n<meta name=\"description\"";
    html_attr(out, "content", "The bowler's report of " + page.player + ": " + period_of(r, page) +
                                  ", with the averages, conversions, leaves and the last games.");
    // The policy above admits styles written into the page itself and nothing else, so the sheet
    // has to be embedded; a linked sheet, a script or an image would be refused by the browser.
    out += ">\n<style>";
    out += kReportStyle;
    out += "</style>\n</head>\n<body>\n";
}

void header(std::string& out, const ReportFigures& r, const ReportPage& page) {
    out += "<header><h1>Bowler's report: <span class=\"player\">";
    own_text(out, page.player);
    out += "</span></h1><p class=\"period\">";
    html_text(out, period_of(r, page));
    out += "</p></header>\n";
}

// One name and value pair of the summary's list. A null id leaves the attribute out; one that is
// given must be unique in the page.
void figure(std::string& out, const char* name, const std::string& value, const char* id = nullptr) {
    out += "<div><dt>";
    html_text(out, name);
    out += "</dt><dd";
    if (id) html_attr(out, "id", id);
    out += '>';
    html_text(out, value);
    out += "</dd></div>";
}

void summary(std::string& out, const ReportFigures& r, const ReportPage& page) {
    out += "<section><h2>Summary</h2><dl class=\"figures\">";
    figure(out, "Games", std::to_string(r.games));
    figure(out, "Average", fixed2(quotient(r.total, r.games)), "average");
    figure(out, "High game", whole(if_games(r, r.high_game)));
    figure(out, "Low game", whole(if_games(r, r.low_game)));
    figure(out, "Total", std::to_string(r.total));
    // The divisor is the number of games really summed, which may be less than 10 or 30: with 4
    // games in the range, both of these equal the overall average.
    figure(out, "Last 10", fixed2(quotient(r.last_10_total, r.last_10_games)));
    figure(out, "Last 30", fixed2(quotient(r.last_30_total, r.last_30_games)));
    figure(out, "200 games", std::to_string(r.games_200));
    figure(out, "300 games", std::to_string(r.games_300));
    figure(out, "Clean games", std::to_string(r.clean_games));
    // Borrows Tally to get a percentage of games: 3 clean games of 12 show as 25.00.
    figure(out, "Clean %", fixed2(percent_of(Tally{r.clean_games, r.games})));
    // Each rack counts as one strike chance, so strikes.chances is the number of first balls: 96
    // pins over 12 racks give 8.00.
    figure(out, "First ball", fixed2(quotient(r.first_ball_pins, r.strikes.chances)));
    figure(out, "Open frames", std::to_string(r.open_frames));
    figure(out, "Strike run", std::to_string(r.best_strike_run));
    // Shown only when the page carries a handicap rule. The label is a temporary string, which
    // lives until the call to figure has returned, so its c_str() stays valid there.
    if (page.handicap)
        figure(out, ("Handicap " + std::to_string(page.handicap->basis) + ":" + std::to_string(page.handicap->percent)).c_str(),
               whole(page_handicap(r, page)));
    if (r.fouls > 0) {
        figure(out, "Fouls", std::to_string(r.fouls));
        figure(out, "Fouls per game", fixed2(quotient(r.fouls, r.games)));
    }
    out += "</dl></section>\n";
}

void charts(std::string& out, const ReportFigures& r) {
    out += "<section><h2>Charts</h2>";
    // The chart functions draw nothing without games, so a line of text stands in for them; this
    // path closes the section itself before returning.
    if (r.games == 0) {
        out += "<p class=\"none\">No games to draw.</p></section>\n";
        return;
    }
    out += "<div class=\"charts\">\n";
    score_chart(out, r);
    month_chart(out, r);
    spread_chart(out, r);
    conversion_chart(out, r);
    first_ball_chart(out, r);
    leaves_chart(out, r);
    out += "</div></section>\n";
}

// A table: its caption, its column heads (a leading '#' marks a number
// column, aligned right), and rows of cells written by the caller.
struct Table {
    // Written to again by the destructor, so the string must outlive the table.
    std::string& out;
    // One flag per column head, in order; row takes the cell's alignment from it and note the
    // number of columns to span.
    std::vector<bool> numeric;

    // The table scrolls sideways in its own box where the screen is too
    // narrow: a box the keyboard can reach, named by the caption.
    Table(std::string& o, const char* caption, std::initializer_list<const char*> heads) : out(o) {
        out += "<div class=\"wrap\" tabindex=\"0\" role=\"region\"";
        html_attr(out, "aria-label", caption);
        out += "><table><caption>";
        html_text(out, caption);
        out += "</caption><thead><tr>";
        for (const char* h : heads) {
            // The '#' is a mark for this constructor and is not written: "#made" gives a number
            // column headed "made".
            numeric.push_back(h[0] == '#');
            out += numeric.back() ? "<th class=\"n\">" : "<th>";
            html_text(out, h + (numeric.back() ? 1 : 0));
            out += "</th>";
        }
        out += "</tr></thead><tbody>\n";
    }
    // A row; the cell at `own` (if any) is the player's own text.
    void row(std::initializer_list<std::string> cells, std::size_t own = static_cast<std::size_t>(-1)) {
        out += "<tr>";
        std::size_t k = 0;
        for (const std::string& c : cells) {
            // A cell beyond the last head is written as a text cell; the size check keeps the
            // lookup inside numeric.
            out += k < numeric.size() && numeric[k] ? "<td class=\"n\">" : "<td>";
            if (k == own) own_text(out, c);
            else html_text(out, c);
            out += "</td>";
            ++k;
        }
        out += "</tr>\n";
    }
    // Fills one row across all columns, for a table that has no rows of its own.
    void note(const char* text) {
        out += "<tr><td class=\"none\" colspan=\"" + std::to_string(numeric.size()) + "\">";
        html_text(out, text);
        out += "</td></tr>\n";
    }
    // Whatever is appended to out while a Table is alive lands inside its body, so one table must
    // be destroyed before the next is opened.
    ~Table() { out += "</tbody></table></div>\n"; }
};

std::string pct(const Tally& t) { return fixed2(percent_of(t)); }

void conversions(std::string& out, const ReportFigures& r) {
    Table t(out, "Conversions", {"kind", "#made", "#chances", "#percent"});
    // Points at the tallies inside r instead of copying them. A kind without chances still gets
    // its row, with "-" as its percentage.
    const std::pair<const char*, const Tally*> rows[] = {
        {"Strikes", &r.strikes}, {"Spares", &r.spares}, {"Single pins", &r.single_pins}, {"Splits", &r.splits}};
    for (const auto& [name, tally] : rows)
        t.row({name, std::to_string(tally->made), std::to_string(tally->chances), pct(*tally)});
}

void series(std::string& out, const ReportFigures& r) {
    Table t(out, "Series (last 10)", {"date", "#games", "#total", "#high", "#average"});
    // Series come in date order, so the tail holds the latest. The comparison is needed because
    // the sizes are unsigned: 4 entries less a larger limit would wrap to a huge start. The number
    // in the caption is fixed text and has to be changed along with kReportSeries.
    const std::size_t from = r.series.size() > kReportSeries ? r.series.size() - kReportSeries : 0;
    for (std::size_t k = from; k < r.series.size(); ++k) {
        const PeriodFigures& p = r.series[k];
        t.row({date_text(p.key), std::to_string(p.games), std::to_string(p.total), std::to_string(p.high_game),
               fixed2(quotient(p.total, p.games))});
    }
    if (r.series.empty()) t.note("no date with two games or more");
    // Written even after the note above. It needs three games of one date, so a range whose dates
    // hold two games at most shows "-" here.
    t.row({"High series", "3", whole(r.high_series), "", ""});
}

// Shared by months and years, which differ in how the date key was cut: 20240315 is held as 202403
// for a month and 2024 for a year. key_text must be the function that words that form. The last
// `shown` entries are written, oldest first.
void periods(std::string& out, const char* caption, const char* key_name, const std::vector<PeriodFigures>& list,
             std::size_t shown, std::string (*key_text)(DateKey)) {
    Table t(out, caption, {key_name, "#games", "#average", "#high", "#strike %", "#spare %"});
    const std::size_t from = list.size() > shown ? list.size() - shown : 0;
    for (std::size_t k = from; k < list.size(); ++k) {
        const PeriodFigures& p = list[k];
        t.row({key_text(p.key), std::to_string(p.games), fixed2(quotient(p.total, p.games)), std::to_string(p.high_game),
               pct(p.strikes), pct(p.spares)});
    }
    if (list.empty()) t.note("no games");
}

// The comment of game `number` as the page shows it.
std::string comment_of(const ReportPage& page, int number) {
    // Both sources are asked by the game's own number, not by its row: in a report over a range of
    // dates the first row may well be game 40.
    return page.comments ? comment_text(page.comments->of(number)) : export_comment(number);
}

void last_games(std::string& out, const ReportFigures& r, const ReportPage& page) {
    // The comment is cell 3, counted from 0, and that index is passed to row to mark the player's
    // own text; a column put in before it moves the index.
    Table t(out, "Last games", {"#game", "date", "#score", "comment"});
    const std::vector<GameFigure>& games = r.game_list;
    // game_list is in table order, so these are the last games by their place in the table; a game
    // with an older date that stands at the end is among them.
    const std::size_t from = games.size() > kShownGames ? games.size() - kShownGames : 0;
    for (std::size_t k = from; k < games.size(); ++k)
        t.row({std::to_string(games[k].number), date_text(games[k].date), std::to_string(games[k].score),
               comment_of(page, games[k].number)},
              3);
    if (games.empty()) t.note("no games");
}

// Used for all leaves and for splits alone. The counts are put into a Tally so that pct can form
// the percentage.
void leave_rows(std::string& out, const char* caption, const std::vector<LeaveTally>& list) {
    Table t(out, caption, {"leave", "#made", "#chances", "#percent"});
    for (const LeaveTally& l : list)
        t.row({leave_name(l.leave), std::to_string(l.made), std::to_string(l.chances), pct(Tally{l.made, l.chances})});
    if (list.empty()) t.note("none");
}

// The leave tables of the text page, over the games with the pins recorded.
void leave_tables(std::string& out, const ReportFigures& r) {
    const LeaveFigures& f = r.leaves;
    // Without recorded pins one note replaces all four tables; the return also ends the scope of
    // this table and so closes it.
    if (f.games == 0) {
        Table t(out, "Leaves", {"leave"});
        t.note("no game with the pins left standing");
        return;
    }
    leave_rows(out, ("Leaves (" + std::to_string(f.games) + (f.games == 1 ? " game)" : " games)")).c_str(), f.leaves);
    {
        // The block around this table closes it before the Splits table is opened; without it that
        // one would start inside this table's body.
        Table t(out, "Single pins", {"#pin", "#made", "#chances", "#percent"});
        // The arrays are indexed by pin number, so the loop starts at 1 and slot 0 is not shown.
        for (int p = 1; p <= 10; ++p) {
            const LeaveTally& l = f.single_pins[p];
            t.row({std::to_string(p), std::to_string(l.made), std::to_string(l.chances), pct(Tally{l.made, l.chances})});
        }
    }
    leave_rows(out, "Splits", f.splits);
    // The percentages share one divisor, first_balls, and need not add up to 100, since one ball
    // can leave several pins standing.
    Table t(out, "Left after the first ball", {"#pin", "#left", "#balls", "#percent"});
    for (int p = 1; p <= 10; ++p)
        t.row({std::to_string(p), std::to_string(f.pin_left[p]), std::to_string(f.first_balls),
               pct(Tally{f.pin_left[p], f.first_balls})});
}

// The practice games, apart from every other figure; nothing without any.
void practice_games(std::string& out, const ReportFigures& r, const ReportPage& page) {
    if (r.practice_games == 0) return;
    Table t(out, "Practice games (in no other figure)", {"#game", "date", "#score", "comment"});
    // Lists every practice game of the range, unlike the table of last games, which stops at
    // kShownGames.
    for (const GameFigure& g : r.practice_list)
        t.row({std::to_string(g.number), date_text(g.date), std::to_string(g.score), comment_of(page, g.number)}, 3);
    t.row({"", "Average", fixed2(quotient(r.practice_total, r.practice_games)), ""});
}

void tables(std::string& out, const ReportFigures& r, const ReportPage& page) {
    out += "<section><h2>Tables</h2><div class=\"tables\">\n";
    conversions(out, r);
    series(out, r);
    periods(out, "Months (last 12)", "month", r.months, kReportMonths, month_text);
    // Passing the list's own size as the limit shows every year.
    periods(out, "Years", "year", r.years, r.years.size(), year_text);
    leave_tables(out, r);
    last_games(out, r, page);
    practice_games(out, r, page);
    out += "</div></section>\n";
}

// The lambda words one game's score, with "-" for a game that has none.
std::string league_games(const PlayerLeagueWeek& w) {
    return league_week_games(w, " ", [](std::optional<int> g) { return g ? std::to_string(*g) : std::string("-"); });
}

std::string average_text(std::optional<int> average) { return average ? std::to_string(*average) : "-"; }

// The player's part of each league: who they bowl as, and a row a week held
// with the games and the average and handicap carried into the next week.
void leagues(std::string& out, const ReportPage& page) {
    if (page.leagues.empty()) return;
    out += "<section><h2>Leagues</h2><div class=\"tables\">\n";
    for (const PlayerLeague& l : page.leagues) {
        out += "<div>";
        // An entry that could not be read gives just its file, or a general heading when it names
        // none, and the reason. The div is closed here because continue skips the closing tag at
        // the end of the loop.
        if (!l.error.empty()) {
            out += "<h3>";
            html_text(out, l.file.empty() ? std::string("League files") : l.file);
            out += "</h3><p class=\"none\">";
            html_text(out, "could not be read: " + l.error);
            out += "</p></div>\n";
            continue;
        }
        out += "<h3>";
        own_text(out, l.league);
        out += "</h3><p class=\"period\">";
        own_text(out, l.bowler);
        html_text(out, ", team " + std::to_string(l.team) + " ");
        own_text(out, l.team_name);
        html_text(out, " (" + l.file + "). ");
        if (l.handicap.on)
            html_text(out, "Handicap " + league_handicap_text(l.handicap) + "; entering average " +
                               average_text(l.entering_average) + ", handicap " + std::to_string(l.entering_handicap) + ".");
        else
            html_text(out, "Scratch; entering average " + average_text(l.entering_average) + ".");
        out += "</p>\n";
        {
            // The caption is a temporary string; Table writes it out in its constructor and keeps
            // no pointer to it. The surrounding block closes the table before the league's div is
            // closed.
            Table t(out, ("Weeks of " + l.league).c_str(), {"#week", "date", "games", "#average", "#handicap"});
            for (const PlayerLeagueWeek& w : l.weeks) {
                // A date such as 2024-03-15 takes 11 bytes with its terminator; snprintf cuts
                // anything longer to the buffer.
                char date[16];
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", w.year, w.month, w.day);
                t.row({std::to_string(w.week), date, league_games(w), average_text(w.average), std::to_string(w.handicap)});
            }
            if (l.weeks.empty()) t.note("no week bowled yet");
        }
        out += "</div>\n";
    }
    out += "</div></section>\n";
}

}  // namespace

std::string report_html(const ReportFigures& r, const ReportPage& page) {
    std::string out;
    // An estimate that saves regrowing the string, not a limit: 1000 games and 24 months reserve
    // 65536 + 40000 + 28800 = 134336 bytes.
    out.reserve(64 * 1024 + r.game_list.size() * 40 + r.months.size() * 1200);
    head(out, r, page);
    header(out, r, page);
    // head has left the body element open, and the last append closes it together with main, so a
    // new section belongs between the two.
    out += "<main>\n";
    summary(out, r, page);
    charts(out, r);
    tables(out, r, page);
    leagues(out, page);
    out += "</main>\n<footer>Written by Kegwise from the player's game file.</footer>\n</body>\n</html>\n";
    return out;
}
