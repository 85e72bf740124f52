/*
 * Turns a League into two CSV texts: a sheet with a row for each place a team fills in a match,
 * and a roster of the teams' bowlers with their averages. Each is built by appending to one
 * string, with put_field quoting names where needed. league_sheet_csv settles first whether
 * notation columns are wanted, since the header, the empty weeks and the place rows must agree on
 * the column count. It then walks the weeks in order and shares one set of established bowlers
 * between the rows, which row_average fills.
 */
#include "exchange/league_sheet.h"

#include <cstdio>
#include <optional>
#include <set>

#include "exchange/export_games.h"
#include "exchange/notation.h"
#include "league/night_figures.h"
#include "league/standings.h"
#include "platform/dos/sjis.h"

namespace {

// A CSV field, quoted when it holds a comma, a quote, CR or LF; a text
// cell (`text`) that would be a formula with an apostrophe in front.
void put_field(std::string& out, std::string_view value, bool text = false) {
    std::string cell;
    // The apostrophe joins the cell before the test for quoting, so in a quoted cell it stands
    // inside the quotes.
    if (text && starts_formula(value)) cell = "'";
    cell += value;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char ch : cell) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

// One game with balls anywhere in the season gives every row the notation columns.
bool has_balls(const League& league) {
    for (const LeagueWeek& w : league.weeks)
        for (const NightPlace& p : w.places)
            for (int g = 0; g < league.rules.games; ++g)
                if (p.games[g].kind == NightGame::Kind::Balls) return true;
    return false;
}

// The entering average a place's row shows: a substitute's own; a
// bowler's book while the league bowls them on it; none else. `established`:
// the bowlers found bowling on their league average (for good: the games
// only grow), so that a long season is not counted again row by row.
std::optional<int> row_average(const League& league, std::size_t week, const NightPlace& p,
                               std::set<std::string>& established) {
    // Answered before the set is consulted, so a substitute's row never marks a name as
    // established.
    if (p.status == PlaceStatus::Sub) return p.sub_book;
    if (p.status == PlaceStatus::Vacancy || established.count(p.bowler)) return std::nullopt;
    const BowlerRecord r = bowler_record(league, p.bowler, week);
    // With establish at 12, a book shows at 11 games and no longer at 12. A bowler without a book
    // falls through too and is remembered as having none to show.
    if (r.book && r.games < league.rules.establish) return r.book;
    established.insert(p.bowler);
    return std::nullopt;
}

void put_place_row(std::string& out, const League& league, std::size_t week_index, const LeagueMatch& m, int team,
                   const NightPlace& p, bool notation, std::set<std::string>& established) {
    const LeagueWeek& w = league.weeks[week_index];
    const LeagueTeam* t = find_team(league, team);
    const int opponent = team == m.team_a ? m.team_b : m.team_a;
    out += std::to_string(w.number) + ',' + league_sheet_date(w.year, w.month, w.day) + ',' + league_sheet_lanes(m.lane_pair) + ',' +
           std::to_string(team) + ',';
    put_field(out, t ? t->name : std::string(), true);
    out += ',' + (opponent == kByeTeam ? std::string("bye") : std::to_string(opponent)) + ',' + std::to_string(p.place) + ',';
    put_field(out, p.bowler, true);
    out += ',';
    out += status_name(p.status);
    out += ',';
    if (const std::optional<int> a = row_average(league, week_index, p, established)) out += std::to_string(*a);
    for (int g = 0; g < league.rules.games; ++g) {
        out += ',';
        // The comma is already out, so a game not complete leaves an empty cell and later columns
        // keep their place.
        if (game_complete(p.games[g])) out += std::to_string(game_score_so_far(p.games[g]));
    }
    if (notation)
        for (int g = 0; g < league.rules.games; ++g) {
            out += ',';
            const NightGame& game = p.games[g];
            if (game.kind != NightGame::Kind::Balls) continue;
            char text[kNotationRoom];
            // The length is the distance to the end that put_notation returns. The cell counts as
            // text because a game opening with a gutter ball starts with '-'.
            put_field(out, std::string_view(text, static_cast<std::size_t>(put_notation(text, game.balls, game.frames) - text)),
                      true);
        }
    out += "\r\n";
}

}  // namespace

std::string league_sheet_date(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string league_sheet_lanes(int lane_pair) {
    if (lane_pair <= 0) return "";
    // Pair 3 is lanes 5-6.
    return std::to_string(2 * lane_pair - 1) + "-" + std::to_string(2 * lane_pair);
}

std::string league_sheet_csv(const League& league) {
    const bool notation = has_balls(league);
    std::set<std::string> established;
    std::string out = "week,date,lanes,team,team_name,opponent,place,bowler,status,average";
    for (int g = 1; g <= league.rules.games; ++g) out += ",g" + std::to_string(g);
    if (notation)
        for (int g = 1; g <= league.rules.games; ++g) out += ",n" + std::to_string(g);
    out += "\r\n";
    for (std::size_t k = 0; k < league.weeks.size(); ++k) {
        const LeagueWeek& w = league.weeks[k];
        if (w.matches.empty()) {
            out += std::to_string(w.number) + ',' + league_sheet_date(w.year, w.month, w.day);
            // With 3 games and no notation, 13 columns need 12 commas: the one before the date,
            // then 8 + 3 here.
            out += std::string(8 + static_cast<std::size_t>(league.rules.games) * (notation ? 2 : 1), ',');
            out += "\r\n";
            continue;
        }
        for (const LeagueMatch& m : w.matches)
            for (const int team : {m.team_a, m.team_b}) {
                if (team == kByeTeam) continue;
                // Places are kept by week, not by match, so the team number picks out the rows of
                // this side.
                for (const NightPlace& p : w.places)
                    if (p.team == team) put_place_row(out, league, k, m, team, p, notation, established);
            }
    }
    return out;
}

std::string next_roster_csv(const League& league) {
    std::string out = "team,team_name,place,bowler,player,average\r\n";
    for (const LeagueTeam& t : league.teams)
        for (const LeagueBowler& b : t.bowlers) {
            out += std::to_string(t.number) + ',';
            put_field(out, t.name, true);
            out += ',' + std::to_string(b.place) + ',';
            put_field(out, b.name, true);
            out += ',' + sjis_to_utf8(b.player) + ',';
            // The index passed is one past the last week; a bowler with no average gets an empty
            // cell.
            if (const std::optional<int> a = bowler_standing(league, b.name, league.weeks.size()).average)
                out += std::to_string(*a);
            out += "\r\n";
        }
    return out;
}

