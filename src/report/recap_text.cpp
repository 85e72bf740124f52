/*
 * Writes the week's recap as plain text in fixed columns, and holds match_has_handicap and
 * recap_date, which other recap formats use as well. recap_text writes a line for each match and
 * then both teams through recap_team_text, which puts the heading, the places and the team lines
 * under one another. The widths in put_heads, put_place and put_team_line depend on each other: a
 * change to one column has to be made in all three.
 */
#include <cstdio>

#include "platform/dos/sjis.h"
#include "report/league_recap.h"
#include "league/standings.h"
#include "report/sheet_page.h"
#include "text/field_text.h"

namespace {

constexpr std::size_t kNameCells = 18;

// Text wider than the column is left whole and pushes the rest of the line along. Width is counted
// in bytes, which suits the digits and "-" passed here.
std::string right(const std::string& text, int width) {
    const int pad = width - static_cast<int>(text.size());
    return std::string(pad > 0 ? pad : 0, ' ') + text;
}

std::string number(std::int64_t v, int width) { return right(std::to_string(v), width); }

// A game's score as it stands in a column of 3 and a mark: '*' after a
// game still being entered, "-" for one not begun.
std::string score(int v, bool complete, bool started = true) {
    // Each form takes five characters, as the heading " Gm1 " does: "   - ", " 180 " or "  97*".
    if (!started) return "   - ";
    return " " + number(v, 3) + (complete ? " " : "*");
}

void put_heads(std::string& out, int games) {
    out += "Pl " + fit_cells("Bowler", kNameCells) + " Status   Ave Hdcp";
    for (int g = 1; g <= games; ++g) out += " Gm" + std::to_string(g) + ' ';
    out += "Series  +Hdcp\n";
}

void put_place(std::string& out, const PlaceFigures& p, int games) {
    const std::string name = p.status == PlaceStatus::Vacancy ? "(vacancy)" : p.name;
    char status[16];
    // Pads the status to 7 characters; the size given to snprintf cuts a longer one at 15 instead
    // of overrunning the buffer.
    std::snprintf(status, sizeof status, "%-7s", status_name(p.status));
    out += number(p.place, 2) + ' ' + fit_cells(name, kNameCells) + ' ' + status + ' ';
    out += p.average ? number(*p.average, 4) : right("-", 4);
    out += ' ' + number(p.handicap, 4);
    for (int g = 0; g < games; ++g) out += score(p.scores[g], p.complete[g], p.started[g]);
    out += number(p.series, 6) + ' ' + number(p.series_handicap, 6) + '\n';
}

// A side that did not bowl (absentees and vacancies only) has no pins:
// "-" for its games and its series alike.
void put_team_line(std::string& out, const char* what, const TeamFigures& t, int games,
                   std::int32_t TeamGameFigures::*field, bool bowled) {
    // The 18 spaces stand for the status, average and handicap columns with their gaps, 1 + 7 + 1
    // + 4 + 1 + 4, so the games start under the bowlers' games.
    out += "   " + fit_cells(what, kNameCells) + std::string(18, ' ');
    for (int g = 0; g < games; ++g) out += score(t.games[g].*field, t.games[g].complete, bowled && t.games[g].started);
    out += (bowled ? number(t.series.*field, 6) + (t.series.complete ? "" : "*") : right("-", 6)) + '\n';
}

}  // namespace

void recap_team_text(std::string& out, const MatchFigures& m, int side, bool handicap) {
    const TeamFigures& t = m.teams[side];
    out += "Team " + std::to_string(t.number) + "  " + t.name + "   points won " + points_text(t.won, false) +
           ", lost " + points_text(t.lost, false) + "\n";
    put_heads(out, m.games);
    const std::size_t size = m.places.size() / 2;
    // `places` holds side 0's half, then side 1's.
    for (std::size_t k = 0; k < size; ++k) put_place(out, m.places[side * size + k], m.games);
    const bool bowled = !side_forfeits(m, side);
    put_team_line(out, "Scratch", t, m.games, &TeamGameFigures::scratch, bowled);
    if (handicap) {
        put_team_line(out, "Handicap", t, m.games, &TeamGameFigures::handicap, bowled);
        put_team_line(out, "Total", t, m.games, &TeamGameFigures::total, bowled);
    }
}

// One bowler with a handicap on either side is enough to give both teams the handicap and total
// lines.
bool match_has_handicap(const MatchFigures& m) {
    for (const PlaceFigures& p : m.places)
        if (p.handicap > 0) return true;
    return false;
}

std::string recap_date(const WeekFigures& week) { return sheet_date(week.year, week.month, week.day); }

std::string recap_text(const WeekFigures& week) {
    std::string out = week.league + ": week " + std::to_string(week.week) + ", " + recap_date(week) + "\n";
    // Kept across all matches, so the note on '*' comes once, after the last table.
    bool open = false;
    for (const MatchFigures& m : week.matches) {
        const bool handicap = match_has_handicap(m);
        out += "\nTeam " + std::to_string(m.teams[0].number) + " " + m.teams[0].name + " " +
               points_text(m.teams[0].won, false) + ", Team " + std::to_string(m.teams[1].number) + " " +
               m.teams[1].name + " " + points_text(m.teams[1].won, false) + "\n";
        for (int side = 0; side < 2; ++side) {
            out += '\n';
            recap_team_text(out, m, side, handicap);
        }
        for (const PlaceFigures& p : m.places)
            for (int g = 0; g < m.games; ++g) open = open || (p.started[g] && !p.complete[g]);
    }
    if (week.matches.empty()) out += "\nNo match this week.\n";
    if (open) out += "\n* a game still being entered, as it stands\n";
    return out;
}
