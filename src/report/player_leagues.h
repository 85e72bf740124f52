#pragma once
// The leagues on a bowler's report: for every league of the data directory
// with a bowler who is the player, the weeks held with the games the bowler
// bowled, and the average and handicap carried into the week after each.
#include <optional>
#include <string>
#include <vector>

#include "league/league.h"

// How the bowler stood in a week held.
enum class LeagueWeekStatus {
    Bowled,       // at a place of the week, present
    Absent,       // at a place, absent
    Substituted,  // a substitute bowled in the bowler's place
    Vacant,       // the bowler's place was vacant
    NoMatch,      // the bowler's team had no match that week
};

struct PlayerLeagueWeek {
    int week = 0;
    int year = 0, month = 0, day = 0;
    LeagueWeekStatus status = LeagueWeekStatus::Bowled;
    std::string substitute;                 // Substituted: who bowled
    std::vector<std::optional<int>> games;  // Bowled: each game of the night; none while it is not in
    std::optional<int> average;             // carried into the next week; none: no game and no book yet
    int handicap = 0;
};

// One league file's part of the report. A file that could not be read has
// only `file` and `error`.
struct PlayerLeague {
    std::string file;             // the file's name, UTF-8 ("TUE.league"); empty for the note of files left unread
    std::string error;            // not empty: why the file could not be read
    std::string league;           // the league's name
    std::string bowler;           // the player's name in the league
    int team = 0;
    std::string team_name;
    LeagueHandicap handicap;
    std::optional<int> entering_average;  // before the first week shown
    int entering_handicap = 0;
    std::vector<PlayerLeagueWeek> weeks;  // from the first the bowler had a part in
};

// The part of `league` for `player` (Shift-JIS, as the roster has it); none
// when no bowler of the league is the player. Weeks without matches
// (cancelled) are not held; the weeks before the bowler's first part in
// the league (present, absent or substituted) are not the bowler's.
std::optional<PlayerLeague> player_league(const League& league, const std::string& player, const std::string& file);

// Every league file of the data directory read, in name order, and the
// parts for the player; a file that cannot be read has its part with the
// reason, as it may be the player's; after the most files a listing gives,
// a note that the rest were not read. Reads the league files only, each no
// further than its size limit, and writes nothing.
std::vector<PlayerLeague> read_player_leagues(const std::string& player);

// What the bowler bowled in a week, for a games column: each game as
// `game` writes it (none while it is not in), `gap` between; or how the
// bowler stood: "absent", "absent, sub NAME", "place vacant", "no match".
std::string league_week_games(const PlayerLeagueWeek& w, const char* gap, std::string (*game)(std::optional<int>));

// "present", "absent", "substituted", "vacant", "no_match".
const char* league_week_status_name(LeagueWeekStatus status);
// "90% of 220", "90% of 220, at most 60", "scratch".
std::string league_handicap_text(const LeagueHandicap& rule);
