/*
 * Changes one week of a season (cancel, move, position round or restore) and brings the held weeks
 * into line. change_season_week makes its checks before it touches the settings, so a refusal
 * leaves the league as it was and gives the reason in why. After a change to the settings,
 * follow_schedule gives the held weeks from that one on their new dates and matches through
 * week_plan. Weeks with games in are left alone by both.
 */
#include "league/week_change.h"

#include <algorithm>
#include <cstdio>

#include "league/season.h"

namespace {

std::string date_text(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Takes out every entry equal to the week; a week not listed is no error.
void drop(std::vector<int>& weeks, int week) { weeks.erase(std::remove(weeks.begin(), weeks.end(), week), weeks.end()); }

void drop_move(LeagueSeason& s, int week) {
    s.moved.erase(std::remove_if(s.moved.begin(), s.moved.end(), [week](const MovedWeek& m) { return m.week == week; }),
                  s.moved.end());
}

// Keeps the list ascending and free of duplicates, so marking a position round twice changes
// nothing.
void add(std::vector<int>& weeks, int week) {
    if (std::find(weeks.begin(), weeks.end(), week) == weeks.end()) {
        weeks.push_back(week);
        std::sort(weeks.begin(), weeks.end());
    }
}

// The order counts as well as the content, and lists of different lengths are unequal.
bool same_matches(const std::vector<LeagueMatch>& a, const std::vector<LeagueMatch>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LeagueMatch& x, const LeagueMatch& y) {
        return x.team_a == y.team_a && x.team_b == y.team_b && x.lane_pair == y.lane_pair;
    });
}

// The defaulted comparison goes through the members as declared, so year, month, day must stay in
// that order for < to mean an earlier date.
struct Day {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const Day&) const = default;
};

// The date week N is bowled on: a held week's own, else its plan's.
Day week_day(const League& league, int week) {
    for (const LeagueWeek& w : league.weeks)
        if (w.number == week) return {w.year, w.month, w.day};
    // The plan is read unchecked, so a week that is not held must lie within 1..season.weeks; the
    // loops of day_in_order keep to that.
    const std::optional<WeekPlan> plan = week_plan(league, week);
    return {plan->year, plan->month, plan->day};
}

// Whether `week` may be bowled on `day`: after the nearest week before it
// that is bowled and before the nearest after it (cancelled weeks have no
// night, so no date to keep clear); else the reason in `why`.
bool day_in_order(const League& league, int week, const Day& day, std::string& why) {
    const std::string on = date_text(day.year, day.month, day.day);
    // Steps over cancelled weeks in one direction. 0 means there is no such week before the
    // season's end, and the tests below then skip that side.
    const auto neighbour = [&league, week](int step) {
        for (int n = week + step; n >= 1 && n <= league.season.weeks; n += step)
            if (!week_cancelled(league, n)) return n;
        return 0;
    };
    // Returns false in every case, so that a caller can fill in why and refuse in one statement.
    const auto clash = [&](int other, bool before) {
        const Day d = week_day(league, other);
        const std::string other_week = "week " + std::to_string(other);
        why = on + (before ? " is not after " : " is not before ") + other_week + "'s date, " +
              date_text(d.year, d.month, d.day) + ": the weeks keep their order (nothing changed)";
        return false;
    };
    // Looks for an equal date in the whole season first, so that the reason names the week that
    // has it; the neighbour tests alone would only report the order.
    for (int n = 1; n <= league.season.weeks; ++n)
        if (n != week && !week_cancelled(league, n) && week_day(league, n) == day) {
            why = on + " is week " + std::to_string(n) + "'s date (nothing changed)";
            return false;
        }
    // Both bounds are strict: between neighbours on 3 and 17 March, a week may take the 4th to the
    // 16th.
    if (const int prev = neighbour(-1); prev && !(week_day(league, prev) < day)) return clash(prev, true);
    if (const int next = neighbour(1); next && !(day < week_day(league, next))) return clash(next, false);
    return true;
}

}  // namespace

// An entry of a kind other than None counts, whether or not the game is complete, so a week is
// protected from its first entry on.
bool week_has_games(const League& league, const LeagueWeek& week) {
    for (const NightPlace& p : week.places)
        for (int g = 0; g < league.rules.games; ++g)
            if (p.games[g].kind != NightGame::Kind::None) return true;
    return false;
}

