/*
 * Formats a StandingsSheet as plain text, each section appending to the same string: team
 * standings, the week's matches, the highlights of week and season, then the rosters. A sheet
 * whose week is 0 gets only the standings and the season part of each roster. Long lines are
 * measured by their Shift-JIS length, where a double-byte character counts as the two columns it
 * fills, while the text itself stays UTF-8. Flags gathered while rows are written decide which
 * explanatory notes follow them.
 */
#include "league/night_figures.h"
#include "platform/dos/sjis.h"
#include "report/league_recap.h"
#include "report/league_standings.h"
#include "report/sheet_page.h"
#include "text/field_text.h"

namespace {

constexpr std::size_t kNameCells = 20;
constexpr std::size_t kPageCells = 80;

// Right-aligned in `width` columns; ½ takes one.
std::string right(const std::string& text, std::size_t width) {
    // The ½ is two bytes in UTF-8 but one column, so "5½" counts as 2 cells and gets 4 spaces at
    // width 6. One ½ at most is allowed for. Text wider than the column is returned whole, and the
    // test before the subtraction keeps the unsigned width from wrapping round.
    const std::size_t cells = text.find("\xC2\xBD") != std::string::npos ? text.size() - 1 : text.size();
    return std::string(cells < width ? width - cells : 0, ' ') + text;
}

std::string number(std::int64_t v, std::size_t width) { return right(std::to_string(v), width); }

std::string date_of(const StandingsSheet& s) { return sheet_date(s.year, s.month, s.day); }

void put_standings(std::string& out, const StandingsSheet& s) {
    // The headings are spaced by hand to the widths of the rows: 4 for place, mark and space, the
    // name, then 6, 6, 7, 6, 5, 5, 11 and 9. A width changed in one must be changed in the other.
    out += "\nPl  " + fit_cells("Team", kNameCells) + "   Won  Lost Unearn  %Won  Ave Hdcp  Pins+Hdcp  Scratch\n";
    bool roll_off = false;
    for (const TeamStanding& t : s.teams) {
        // A roll-off wins over a plain tie, so a team with both shows "*", the only mark that gets
        // a note under the table.
        const char mark = t.roll_off ? '*' : t.tied ? '=' : ' ';
        roll_off = roll_off || t.roll_off;
        out += number(t.place, 2) + mark + ' ' + fit_cells(t.name, kNameCells) + right(points_text(t.won, false), 6) +
               right(points_text(t.lost, false), 6) + right(points_text(t.unearned, false), 7) +
               right(tenths_text(t.pct_won_tenths), 6) + number(t.average, 5) + number(t.handicap, 5) +
               number(t.pins_handicap, 11) + number(t.pins_scratch, 9) + '\n';
    }
    if (roll_off) out += "* tied for first: a roll-off decides\n";
    out += "\n    " + fit_cells("Team", kNameCells) + "   High game  High series  Scratch game  Scratch series\n";
    for (const TeamStanding& t : s.teams)
        out += "    " + fit_cells(t.name, kNameCells) + number(t.high_game_handicap, 12) + number(t.high_series_handicap, 13) +
               number(t.high_game_scratch, 14) + number(t.high_series_scratch, 16) + '\n';
}

// "Team 3 Gutter Gang 5½", and what the side left unearned or forfeited.
std::string side_points(const MatchReview& r, int side) {
    const TeamFigures& t = r.figures.teams[side];
    std::string text = "Team " + std::to_string(t.number) + " " + t.name + " " + points_text(r.points[side].won, false);
    if (r.points[side].unearned) text += " (" + points_text(r.points[side].unearned, false) + " unearned)";
    if (side_forfeits(r.figures, side)) text += " (forfeit)";
    return text;
}

void put_review(std::string& out, const StandingsSheet& s) {
    out += "\nWeek " + std::to_string(s.week) + ", " + date_of(s) + ": the matches\n";
    if (s.review.empty()) out += s.cancelled ? "\nNo match: the week is cancelled.\n" : "\nNo match this week.\n";
    bool open = false;
    for (const MatchReview& r : s.review) {
        const MatchFigures& m = r.figures;
        std::string lanes = lanes_text(r.lane_pair);
        // Turns "lanes 5-6" into "Lanes 5-6: " by replacing the first letter. Without a lane pair
        // it stays empty and the line begins with the team.
        if (!lanes.empty()) lanes = "L" + lanes.substr(1) + ": ";
        // The bye is looked for only as the second side, and then neither its points nor its table
        // is written.
        const bool bye = m.teams[1].number == kByeTeam;
        std::string result = lanes + side_points(r, 0) + (bye ? " against the bye" : ", " + side_points(r, 1));
        // The second side is indented by the length of the lanes text, which is plain ASCII, so
        // bytes equal columns: "Lanes 5-6: " gives 11 spaces.
        if (!bye && utf8_to_sjis(result).size() > kPageCells)  // long names: the second side under the first
            result = lanes + side_points(r, 0) + ",\n" + std::string(lanes.size(), ' ') + side_points(r, 1);
        out += "\n" + result + "\n";
        const bool handicap = match_has_handicap(m);
        for (int side = 0; side < (bye ? 1 : 2); ++side) {
            out += '\n';
            recap_team_text(out, m, side, handicap);
        }
        // Gathered over all the matches, so the note about unfinished games comes once, after the
        // last of them.
        for (const PlaceFigures& p : m.places)
            for (int g = 0; g < m.games; ++g) open = open || (p.started[g] && !p.complete[g]);
    }
    if (open) out += "\n* a game still being entered, as it stands\n";
}

// Names after a high, as many a line as the page holds, the rest under
// them from `column`.
void put_names(std::string& out, const std::vector<std::string>& names, std::size_t column) {
    // The column the next character goes to; the caller has already filled the line up to
    // `column`.
    std::size_t at = column;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The comma is part of the name before it is measured, so it cannot run past the page edge
        // by itself.
        const std::string name = names[k] + (k + 1 < names.size() ? "," : "");
        const std::size_t cells = utf8_to_sjis(name).size();
        // The 1 is the space before the name: at column 70 a name of 9 cells ends at 80 and stays,
        // one of 10 moves to the next line. The first name is never moved, however long.
        if (k > 0 && at + 1 + cells > kPageCells) {
            out += '\n' + std::string(column, ' ');
            at = column;
        } else if (k > 0) {
            out += ' ';
            ++at;
        }
        out += name;
        at += cells;
    }
}

