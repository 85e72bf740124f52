/*
 * Builds the week's recap as an HTML page. recap_html opens the page, writes for each match a
 * result line and the two teams' tables through recap_team_html, then the notes, and closes the
 * page. Everything is appended to one string in page order, so the order of calls is the order on
 * the page and each tag opened must be closed by the same function.
 */
#include "league/standings.h"
#include "report/html_out.h"
#include "report/league_recap.h"
#include "report/sheet_page.h"

// What the report's style lacks: the team's lines under its bowlers, a
// game still being entered, and the points beside the team's name.
const char* const kRecapStyle =
    "tr.team td{font-weight:600;border-bottom:none}tr.team.first td{border-top:2px solid var(--edge)}"
    ".open{font-style:italic;color:var(--muted)}.points{font-weight:400;color:var(--muted);margin-left:.5rem}"
    ".result{font-size:1.1rem;margin:.3rem 0 0}td.name{white-space:normal;min-width:6rem}"
    // On a phone the place number gives way to the games, and names wrap.
    "@media (max-width:40rem){.pl{display:none}td.name{min-width:3rem;overflow-wrap:anywhere}table{font-size:.8rem}th,td{padding:.2rem .18rem}}";

namespace {

// `cls` wins over `numeric`, so a caller that gives a class must include "n" itself, as "n pl"
// does. `open` has an effect only on a numeric cell without `cls`.
void cell(std::string& out, const std::string& text, bool numeric, bool open = false, const char* cls = nullptr) {
    out += cls ? std::string("<td class=\"") + cls + "\">" : numeric ? (open ? "<td class=\"n open\">" : "<td class=\"n\">") : "<td>";
    html_text(out, text);
    out += "</td>";
}

// Gives "180" for a complete game, "97*" for one still going and "-" for one not begun; `complete`
// is not looked at until the game has started.
std::string game_text(int v, bool complete, bool started) {
    return started ? std::to_string(v) + (complete ? "" : "*") : "-";
}

}  // namespace

// `side` is 0 or 1 and picks both the team and its half of the places.
void recap_team_html(std::string& out, const MatchFigures& m, int side, bool handicap) {
    const TeamFigures& t = m.teams[side];
    out += "<section><h2>Team ";
    append_integer(out, t.number);
    out += ' ';
    html_text(out, t.name);
    out += "<span class=\"points\">won ";
    html_text(out, points_text(t.won, false));
    out += ", lost ";
    html_text(out, points_text(t.lost, false));
    out += "</span></h2>\n<div class=\"wrap\"><table><thead><tr><th class=\"n pl\">Pl</th><th>Bowler</th>"
           "<th class=\"n\">Ave</th><th class=\"n\">Hdcp</th>";
    for (int g = 1; g <= m.games; ++g) out += "<th class=\"n\">Gm" + std::to_string(g) + "</th>";
    out += "<th class=\"n\">Series</th><th class=\"n\">+Hdcp</th></tr></thead><tbody>\n";
    // The places of both sides lie in one list, side 0 first and equally many for each: of 10
    // places, side 1 has indexes 5 to 9.
    const std::size_t size = m.places.size() / 2;
    for (std::size_t k = 0; k < size; ++k) {
        const PlaceFigures& p = m.places[side * size + k];
        out += "<tr>";
        cell(out, std::to_string(p.place), true, false, "n pl");
        std::string name = p.status == PlaceStatus::Vacancy ? std::string("(vacancy)") : p.name;
        if (p.status == PlaceStatus::Absent || p.status == PlaceStatus::Sub)
            name += std::string(" (") + status_name(p.status) + ")";
        cell(out, name, false, false, "name");
        cell(out, p.average ? std::to_string(*p.average) : "-", true);
        cell(out, std::to_string(p.handicap), true);
        for (int g = 0; g < m.games; ++g) cell(out, game_text(p.scores[g], p.complete[g], p.started[g]), true, !p.complete[g]);
        cell(out, std::to_string(p.series), true);
        cell(out, std::to_string(p.series_handicap), true);
        out += "</tr>\n";
    }
    // A side that did not bowl (absentees and vacancies only) has no pins:
    // "-" for its games and its series alike.
    const bool bowled = !side_forfeits(m, side);
    // The field is passed as a pointer to member, so one lambda draws all three lines. Its cells
    // must add up to the heading's columns: with 3 games, 1 + 3 spanned + 3 + series + an empty
    // one under +Hdcp make 9. The first cell has class "pl" so that it is hidden along with the
    // place column on a phone.
    const auto team_line = [&](const char* what, std::int32_t TeamGameFigures::*field, bool first) {
        out += first ? "<tr class=\"team first\">" : "<tr class=\"team\">";
        out += "<td class=\"pl\"></td><td colspan=\"3\">";
        html_text(out, what);
        out += "</td>";
        for (int g = 0; g < m.games; ++g)
            cell(out, game_text(t.games[g].*field, t.games[g].complete, bowled && t.games[g].started), true,
                 bowled && !t.games[g].complete);
        cell(out, bowled ? std::to_string(t.series.*field) : "-", true);
        out += "<td></td></tr>\n";
    };
    team_line("Scratch", &TeamGameFigures::scratch, true);
    if (handicap) {
        team_line("Handicap", &TeamGameFigures::handicap, false);
        team_line("Total", &TeamGameFigures::total, false);
    }
    out += "</tbody></table></div></section>\n";
}

std::string recap_html(const WeekFigures& week) {
    std::string out;
    open_sheet_page(out, week.league + ": week " + std::to_string(week.week), recap_date(week), kRecapStyle);
    bool open = false;
    for (const MatchFigures& m : week.matches) {
        // Judged for the whole match, so both teams' tables get the same lines even if only one
        // side has handicap.
        const bool handicap = match_has_handicap(m);
        for (const PlaceFigures& p : m.places) {
            // The same condition that puts '*' after a bowler's game, gathered over all matches,
            // so that the note explaining the mark appears once at the end.
            for (int g = 0; g < m.games; ++g) open = open || (p.started[g] && !p.complete[g]);
        }
        out += "<p class=\"result\">";
        for (int side = 0; side < 2; ++side) {
            if (side) out += " &middot; ";
            team_result_html(out, m.teams[side], m.teams[side].won);
        }
        out += "</p>\n";
        for (int side = 0; side < 2; ++side) recap_team_html(out, m, side, handicap);
    }
    if (week.matches.empty()) out += "<p class=\"none\">No match this week.</p>\n";
    if (open) out += "<p class=\"none\">* a game still being entered, as it stands</p>\n";
    close_sheet_page(out);
    return out;
}
