/*
 * Gathers everything the standings report shows after a given number of weeks into one
 * StandingsSheet, so the text writer only has to format it. The last counted week's matches are
 * figured first, then the team and bowler standings, then the highs. Rosters come last because
 * each one reads the review, the bowler standings and the game count already in the sheet. Bowlers
 * are tied to their standings, highs and places by name throughout.
 */
#include <algorithm>

#include "league/season.h"
#include "report/league_standings.h"

namespace {

// The line of a place of the week reviewed.
void put_week(RosterLine& line, const PlaceFigures& p, int games) {
    line.bowled = true;
    line.status = p.status;
    for (int g = 0; g < games; ++g) {
        line.scores[g] = p.scores[g];
        line.complete[g] = p.complete[g];
        line.started[g] = p.started[g];
    }
    line.series = p.series;
    line.series_handicap = p.series_handicap;
}

// A team's roster: its bowlers with their standing and highs, and the
// places of the week reviewed, each with the bowler it was or after the
// place's bowler when a substitute or a vacancy.
TeamRoster roster_of(const LeagueTeam& team, const StandingsSheet& s, const std::vector<BowlerNight>& nights) {
    // These point into s.review, so the review must not change while the roster is built.
    std::vector<const PlaceFigures*> week;
    for (const MatchReview& m : s.review)
        for (const PlaceFigures& p : m.figures.places)
            if (p.team == team.number) week.push_back(&p);
    struct Placed {
        int place;
        RosterLine line;
    };
    std::vector<Placed> placed;
    std::vector<bool> taken(week.size(), false);
    for (const LeagueBowler& b : team.bowlers) {
        RosterLine line;
        line.name = b.name;
        for (const BowlerStanding& st : s.bowlers)
            if (st.name == b.name) {
                line.average = st.average;
                line.handicap = st.handicap;
                line.pins = st.pins;
                line.games = st.games;
            }
        line.highs = bowler_highs(nights, b.name);
        for (std::size_t k = 0; k < week.size(); ++k) {
            const PlaceFigures& p = *week[k];
            // A bowler claims a place only as Present or Absent under the same name. Any other
            // place stays untaken and gets a line of its own below.
            if (taken[k] || p.name != b.name || (p.status != PlaceStatus::Present && p.status != PlaceStatus::Absent))
                continue;
            put_week(line, p, s.games);
            taken[k] = true;
        }
        placed.push_back({b.place, line});
    }
    for (std::size_t k = 0; k < week.size(); ++k) {
        if (taken[k]) continue;
        RosterLine line;
        line.rostered = false;
        if (week[k]->status != PlaceStatus::Vacancy) line.name = week[k]->name;
        put_week(line, *week[k], s.games);
        placed.push_back({week[k]->place, line});
    }
    // Sorting by place, rostered first, puts a substitute right under the bowler of that place:
    // places 1, 2, 3 and a substitute at 2 give 1, 2, substitute, 3.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) {
        if (x.place != y.place) return x.place < y.place;
        return x.line.rostered && !y.line.rostered;
    });
    TeamRoster r;
    r.team = team.number;
    r.name = team.name;
    for (Placed& p : placed) r.lines.push_back(std::move(p.line));
    return r;
}

}  // namespace

StandingsSheet standings_sheet(const League& league, std::size_t weeks) {
    StandingsSheet s;
    s.league = league.name;
    s.weeks = season_length(league);
    s.games = league.rules.games;
    // Asking for 12 weeks when 10 are recorded gives 10, which keeps the index weeks - 1 inside
    // the list.
    if (weeks > league.weeks.size()) weeks = league.weeks.size();
    if (weeks > 0) {
        const LeagueWeek& w = league.weeks[weeks - 1];
        s.week = w.number;
        s.year = w.year;
        s.month = w.month;
        s.day = w.day;
        s.cancelled = week_cancelled(league, w.number);
        for (const LeagueMatch& match : w.matches) {
            MatchReview r;
            r.lane_pair = match.lane_pair;
            r.figures = figure_match(league, weeks - 1, match);
            // Points are worked out from the figures, so figure_match has to come first.
            match_points(r.figures, league.rules, ByeRule{league.rules.bye_minus}, r.points);
            s.review.push_back(r);
        }
    }
    s.teams = figure_standings(league, weeks);
    s.bowlers = bowler_standings(league, weeks);
    for (const LeagueTeam& t : league.teams) {
        s.team_numbers.push_back(t.number);
        s.team_names.push_back(t.name);
    }
    const std::vector<BowlerNight> nights = bowler_nights(league, weeks);
    s.season_highs = figure_highlights(nights, 0, weeks);
    // The range starts at the last week: after 5 weeks it is 4 to 5, where the season's is 0 to 5.
    if (weeks > 0) s.week_highs = figure_highlights(nights, weeks - 1, weeks);
    for (const LeagueTeam& t : league.teams) s.rosters.push_back(roster_of(t, s, nights));
    return s;
}

// Pair n is lanes 2n-1 and 2n, so pair 3 gives "lanes 5-6". Zero or less means no lanes and gives
// an empty text.
std::string lanes_text(int lane_pair) {
    if (lane_pair <= 0) return {};
    return "lanes " + std::to_string(2 * lane_pair - 1) + "-" + std::to_string(2 * lane_pair);
}
