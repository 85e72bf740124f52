#pragma once
// Changes to one week of a league's season: cancelled (no one bowls, the
// round robin goes on the week after), moved to another date, made a
// position round, or restored to its turn. A week the league holds with a
// game in keeps what was bowled: a change that would alter its matches,
// its date or throw its scores away is refused. A week the league holds
// with nothing bowled yet (a night opened, no game begun) follows the
// change: a cancelled one is dropped, another takes the schedule's date and
// matches anew; so do the held weeks after it that have nothing bowled.
#include <string>

#include "league/league.h"

enum class WeekChange { Cancel, Move, Position, Restore };

struct WeekChangeAsk {
    int week = 1;
    WeekChange change = WeekChange::Cancel;
    int year = 0, month = 0, day = 0;  // Move: the date it is bowled on
};

// Makes the change; false with the reason in `why` and the league as it
// was when it cannot be. `done` says what was done, in English.
bool change_season_week(League& league, const WeekChangeAsk& ask, std::string& done, std::string& why);

// Whether a week the league holds has any game begun or typed.
bool week_has_games(const League& league, const LeagueWeek& week);

// The held weeks from `from` on with nothing bowled, as the season now has
// them: dropped when cancelled, else on the schedule's date with its matches
// (a position round paired by the standings as they are now). When the
// matches change, each team keeps its places.
void follow_schedule(League& league, int from);
