/*
 * Builds the standings web page by appending to one string, section by section: the standings,
 * then the week's matches and highlights once a week has been bowled, then the rosters. Each row
 * of a wide table is made twice in the same pass, once in the table and once as a NarrowLine that
 * put_narrow writes underneath, and the style sheet decides which of the two is seen. Marks used
 * in the tables are remembered in flags, so that a note explaining them appears only when it is
 * needed.
 */
#include <initializer_list>
#include <vector>

#include "report/html_out.h"
#include "report/league_recap.h"
#include "report/league_standings.h"
#include "report/sheet_page.h"

namespace {

// What the report's and the recap's styles lack: a place shared or for a
// roll-off, the highlights' names, a substitute's or a vacancy's line, and
// narrower cells on a phone, where the averages, scratch pins and highs
// leave the wide tables for a small table of their own under each (shown
// only there: a wide screen and print have them in the table itself).
constexpr const char* kStandingsStyle =
    "td.name{white-space:normal;min-width:6rem}.note{color:var(--muted)}"
    "table.highs th[scope]{color:var(--fg);font-size:1rem;font-weight:400}table.highs td.name{min-width:8rem}"
    "tr.stand-in td{color:var(--muted)}.result{margin-top:1.4rem}.narrow{display:none}"
    "@media (max-width:40rem){.wide{display:none}.narrow{display:block;margin-top:.4rem}td.name{min-width:4rem;overflow-wrap:break-word}table{font-size:.75rem}"
    "th,td{padding:.2rem .12rem}table.highs th[scope]{font-size:.8rem}table.highs td.name{min-width:5rem}}"
    "th.group{text-align:center;color:var(--fg);border-bottom:1px solid var(--edge)}"
    "@media print{.narrow{display:none!important}.wide{display:table-cell!important}"
    ".wrap{break-inside:avoid;page-break-inside:avoid}h2,.result{break-after:avoid;page-break-after:avoid}}";

// The text is escaped but `cls` is not, so the class has to be a plain literal. A cell's class
// must agree with its column's head: a "wide" on one and not on the other would shift the columns
// on a phone, where the wide ones are hidden.
void cell(std::string& out, const std::string& text, const char* cls = "n") {
    out += std::string("<td class=\"") + cls + "\">";
    html_text(out, text);
    out += "</td>";
}

// Unlike cell, writes its text unescaped, so it is meant for fixed heads and not for names from
// the league's data.
void head(std::string& out, const char* text, const char* cls = "n") {
    out += std::string("<th class=\"") + cls + "\">" + text + "</th>";
}

std::string date_of(const StandingsSheet& s) { return sheet_date(s.year, s.month, s.day); }

// The small table a phone shows under a wide one for the columns that give
// way there: a line's name, then its figures under `heads`.
struct NarrowLine {
    std::string name;
    // Matched to the heads by position alone. put_narrow neither pads nor checks, so each line
    // needs as many figures as there are heads, in the same order.
    std::vector<std::string> figures;
};

void put_narrow(std::string& out, const char* name_head, std::initializer_list<const char*> heads,
                const std::vector<NarrowLine>& lines) {
    out += "<div class=\"wrap narrow\"><table><thead><tr>";
    head(out, name_head, "name");
    for (const char* h : heads) head(out, h);
    out += "</tr></thead><tbody>\n";
    for (const NarrowLine& l : lines) {
        out += "<tr>";
        cell(out, l.name, "name");
        for (const std::string& f : l.figures) cell(out, f);
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n";
}

void put_standings(std::string& out, const StandingsSheet& s) {
    out += "<section><h2>Standings</h2>\n<div class=\"wrap\"><table><thead><tr>";
    head(out, "Pl");
    head(out, "Team", "name");
    // A soft hyphen lets the long head break on a phone.
    for (const char* h : {"Won", "Lost", "Un\xC2\xAD" "earned", "% Won"}) head(out, h);
    head(out, "Ave", "n wide");
    head(out, "Hdcp", "n wide");
    head(out, "Pins+Hdcp");
    head(out, "Scratch", "n wide");
    head(out, "High game", "n wide");
    head(out, "High series", "n wide");
    out += "</tr></thead><tbody>\n";
    bool roll_off = false;
    std::vector<NarrowLine> narrow;
    for (const TeamStanding& t : s.teams) {
        // Holds the same five figures as the "n wide" cells of the row below. A column made wide
        // or narrow there has to be added or taken out here and in the heads given to put_narrow.
        narrow.push_back({t.name,
                          {std::to_string(t.average), std::to_string(t.handicap), std::to_string(t.pins_scratch),
                           std::to_string(t.high_game_handicap) + " / " + std::to_string(t.high_game_scratch),
                           std::to_string(t.high_series_handicap) + " / " + std::to_string(t.high_series_scratch)}});
        roll_off = roll_off || t.roll_off;
        out += "<tr>";
        // The roll-off is tested before the tie, so a team with both flags in place 1 reads "1*",
        // while a plain tie for third reads "3=".
        cell(out, std::to_string(t.place) + (t.roll_off ? "*" : t.tied ? "=" : ""));
        cell(out, t.name, "name");
        cell(out, points_text(t.won, false));
        cell(out, points_text(t.lost, false));
        cell(out, points_text(t.unearned, false));
        cell(out, tenths_text(t.pct_won_tenths));
        cell(out, std::to_string(t.average), "n wide");
        cell(out, std::to_string(t.handicap), "n wide");
        cell(out, std::to_string(t.pins_handicap));
        cell(out, std::to_string(t.pins_scratch), "n wide");
        cell(out, std::to_string(t.high_game_handicap) + " / " + std::to_string(t.high_game_scratch), "n wide");
        cell(out, std::to_string(t.high_series_handicap) + " / " + std::to_string(t.high_series_scratch), "n wide");
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n";
    put_narrow(out, "Team", {"Ave", "Hdcp", "Scratch", "High game", "High series"}, narrow);
    out += "<p class=\"note\">= a place shared on points; high games and series with "
           "handicap / scratch";
    // The star is explained only if some row carried it; the "=" is explained every time.
    if (roll_off) out += "; * tied for first: a roll-off decides";
    out += "</p></section>\n";
}

void put_review(std::string& out, const StandingsSheet& s) {
    out += "<section><h2>Week ";
    append_integer(out, s.week);
    out += ": the matches</h2>\n";
    // The cancelled flag is looked at only when there are no matches, to choose between the two
    // sentences. Matches that are present are listed whatever it says.
    if (s.review.empty())
        out += s.cancelled ? "<p class=\"none\">No match: the week is cancelled.</p>\n" : "<p class=\"none\">No match this week.</p>\n";
    // Gathered over all the matches, so that the note on unfinished games is written once, after
    // the last of them.
    bool open = false;
    for (const MatchReview& r : s.review) {
        const MatchFigures& m = r.figures;
        // The bye is looked for in the second seat alone. When it is there, both loops over the
        // sides stop after side 0, so nothing is written for the bye but the closing words of the
        // result line.
        const bool bye = m.teams[1].number == kByeTeam;
        out += "<p class=\"result\">";
        // A lane pair of 0 means none is told, and the line then starts with the team.
        if (r.lane_pair) {
            std::string lanes = lanes_text(r.lane_pair);
            // Capitalises the first letter, as the text begins the line here. This needs
            // lanes_text to return a non-empty string for a pair other than 0.
            lanes[0] = 'L';
            html_text(out, lanes);
            out += ": ";
        }
        for (int side = 0; side < (bye ? 1 : 2); ++side) {
            if (side) out += " &middot; ";
            team_result_html(out, m.teams[side], r.points[side].won);
            if (r.points[side].unearned) {
                out += " (";
                html_text(out, points_text(r.points[side].unearned, false));
                out += " unearned)";
            }
            if (side_forfeits(m, side)) out += " (forfeit)";
        }
        if (bye) out += " against the bye";
        out += "</p>\n";
        // Asked once for the match and handed to both sides, so that their two tables are laid out
        // by the same choice.
        const bool handicap = match_has_handicap(m);
        for (int side = 0; side < (bye ? 1 : 2); ++side) recap_team_html(out, m, side, handicap);
        for (const PlaceFigures& p : m.places)
            for (int g = 0; g < m.games; ++g) open = open || (p.started[g] && !p.complete[g]);
    }
    // One game started but not complete, in any place of any match, is enough to bring this note.
    if (open) out += "<p class=\"none\">* a game still being entered, as it stands</p>\n";
    out += "</section>\n";
}

// An empty list of names is what tells that there is no mark yet; the score is not read then. A
// mark shared by two bowlers gives the score once and both names after it, parted by a comma.
void high_cell(std::string& out, const HighMark& h) {
    out += "<td class=\"name\">";
    if (h.names.empty()) {
        out += "-</td>";
        return;
    }
    out += "<strong>";
    append_integer(out, h.score);
    out += "</strong> ";
    for (std::size_t k = 0; k < h.names.size(); ++k) {
        if (k) out += ", ";
        html_text(out, h.names[k]);
    }
    out += "</td>";
}

void put_highlights(std::string& out, const StandingsSheet& s) {
    out += "<section><h2>Highlights</h2>\n<div class=\"wrap\"><table class=\"highs\"><thead><tr><th></th><th>Week ";
    append_integer(out, s.week);
    out += "</th><th>Season</th></tr></thead><tbody>\n";
    const struct {
        const char* label;
        // A pointer to a member lets one entry pick the same mark out of both the week's and the
        // season's highlights, so a row cannot mix two kinds of high.
        HighMark Highlights::*mark;
    } lines[] = {{"High game", &Highlights::game_scratch},
                 {"High game with handicap", &Highlights::game_handicap},
                 {"High series", &Highlights::series_scratch},
                 {"High series with handicap", &Highlights::series_handicap}};
    for (const auto& l : lines) {
        out += "<tr><th scope=\"row\">";
        out += l.label;
        out += "</th>";
        high_cell(out, s.week_highs.*l.mark);
        high_cell(out, s.season_highs.*l.mark);
        out += "</tr>\n";
    }
    out += "</tbody></table></div></section>\n";
}

// The empty name is tested first, so a vacancy reads the same whether or not its line is rostered.
std::string line_name(const RosterLine& l) {
    if (l.name.empty()) return "(vacancy)";
    return l.rostered ? l.name : l.name + " (sub)";
}

// A game of the roster's week: the score, "a" after an absentee's and "v"
// after a vacancy's, "*" after one still being entered; "-" for none.
std::string roster_game(const RosterLine& l, int g) {
    // A line not bowled returns before its arrays are looked at. After that the status outranks
    // completeness: an absentee's 150 reads "150a" even if the game is not marked complete, and
    // "*" is left to the other bowlers.
    if (!l.bowled || !l.started[g]) return "-";
    const char* mark = l.status == PlaceStatus::Absent    ? "a"
                       : l.status == PlaceStatus::Vacancy ? "v"
                       : !l.complete[g]                   ? "*"
                                                          : "";
    return std::to_string(l.scores[g]) + mark;
}

// `letters` is shared by all the rosters: it is set here when a line calls for the note and never
// cleared, so standings_html can write the note once after the last team.
void put_roster(std::string& out, const StandingsSheet& s, const TeamRoster& r, bool& letters) {
    out += "<section><h2>Team ";
    append_integer(out, r.team);
    out += ' ';
    html_text(out, r.name);
    out += "</h2>\n<div class=\"wrap\"><table><thead>";
    if (s.week != 0) {
        // The week's columns under a head of their own.
        out += "<tr><th colspan=\"3\"></th><th colspan=\"4\" class=\"wide\"></th><th colspan=\"";
        // The two extra columns are Series and +Hdcp. With 3 games the spans are 3 + 4 + 5 = 12,
        // matching the 12 heads of the row below. On a phone the span of 4 is hidden along with
        // the four columns it covers, leaving 8 in both rows. Adding a column means changing the
        // span above it too.
        append_integer(out, s.games + 2);
        out += "\" class=\"group\">Week ";
        append_integer(out, s.week);
        out += "</th></tr>";
    }
    out += "<tr>";
    head(out, "Bowler", "name");
    head(out, "Ave");
    head(out, "Hdcp");
    head(out, "Pins", "n wide");
    head(out, "Games", "n wide");
    head(out, "High game", "n wide");
    head(out, "High series", "n wide");
    if (s.week != 0) {
        // The temporary string lives until head returns, and head copies the text, so the pointer
        // is good for long enough.
        for (int g = 1; g <= s.games; ++g) head(out, ("Gm" + std::to_string(g)).c_str());
        head(out, "Series");
        head(out, "+Hdcp");
    }
    out += "</tr></thead><tbody>\n";
    std::vector<NarrowLine> narrow;
    for (const RosterLine& l : r.lines) {
        // The same four figures as the wide cells below, with the same tests for "-", so a phone
        // and a wide screen agree.
        narrow.push_back({line_name(l),
                          {l.rostered ? std::to_string(l.pins) : "-", l.rostered ? std::to_string(l.games) : "-",
                           l.highs.game ? std::to_string(*l.highs.game) : "-",
                           l.highs.series ? std::to_string(*l.highs.series) : "-"}});
        out += l.rostered ? "<tr>" : "<tr class=\"stand-in\">";
        cell(out, line_name(l), "name");
        // Two things can leave this empty: a line that is not rostered, and a rostered bowler who
        // has no average yet.
        cell(out, l.rostered && l.average ? std::to_string(*l.average) : "-");
        cell(out, l.rostered ? std::to_string(l.handicap) : "-");
        cell(out, l.rostered ? std::to_string(l.pins) : "-", "n wide");
        cell(out, l.rostered ? std::to_string(l.games) : "-", "n wide");
        // The highs are tested by themselves and not by `rostered`, so a substitute who has one
        // still shows it.
        cell(out, l.highs.game ? std::to_string(*l.highs.game) : "-", "n wide");
        cell(out, l.highs.series ? std::to_string(*l.highs.series) : "-", "n wide");
        // Must be the same test as for the heads, or the rows and the head would differ in length.
        // A line not bowled still fills every week column, with "-".
        if (s.week != 0) {
            for (int g = 0; g < s.games; ++g) cell(out, roster_game(l, g));
            cell(out, l.bowled ? std::to_string(l.series) : "-");
            cell(out, l.bowled ? std::to_string(l.series_handicap) : "-");
        }
        // A line not bowled shows dashes in place of scores, so its status alone does not call for
        // the note.
        letters = letters || (l.bowled && (l.status == PlaceStatus::Absent || l.status == PlaceStatus::Vacancy));
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n";
    put_narrow(out, "Bowler", {"Pins", "Games", "High game", "High series"}, narrow);
    out += "</section>\n";
}

}  // namespace

std::string standings_html(const StandingsSheet& s) {
    std::string out;
    // Kept in a named string because open_sheet_page is given a pointer into it. This page's rules
    // follow the recap's, so they win where both style the same thing equally.
    const std::string style = std::string(kRecapStyle) + kStandingsStyle;
    // For week 0 the period is a fixed phrase and the sheet's date is not used; later it names the
    // week, the season's length and the date.
    open_sheet_page(out, s.league + ": standings",
                    s.week == 0 ? std::string("before the first week")
                                : "after week " + std::to_string(s.week) + " of " + std::to_string(s.weeks) + ", " +
                                      date_of(s),
                    style.c_str());
    put_standings(out, s);
    // Before the first week there is nothing to look back on, so the page goes straight from the
    // standings to the rosters.
    if (s.week != 0) {
        put_review(out, s);
        put_highlights(out, s);
    }
    bool letters = false;
    // A team without lines gets no section at all, rather than an empty table.
    for (const TeamRoster& r : s.rosters)
        if (!r.lines.empty()) put_roster(out, s, r, letters);
    if (letters) out += "<p class=\"note\">a: an absentee's score, v: a vacancy's</p>\n";
    close_sheet_page(out);
    return out;
}
