/*
 * Writes the standings sheet as one JSON object, in a fixed order from the league and the
 * standings down to the rosters. Every object has a flag of its own, passed by reference from
 * member to member, that tells whether a comma is due; arrays place their own separators. Where
 * the web page drops a section or shows a dash, this keeps the key and writes null or an empty
 * array, so a reader finds the same keys in week 0 as later.
 */
#include "exchange/json_out.h"
#include "report/league_recap.h"
#include "report/league_standings.h"
#include "report/sheet_page.h"

namespace {

// The value goes in as it stands, without quotes or escaping, so it must already be valid JSON:
// here true, false or a number's text. Names go through json_string instead.
void raw(std::string& out, const char* name, const std::string& v, bool& first) {
    json_key(out, name, first);
    out += v;
}

std::string date_of(const StandingsSheet& s) { return sheet_date(s.year, s.month, s.day); }

// The key is written even when there is no value, so null means "none" and a missing key never has
// to be handled.
void optional_integer(std::string& out, const char* name, std::optional<std::int64_t> v, bool& first) {
    json_key(out, name, first);
    if (v) json_integer(out, *v);
    else out += "null";
}

// Each match: its lane pair (null when none is told), the points each side
// took (against the bye or a forfeit, by the target), both sides' teams and
// places as the recap writes them (the bye's neither).
void put_review(std::string& out, const StandingsSheet& s) {
    // Writes its own key but no comma before it; standings_json puts the separator in front, as it
    // does for the rosters.
    out += "\"review\": {\"week\": " + std::to_string(s.week) + ", \"date\": ";
    if (s.week == 0) out += "null";
    else json_string(out, date_of(s));
    out += std::string(", \"cancelled\": ") + (s.cancelled ? "true" : "false") + ", \"matches\": [";
    bool first_match = true;
    for (const MatchReview& r : s.review) {
        const MatchFigures& m = r.figures;
        // With the bye in the second seat, the points, teams and bowlers arrays below all stop
        // after the first side.
        const int sides = m.teams[1].number == kByeTeam ? 1 : 2;
        out += first_match ? "\n    {" : ",\n    {";
        first_match = false;
        bool first = true;
        // The sheet marks an untold pair with 0, which is turned into null so that it can't be
        // taken for a lane number.
        optional_integer(out, "lane_pair", r.lane_pair ? std::optional<std::int64_t>(r.lane_pair) : std::nullopt, first);
        raw(out, "bye", sides == 1 ? "true" : "false", first);
        json_key(out, "points", first);
        out += '[';
        for (int side = 0; side < sides; ++side) {
            // A new flag for each side's object; the match's own `first` is already false here and
            // would put a comma right after the brace.
            bool f = true;
            out += side ? ", {" : "{";
            json_integer_member(out, "team", m.teams[side].number, f);
            // The web page passes false for the second argument, this passes true: the text is
            // written unquoted and has to read as a JSON number.
            raw(out, "won", points_text(r.points[side].won, true), f);
            raw(out, "lost", points_text(r.points[side].lost, true), f);
            raw(out, "unearned", points_text(r.points[side].unearned, true), f);
            out += '}';
        }
        out += ']';
        json_key(out, "teams", first);
        out += '[';
        for (int side = 0; side < sides; ++side) {
            out += side ? ",\n      " : "\n      ";
            recap_team_json(out, m, side);
        }
        out += "]";
        json_key(out, "bowlers", first);
        out += '[';
        // The places hold the first side's bowlers and then the second's, in equal halves. With 10
        // places the half is 5: a match writes 0 to 9, one against the bye 0 to 4.
        const std::size_t size = m.places.size() / 2;
        for (std::size_t k = 0; k < size * static_cast<std::size_t>(sides); ++k) {
            out += k ? ",\n      " : "\n      ";
            recap_bowler_json(out, m.places[k], m.games);
        }
        out += "]}";
    }
    // Closes the matches array and the review object together; the bracket gets a line of its own
    // only after at least one match.
    out += s.review.empty() ? "]}" : "\n  ]}";
}

void put_high(std::string& out, const char* name, const HighMark& h, bool& first) {
    json_key(out, name, first);
    out += "{\"score\": ";
    // No names means no mark, so the score becomes null whatever number the sheet holds.
    if (h.names.empty()) out += "null";
    else json_integer(out, h.score);
    out += ", \"names\": [";
    for (std::size_t k = 0; k < h.names.size(); ++k) {
        if (k) out += ", ";
        json_string(out, h.names[k]);
    }
    out += "]}";
}

// Writes the bare object without a key, so the week's and the season's highlights have the same
// shape under the keys the caller gives them.
void put_highlights(std::string& out, const Highlights& h) {
    bool first = true;
    out += '{';
    put_high(out, "game_scratch", h.game_scratch, first);
    put_high(out, "game_handicap", h.game_handicap, first);
    put_high(out, "series_scratch", h.series_scratch, first);
    put_high(out, "series_handicap", h.series_handicap, first);
    out += '}';
}

// A roster line: a bowler's figures for the next week (null for a
// substitute or a vacancy), and the week reviewed (null when not bowled).
void put_line(std::string& out, const RosterLine& l, int games) {
    bool first = true;
    out += '{';
    json_key(out, "name", first);
    if (l.name.empty()) out += "null";
    else json_string(out, l.name);
    raw(out, "rostered", l.rostered ? "true" : "false", first);
    // Makes null of a figure that doesn't apply to a line not rostered. A rostered bowler with 0
    // games keeps the 0, so the two cases stay apart.
    const auto of = [&l](std::int64_t v) { return l.rostered ? std::optional<std::int64_t>(v) : std::nullopt; };
    optional_integer(out, "average", l.rostered && l.average ? std::optional<std::int64_t>(*l.average) : std::nullopt,
                     first);
    optional_integer(out, "handicap", of(l.handicap), first);
    optional_integer(out, "games", of(l.games), first);
    optional_integer(out, "pins", of(l.pins), first);
    // Not passed through `of`: a substitute's high is written if there is one.
    optional_integer(out, "high_game", l.highs.game, first);
    optional_integer(out, "high_series", l.highs.series, first);
    json_key(out, "week", first);
    // The week is the last member, so this can close the line's object and leave; a member added
    // after it would be lost for lines not bowled.
    if (!l.bowled) {
        out += "null}";
        return;
    }
    // The flag of the nested week object, kept apart from the line's `first`.
    bool w = true;
    out += '{';
    json_string_member(out, "status", status_name(l.status), w);
    json_key(out, "games", w);
    // A game still being entered is null here, though the web page shows its score so far with a
    // star.
    json_games(out, l.scores, l.complete, games);
    json_integer_member(out, "series", l.series, w);
    json_integer_member(out, "series_handicap", l.series_handicap, w);
    out += "}}";
}

void put_rosters(std::string& out, const StandingsSheet& s) {
    out += "\"rosters\": [";
    bool first_team = true;
    // Teams without lines are kept, with an empty bowlers array, where the web page leaves them
    // out.
    for (const TeamRoster& r : s.rosters) {
        out += first_team ? "\n    {" : ",\n    {";
        first_team = false;
        bool first = true;
        json_integer_member(out, "team", r.team, first);
        json_string_member(out, "name", r.name, first);
        json_key(out, "bowlers", first);
        out += '[';
        for (std::size_t k = 0; k < r.lines.size(); ++k) {
            out += k ? ",\n      " : "\n      ";
            put_line(out, r.lines[k], s.games);
        }
        out += "]}";
    }
    out += s.rosters.empty() ? "]" : "\n  ]";
}

}  // namespace

// The outer object's commas, line breaks and indents are written by hand, so a member added here
// must bring its own separator.
std::string standings_json(const StandingsSheet& s) {
    std::string out = "{\n  \"league\": ";
    json_string(out, s.league);
    out += ",\n  \"week\": " + std::to_string(s.week) + ",\n  \"weeks\": " + std::to_string(s.weeks) + ",\n  \"date\": ";
    // In week 0 no date is given, here or in the review.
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
    // Set again for the second array; left false by the standings, it would start the bowlers with
    // a comma.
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
    out += s.bowlers.empty() ? "]" : "\n  ]";
    // Also the length of the games array in each roster line that was bowled.
    out += ",\n  \"games\": " + std::to_string(s.games) + ",\n  ";
    put_review(out, s);
    out += ",\n  \"highlights\": {\"week\": ";
    put_highlights(out, s.week_highs);
    out += ", \"season\": ";
    put_highlights(out, s.season_highs);
    out += "},\n  ";
    put_rosters(out, s);
    out += "\n}\n";
    return out;
}