void put_highlights(std::string& out, const char* heading, const Highlights& h) {
    out += std::string("\n") + heading + "\n";
    const struct {
        const char* label;
        // A reference to the caller's mark, not a copy; the table is used only within this call,
        // while h is alive.
        const HighMark& mark;
    } lines[] = {{"High game", h.game_scratch},
                 {"High game, handicap", h.game_handicap},
                 {"High series", h.series_scratch},
                 {"High series, handicap", h.series_handicap}};
    for (const auto& l : lines) {
        out += "    " + fit_cells(l.label, 22);
        if (l.mark.names.empty()) {
            out += right("-", 5) + "\n";
            continue;
        }
        out += number(l.mark.score, 5) + "  ";
        // Indent, label, score and two spaces add up to 33, so names carried over stand under the
        // first name.
        put_names(out, l.mark.names, 4 + 22 + 5 + 2);
        out += '\n';
    }
}

// A game of the week's roster: the score and a letter, "a" an absentee's,
// "v" a vacancy's, "*" one still being entered; "-" for none.
std::string roster_game(const RosterLine& l, int g) {
    // Both forms are 5 cells wide, like the " Gm1 " headings, and the dash falls under the last
    // digit of a score.
    if (!l.bowled || !l.started[g]) return "   - ";
    // The letter of an absentee or a vacancy comes before "*", since there is room for one mark
    // only.
    const char mark = l.status == PlaceStatus::Absent    ? 'a'
                      : l.status == PlaceStatus::Vacancy ? 'v'
                      : !l.complete[g]                   ? '*'
                                                         : ' ';
    return " " + number(l.scores[g], 3) + mark;
}

