#include "exchange/json_out.h"
#include "report/league_recap.h"

namespace {

void key(std::string& out, const char* name, bool& first) {
    if (!first) out += ", ";
    first = false;
    json_string(out, name);
    out += ": ";
}

void integer(std::string& out, const char* name, std::int64_t v, bool& first) {
    key(out, name, first);
    json_integer(out, v);
}

void text(std::string& out, const char* name, const std::string& v, bool& first) {
    key(out, name, first);
    json_string(out, v);
}

void team_game(std::string& out, const TeamGameFigures& g) {
    bool first = true;
    out += '{';
    integer(out, "scratch", g.scratch, first);
    integer(out, "handicap", g.handicap, first);
    integer(out, "total", g.total, first);
    key(out, "complete", first);
    out += g.complete ? "true" : "false";
    out += '}';
}

void team(std::string& out, const TeamFigures& t, int games) {
    bool first = true;
    out += "    {";
    integer(out, "number", t.number, first);
    text(out, "name", t.name, first);
    key(out, "points_won", first);
    out += points_text(t.won, true);
    key(out, "points_lost", first);
    out += points_text(t.lost, true);
    key(out, "games", first);
    out += '[';
    for (int g = 0; g < games; ++g) {
        if (g) out += ", ";
        team_game(out, t.games[g]);
    }
    out += ']';
    key(out, "series", first);
    team_game(out, t.series);
    out += '}';
}

void bowler(std::string& out, const PlaceFigures& p, int games) {
    bool first = true;
    out += "    {";
    integer(out, "team", p.team, first);
    integer(out, "place", p.place, first);
    key(out, "name", first);
    if (p.status == PlaceStatus::Vacancy) out += "null";
    else json_string(out, p.name);
    text(out, "status", status_name(p.status), first);
    key(out, "average", first);
    if (p.average) json_integer(out, *p.average);
    else out += "null";
    integer(out, "handicap", p.handicap, first);
    key(out, "games", first);
    out += '[';
    for (int g = 0; g < games; ++g) {
        if (g) out += ", ";
        if (p.complete[g]) json_integer(out, p.scores[g]);
        else out += "null";
    }
    out += ']';
    integer(out, "series", p.series, first);
    integer(out, "series_handicap", p.series_handicap, first);
    out += '}';
}

}  // namespace

std::string recap_json(const WeekFigures& week) {
    std::string out = "{\n  \"league\": ";
    json_string(out, week.league);
    out += ",\n  \"week\": " + std::to_string(week.week) + ",\n  \"date\": \"" + recap_date(week) + "\",\n  \"teams\": [";
    bool first = true;
    for (const MatchFigures& m : week.matches)
        for (const TeamFigures& t : m.teams) {
            out += first ? "\n" : ",\n";
            first = false;
            team(out, t, m.games);
        }
    out += first ? "],\n  \"bowlers\": [" : "\n  ],\n  \"bowlers\": [";
    first = true;
    for (const MatchFigures& m : week.matches)
        for (const PlaceFigures& p : m.places) {
            out += first ? "\n" : ",\n";
            first = false;
            bowler(out, p, m.games);
        }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
