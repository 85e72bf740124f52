#pragma once
// The league's season as the rest of the program sees it: how many weeks
// it has, and what each week is to be (its date, its matches and their
// lane pairs) out of the season's settings: the round robin of the teams
// (league/schedule.h), a position round paired by the standings of the
// weeks before it, a cancelled week with no matches, a moved week on its
// own date.
#include <optional>
#include <vector>

#include "league/league.h"
#include "league/schedule.h"

// The season's length M ("week N of M"): the weeks the season is set to,
// and without a season the weeks the league holds (the last one's number);
// never less than the last week held.
int season_length(const League& league);

// What week N of the season is to be.
struct WeekPlan {
    int number = 1;
    ScheduledWeek::Kind kind = ScheduledWeek::Kind::Round;
    bool moved = false;                // bowled on another date than its turn's
    int year = 0, month = 0, day = 0;  // the date it is bowled on
    std::vector<LeagueMatch> matches;  // in lane pair order, the bye last; none when cancelled
};

// Week N's plan; none without a season or for a week outside 1..weeks. A
// position round pairs the teams by figure_standings of the weeks the
// league holds before week N.
std::optional<WeekPlan> week_plan(const League& league, int week);

// Whether week N is one the season cancels.
bool week_cancelled(const League& league, int week);

// The date `days` days after year-month-day (days >= 0).
void add_days(int& year, int& month, int& day, int days);