// Weeks are taken in the order held, so the plan of a position round already sees the earlier
// weeks as updated here.
void follow_schedule(League& league, int from) {
    for (std::size_t k = 0; k < league.weeks.size();) {
        LeagueWeek& w = league.weeks[k];
        if (w.number < from || w.number > league.season.weeks || week_has_games(league, w)) {
            ++k;
            continue;
        }
        if (week_cancelled(league, w.number)) {
            // k stays put, because the next week has moved into this index.
            league.weeks.erase(league.weeks.begin() + static_cast<long>(k));
            continue;
        }
        const std::optional<WeekPlan> plan = week_plan(league, w.number);
        w.year = plan->year;
        w.month = plan->month;
        w.day = plan->day;
        if (!same_matches(w.matches, plan->matches)) {
            // A team's places (a status set, a substitute named) stay with
            // it; a team no longer in the week's matches leaves with its own.
            w.matches = plan->matches;
            // Must come after the new matches are set, as the test reads w.matches.
            std::erase_if(w.places, [&w](const NightPlace& p) {
                return std::none_of(w.matches.begin(), w.matches.end(),
                                    [&p](const LeagueMatch& m) { return m.team_a == p.team || m.team_b == p.team; });
            });
            for (const LeagueMatch& m : w.matches) add_match_places(league, w, m);
            // Puts the places back in order of team and then place after the removals and
            // additions.
            std::stable_sort(w.places.begin(), w.places.end(), [](const NightPlace& a, const NightPlace& b) {
                return a.team != b.team ? a.team < b.team : a.place < b.place;
            });
        }
        ++k;
    }
}

bool change_season_week(League& league, const WeekChangeAsk& ask, std::string& done, std::string& why) {
    LeagueSeason& s = league.season;
    const std::string week = "week " + std::to_string(ask.week);
    if (s.weeks <= 0) {
        why = "the league has no season (make it with --weeks and --start)";
        return false;
    }
    if (ask.week < 1 || ask.week > s.weeks) {
        why = week + " is not in the season's " + std::to_string(s.weeks) + " weeks";
        return false;
    }
    const auto held = std::find_if(league.weeks.begin(), league.weeks.end(),
                                   [&ask](const LeagueWeek& w) { return w.number == ask.week; });
    if (held != league.weeks.end() && week_has_games(league, *held)) {
        why = ask.change == WeekChange::Cancel
                  ? week + " has games in: a cancel would throw their scores away (nothing changed)"
                  : week + " has games in: it stays as it was bowled (nothing changed)";
        return false;
    }
    const bool cancelled = week_cancelled(league, ask.week);
    switch (ask.change) {
    case WeekChange::Cancel:
        if (cancelled) {
            why = week + " is cancelled already";
            return false;
        }
        // A cancelled week gives up its moved date and its position mark, so a later restore has
        // neither to bring back.
        drop_move(s, ask.week);
        drop(s.position, ask.week);
        add(s.cancelled, ask.week);
        done = week + " cancelled";
        break;
    case WeekChange::Move: {
        if (cancelled) {
            why = week + " is cancelled (restore it first)";
            return false;
        }
        if (!day_in_order(league, ask.week, {ask.year, ask.month, ask.day}, why)) return false;
        // The old move has to go before the plan is asked for, or the plan would give the moved
        // date instead of the turn's. A week moved back to its turn's date then needs no entry in
        // moved.
        drop_move(s, ask.week);
        const std::optional<WeekPlan> turn = week_plan(league, ask.week);
        if (turn->year != ask.year || turn->month != ask.month || turn->day != ask.day) {
            s.moved.push_back({ask.week, ask.year, ask.month, ask.day});
            std::sort(s.moved.begin(), s.moved.end(), [](const MovedWeek& a, const MovedWeek& b) { return a.week < b.week; });
        }
        done = week + " moved to " + date_text(ask.year, ask.month, ask.day);
        break;
    }
    case WeekChange::Position:
        if (cancelled) {
            why = week + " is cancelled (restore it first)";
            return false;
        }
        add(s.position, ask.week);
        done = week + " is a position round";
        break;
    case WeekChange::Restore: {
        // Counted from the season's start, not read from week_plan, because a move still in the
        // settings would hide the turn's date. With a start on 3 March and a gap of 7, week 3
        // gives 2 x 7 = 14 days on, 17 March. It is tested before anything is dropped.
        Day own{s.year, s.month, s.day};
        add_days(own.year, own.month, own.day, (ask.week - 1) * s.gap_days);
        if (!day_in_order(league, ask.week, own, why)) {
            why = "its turn's date: " + why;
            return false;
        }
        drop(s.cancelled, ask.week);
        drop_move(s, ask.week);
        drop(s.position, ask.week);
        const std::optional<WeekPlan> turn = week_plan(league, ask.week);
        done = week + " restored to its turn, " + date_text(turn->year, turn->month, turn->day);
        break;
    }
    }
    // Later weeks have to follow too, since a cancelled or position week takes no round: cancel
    // week 2 of a plain season and week 3 gets round 1 instead of round 2. Earlier weeks keep
    // their rounds.
    follow_schedule(league, ask.week);
    return true;
}