std::string line_name(const RosterLine& l) {
    if (l.rostered) return fit_cells(l.name, kNameCells);
    if (l.name.empty()) return fit_cells("(vacancy)", kNameCells);
    // Cutting the name to 14 cells leaves room for the 6 of " (sub)". The padding is then stripped
    // so that the tag follows the name directly, and the whole is padded again to 20.
    std::string name = fit_cells(l.name, kNameCells - 6);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return fit_cells(name + " (sub)", kNameCells);
}

// Writes two tables: season figures for rostered bowlers only, then the week's games for every
// line, substitutes and vacancies included. `letters` and `open` are only ever switched on here,
// so they carry over from one team to the next.
void put_roster(std::string& out, const StandingsSheet& s, const TeamRoster& r, bool& letters, bool& open) {
    out += "\nTeam " + std::to_string(r.team) + "  " + r.name + "\n";
    out += "    " + fit_cells("Bowler", kNameCells) + " Games   Pins  Ave Hdcp\n";
    for (const RosterLine& l : r.lines)
        if (l.rostered)
            out += "    " + fit_cells(l.name, kNameCells) + number(l.games, 6) + number(l.pins, 7) +
                   (l.average ? number(*l.average, 5) : right("-", 5)) + number(l.handicap, 5) + '\n';
    if (s.week == 0) return;
    out += "    " + fit_cells("Week " + std::to_string(s.week), kNameCells);
    for (int g = 1; g <= s.games; ++g) out += " Gm" + std::to_string(g) + ' ';
    out += " Series  +Hdcp High gm High ser\n";
    for (const RosterLine& l : r.lines) {
        out += "    " + line_name(l);
        for (int g = 0; g < s.games; ++g) {
            out += roster_game(l, g);
            letters = letters || (l.bowled && (l.status == PlaceStatus::Absent || l.status == PlaceStatus::Vacancy));
            open = open || (l.bowled && l.started[g] && !l.complete[g]);
        }
        out += l.bowled ? number(l.series, 7) + number(l.series_handicap, 7) : right("-", 7) + right("-", 7);
        // These highs cover all the weeks counted, not just this one. Only rostered bowlers are
        // given them when the roster is built.
        out += l.highs.game ? number(*l.highs.game, 8) : right("-", 8);
        out += l.highs.series ? number(*l.highs.series, 9) : right("-", 9);
        while (out.back() == ' ') out.pop_back();
        out += '\n';
    }
}

}  // namespace

std::string standings_text(const StandingsSheet& s) {
    std::string out = s.league + ": standings ";
    if (s.week == 0) out += "before the first week\n";
    else out += "after week " + std::to_string(s.week) + " of " + std::to_string(s.weeks) + ", " + date_of(s) + "\n";
    put_standings(out, s);
    if (s.week != 0) {
        put_review(out, s);
        // The temporary heading string lives until the call returns, which is long enough because
        // put_highlights copies it into the output.
        put_highlights(out, ("Highlights of week " + std::to_string(s.week)).c_str(), s.week_highs);
        put_highlights(out, "Highlights of the season", s.season_highs);
    }
    // Shared by all the rosters, so each note is written at most once, after the last team.
    bool letters = false, open = false;
    for (const TeamRoster& r : s.rosters)
        if (!r.lines.empty()) put_roster(out, s, r, letters, open);
    if (letters) out += "\na: an absentee's score, v: a vacancy's\n";
    if (open) out += "* a game still being entered, as it stands\n";
    return out;
}
