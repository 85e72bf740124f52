/*
 * Turns a season's settings into the plan of one week. The date is counted from the season's first
 * day in steps of gap_days, unless the week has a moved date; the matches come from
 * schedule_season or, for a position round, from the standings of the weeks before it. No plan is
 * stored: each call rebuilds the schedule from week 1, so changed settings show in the next call.
 */
#include "league/season.h"

#include <algorithm>

#include "game/ordering.h"
#include "league/standings.h"

namespace {

bool listed(const std::vector<int>& weeks, int week) { return std::find(weeks.begin(), weeks.end(), week) != weeks.end(); }

std::vector<int> team_numbers(const League& league) {
    std::vector<int> teams;
    for (const LeagueTeam& t : league.teams) teams.push_back(t.number);
    return teams;
}

LeagueMatch league_match(const ScheduledMatch& m) { return LeagueMatch{m.team_a, m.team_b, m.lane_pair}; }

}  // namespace

int season_length(const League& league) {
    const int held = league.weeks.empty() ? 0 : league.weeks.back().number;
    return std::max(league.season.weeks, held);
}

bool week_cancelled(const League& league, int week) { return listed(league.season.cancelled, week); }

// Goes month by month, each step landing on the 1st of the next. 30 January plus 5: one day is
// left, so two are used to reach 1 February, and the remaining 3 give 4 February.
void add_days(int& year, int& month, int& day, int days) {
    while (days > 0) {
        const int left = days_in_month(year, month) - day;  // days to the month's last
        if (days <= left) {
            day += days;
            return;
        }
        days -= left + 1;
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

std::optional<WeekPlan> week_plan(const League& league, int week) {
    const LeagueSeason& s = league.season;
    if (s.weeks <= 0 || week < 1 || week > s.weeks) return std::nullopt;
    WeekPlan plan;
    plan.number = week;
    plan.year = s.year;
    plan.month = s.month;
    plan.day = s.day;
    add_days(plan.year, plan.month, plan.day, (week - 1) * s.gap_days);
    for (const MovedWeek& m : s.moved)
        if (m.week == week) {
            plan.moved = true;
            plan.year = m.year;
            plan.month = m.month;
            plan.day = m.day;
        }
    // The schedule is built only as far as this week, so its last entry is the one wanted; week >=
    // 1 was checked above, so there is one.
    const std::vector<ScheduledWeek> season = schedule_season(team_numbers(league), week, s.cancelled, s.position);
    const ScheduledWeek& scheduled = season.back();
    plan.kind = scheduled.kind;
    if (plan.kind == ScheduledWeek::Kind::Round) {
        for (const ScheduledMatch& m : scheduled.matches) plan.matches.push_back(league_match(m));
    } else if (plan.kind == ScheduledWeek::Kind::Position) {
        // Counts held weeks instead of using week - 1, since the league may hold fewer weeks than
        // have passed; the count relies on league.weeks being in ascending order.
        std::size_t before = 0;
        while (before < league.weeks.size() && league.weeks[before].number < week) ++before;
        std::vector<int> by_place;
        for (const TeamStanding& t : figure_standings(league, before)) by_place.push_back(t.team);
        for (const ScheduledMatch& m : position_round(by_place)) plan.matches.push_back(league_match(m));
    }
    return plan;
}
