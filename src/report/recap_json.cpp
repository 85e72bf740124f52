/*
 * Writes the week's figures as JSON with two flat lists, the teams of all matches and then the
 * bowlers of all matches. recap_json lays out the outer object and its line breaks by hand and
 * leaves each element to recap_team_json or recap_bowler_json. Within an element, the `first` flag
 * handed from call to call tells the json_ functions whether a comma is due, so it must start as
 * true for each object.
 */
#include "exchange/json_out.h"
#include "league/standings.h"
#include "report/league_recap.h"
#include "report/sheet_page.h"

namespace {

// A single game and the series have the same type, so both get the same members.
void team_game(std::string& out, const TeamGameFigures& g) {
    bool first = true;
    out += '{';
    json_integer_member(out, "scratch", g.scratch, first);
    json_integer_member(out, "handicap", g.handicap, first);
    json_integer_member(out, "total", g.total, first);
    json_key(out, "complete", first);
    out += g.complete ? "true" : "false";
    out += '}';
}

}  // namespace

void recap_team_json(std::string& out, const MatchFigures& m, int side) {
    // A side that did not bowl (absentees and vacancies only) has no pins,
    // in its games as in its series.
    TeamFigures t = m.teams[side];
    if (side_forfeits(m, side)) {
        // `t` is a copy, so the zeros do not reach the caller's figures. The `complete` flags keep
        // their values.
        for (TeamGameFigures& g : t.games) g.scratch = g.handicap = g.total = 0;
        t.series.scratch = t.series.handicap = t.series.total = 0;
    }
    const int games = m.games;
    bool first = true;
    out += '{';
    json_integer_member(out, "number", t.number, first);
    json_string_member(out, "name", t.name, first);
    json_key(out, "points_won", first);
    // Goes in without quotes, so the text asked for with `true` has to be a valid JSON number.
    out += points_text(t.won, true);
    json_key(out, "points_lost", first);
    out += points_text(t.lost, true);
    json_key(out, "games", first);
    out += '[';
    for (int g = 0; g < games; ++g) {
        if (g) out += ", ";
        team_game(out, t.games[g]);
    }
    out += ']';
    json_key(out, "series", first);
    team_game(out, t.series);
    out += '}';
}

void recap_bowler_json(std::string& out, const PlaceFigures& p, int games) {
    bool first = true;
    out += '{';
    json_integer_member(out, "team", p.team, first);
    json_integer_member(out, "place", p.place, first);
    json_key(out, "name", first);
    // A vacancy keeps the "name" key with null, so each bowler object has the same members; a
    // missing average is treated alike.
    if (p.status == PlaceStatus::Vacancy) out += "null";
    else json_string(out, p.name);
    json_string_member(out, "status", status_name(p.status), first);
    json_key(out, "average", first);
    if (p.average) json_integer(out, *p.average);
    else out += "null";
    json_integer_member(out, "handicap", p.handicap, first);
    json_key(out, "games", first);
    json_games(out, p.scores, p.complete, games);
    json_integer_member(out, "series", p.series, first);
    json_integer_member(out, "series_handicap", p.series_handicap, first);
    out += '}';
}

std::string recap_json(const WeekFigures& week) {
    std::string out = "{\n  \"league\": ";
    json_string(out, week.league);
    out += ",\n  \"week\": " + std::to_string(week.week) + ",\n  \"date\": \"" + recap_date(week) + "\",\n  \"teams\": [";
    bool first = true;
    for (const MatchFigures& m : week.matches)
        for (int side = 0; side < 2; ++side) {
            // `first` runs on across the matches, since their teams share one list.
            out += first ? "\n    " : ",\n    ";
            first = false;
            recap_team_json(out, m, side);
        }
    // With no element written the bracket closes on the same line, so a week without matches gives
    // "teams": [] and "bowlers": [].
    out += first ? "],\n  \"bowlers\": [" : "\n  ],\n  \"bowlers\": [";
    first = true;
    for (const MatchFigures& m : week.matches)
        for (const PlaceFigures& p : m.places) {
            out += first ? "\n    " : ",\n    ";
            first = false;
            recap_bowler_json(out, p, m.games);
        }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
