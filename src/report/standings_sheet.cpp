#include <cstdio>

#include "exchange/json_out.h"
#include "platform/dos/sjis.h"
#include "report/league_standings.h"
#include "text/field_text.h"

StandingsSheet standings_sheet(const League& league, std::size_t weeks) {
    StandingsSheet s;
    s.league = league.name;
    s.weeks = static_cast<int>(league.weeks.size());
    if (weeks > league.weeks.size()) weeks = league.weeks.size();
    if (weeks > 0) {
        const LeagueWeek& w = league.weeks[weeks - 1];
        s.week = w.number;
        s.year = w.year;
        s.month = w.month;
        s.day = w.day;
    }
    s.teams = figure_standings(league, weeks);
    s.bowlers = bowler_standings(league, weeks);
    for (const LeagueTeam& t : league.teams) {
        s.team_numbers.push_back(t.number);
        s.team_names.push_back(t.name);
    }
    return s;
}

namespace {

constexpr std::size_t kNameCells = 20;



std::string right(const std::string& text, std::size_t width) {
    const std::size_t cells = text.find("\xC2\xBD") != std::string::npos ? text.size() - 1 : text.size();
    return std::string(cells < width ? width - cells : 0, ' ') + text;
}

std::string number(std::int64_t v, std::size_t width) { return right(std::to_string(v), width); }

std::string date_of(const StandingsSheet& s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.year, s.month, s.day);
    return buf;
}

std::string team_name(const StandingsSheet& s, int number) {
    for (std::size_t k = 0; k < s.team_numbers.size(); ++k)
        if (s.team_numbers[k] == number) return s.team_names[k];
    return {};
}


void raw(std::string& out, const char* name, const std::string& v, bool& first) {
    json_key(out, name, first);
    out += v;
}

}  // namespace

std::string standings_text(const StandingsSheet& s) {
    std::string out = s.league + ": standings ";
    if (s.week == 0) out += "before the first week\n";
    else out += "after week " + std::to_string(s.week) + " of " + std::to_string(s.weeks) + ", " + date_of(s) + "\n";
    out += "\nPl  " + fit_cells("Team", kNameCells) + "   Won  Lost Unearn  %Won  Ave Hdcp  Pins+Hdcp  Scratch\n";
    bool roll_off = false;
    for (const TeamStanding& t : s.teams) {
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
    int team = -1;
    for (const BowlerStanding& b : s.bowlers) {
        if (b.team != team) {
            team = b.team;
            out += "\nTeam " + std::to_string(team) + "  " + team_name(s, team) + "\n";
            out += "    " + fit_cells("Bowler", kNameCells) + " Games   Pins  Ave Hdcp\n";
        }
        out += "    " + fit_cells(b.name, kNameCells) + number(b.games, 6) + number(b.pins, 7) +
               (b.average ? number(*b.average, 5) : right("-", 5)) + number(b.handicap, 5) + '\n';
    }
    return out;
}

std::string standings_json(const StandingsSheet& s) {
    std::string out = "{\n  \"league\": ";
    json_string(out, s.league);
    out += ",\n  \"week\": " + std::to_string(s.week) + ",\n  \"weeks\": " + std::to_string(s.weeks) + ",\n  \"date\": ";
    if (s.week == 0) out += "null";
    else json_string(out, date_of(s));
    out += ",\n  \"standings\": [";
    bool first_line = true;
    for (const TeamStanding& t : s.teams) {
        out += first_line ? "\n    {" : ",\n    {";
        first_line = false;
        bool first = true;
        json_integer_member(out, "place", t.place, first);
        raw(out, "tied", t.tied ? "true" : "false", first);
        raw(out, "roll_off", t.roll_off ? "true" : "false", first);
        json_integer_member(out, "team", t.team, first);
        json_key(out, "name", first);
        json_string(out, t.name);
        raw(out, "won", points_text(t.won, true), first);
        raw(out, "lost", points_text(t.lost, true), first);
        raw(out, "unearned", points_text(t.unearned, true), first);
        raw(out, "pct_won", tenths_text(t.pct_won_tenths), first);
        json_integer_member(out, "average", t.average, first);
        json_integer_member(out, "handicap", t.handicap, first);
        json_integer_member(out, "pins_handicap", t.pins_handicap, first);
        json_integer_member(out, "pins_scratch", t.pins_scratch, first);
        json_integer_member(out, "high_game_handicap", t.high_game_handicap, first);
        json_integer_member(out, "high_series_handicap", t.high_series_handicap, first);
        json_integer_member(out, "high_game_scratch", t.high_game_scratch, first);
        json_integer_member(out, "high_series_scratch", t.high_series_scratch, first);
        out += '}';
    }
    out += s.teams.empty() ? "],\n  \"bowlers\": [" : "\n  ],\n  \"bowlers\": [";
    first_line = true;
    for (const BowlerStanding& b : s.bowlers) {
        out += first_line ? "\n    {" : ",\n    {";
        first_line = false;
        bool first = true;
        json_key(out, "name", first);
        json_string(out, b.name);
        json_integer_member(out, "team", b.team, first);
        json_key(out, "average", first);
        if (b.average) json_integer(out, *b.average);
        else out += "null";
        json_integer_member(out, "handicap", b.handicap, first);
        json_integer_member(out, "games", b.games, first);
        json_integer_member(out, "pins", b.pins, first);
        out += '}';
    }
    out += s.bowlers.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}
