/*
 * Derives the standings afresh from the weeks held, keeping no running totals. figure_standings
 * first makes a line for each team with its lineup's averages, then adds the points and pins of
 * every match in the weeks asked for, and last sorts the table and gives out places. The points
 * come from match_points, which sorts out byes and forfeits and otherwise takes the night's own
 * figures. Points stay in halves throughout, so whole points from the rules are doubled on the way
 * in.
 */
#include "league/standings.h"

#include <algorithm>

#include "league/league_rules.h"

// A name on no roster leaves team at 0, and a name on several takes the last team's number.
// Without an average the handicap is 0.
BowlerStanding bowler_standing(const League& league, const std::string& name, std::size_t weeks) {
    BowlerStanding s;
    s.name = name;
    for (const LeagueTeam& t : league.teams)
        if (find_bowler(t, name)) s.team = t.number;
    const BowlerRecord r = bowler_record(league, name, weeks);
    s.pins = r.pins;
    s.games = r.games;
    s.average = night_average(r, league.rules.establish);
    s.handicap = s.average ? handicap(*s.average, league.rules.handicap) : 0;
    return s;
}

std::vector<BowlerStanding> bowler_standings(const League& league, std::size_t weeks) {
    std::vector<BowlerStanding> all;
    for (const LeagueTeam& t : league.teams)
        for (const LeagueBowler& b : t.bowlers) all.push_back(bowler_standing(league, b.name, weeks));
    return all;
}

namespace {

// Both lineups lie in one list, half each: of 8 places, side 0 has 0..3 and side 1 has 4..7.
std::size_t side_begin(const MatchFigures& m, int side) { return side == 0 ? 0 : m.places.size() / 2; }
std::size_t side_end(const MatchFigures& m, int side) { return side == 0 ? m.places.size() / 2 : m.places.size(); }

// The average a place stands for against a bye: the average bowled on, the
// fixed score of a vacancy, the night's own for a substitute without one.
int place_average(const PlaceFigures& p, const LeagueRules& rules) {
    if (p.average) return *p.average;
    if (p.status == PlaceStatus::Vacancy || p.status == PlaceStatus::Absent) return rules.vacancy_score;
    // The division drops the fraction, and a place with no games counts 0 instead of dividing by
    // zero.
    return p.games ? static_cast<int>(p.series / p.games) : 0;
}

// The points one side can win in a match, in halves.
int match_total(const LeagueRules& rules) {
    // Doubled to get halves. With 3 games at 2 points and a series at 3, that is 2 x (3 x 2 + 3) =
    // 18 halves; match points of 1 a game and 1 for the series add 4 x 2 x (3 + 1) = 32 for a team
    // of four.
    int total = 2 * (rules.games * rules.team_points.game + rules.team_points.series);
    if (rules.match_points)
        total += rules.team_size * 2 * (rules.games * rules.match_points->game + rules.match_points->series);
    return total;
}

// One contest against a target: earned or unearned once the score is in.
void against_target(MatchPoints& mp, bool in, std::int32_t score, std::int32_t target, int points) {
    // A score not yet in counts neither way, so the points of an unfinished night add up to less
    // than the match's total. Just meeting the target earns the points.
    if (!in) return;
    (score >= target ? mp.won : mp.unearned) += 2 * points;
}

// A bowling side's points against a bye or a forfeit.
MatchPoints points_against_no_one(const MatchFigures& m, int side, const LeagueRules& rules, const ByeRule& bye) {
    MatchPoints mp;
    const TeamFigures& t = m.teams[side];
    int team_average = 0;
    for (std::size_t k = side_begin(m, side); k < side_end(m, side); ++k) team_average += place_average(m.places[k], rules);
    // Team averages adding up to 700, with a minus of 10 and four bowlers, give a game target of
    // 660 and, over three games, a series target of 1980.
    const std::int32_t game_target = team_average - bye.minus * rules.team_size;
    for (int g = 0; g < m.games; ++g)
        against_target(mp, t.games[g].complete, t.games[g].scratch, game_target, rules.team_points.game);
    against_target(mp, t.series.complete, t.series.scratch, game_target * m.games, rules.team_points.series);
    if (rules.match_points)
        for (std::size_t k = side_begin(m, side); k < side_end(m, side); ++k) {
            const PlaceFigures& p = m.places[k];
            const std::int32_t target = place_average(p, rules) - bye.minus;
            // A place's series is judged only when all its games are complete; a part series would
            // be held against the full target.
            bool all = true;
            for (int g = 0; g < m.games; ++g) {
                all = all && p.complete[g];
                against_target(mp, p.complete[g], p.scores[g], target, rules.match_points->game);
            }
            against_target(mp, all, p.series, target * m.games, rules.match_points->series);
        }
    return mp;
}

}  // namespace

// One Present or Sub place is enough for the side to count as bowling. A side with no places
// forfeits.
bool side_forfeits(const MatchFigures& m, int side) {
    for (std::size_t k = side_begin(m, side); k < side_end(m, side); ++k)
        if (m.places[k].status == PlaceStatus::Present || m.places[k].status == PlaceStatus::Sub) return false;
    return true;
}

void match_points(const MatchFigures& m, const LeagueRules& rules, const ByeRule& bye, MatchPoints out[2]) {
    // Both sides are needed before either is scored, as each side's case depends on the other. The
    // order of the cases matters: the bye is taken first so that it is never charged with losses,
    // and a side's own forfeit comes before its opponent's, so that two forfeiting teams both lose
    // every point.
    const bool forfeits[2] = {side_forfeits(m, 0), side_forfeits(m, 1)};
    for (int side = 0; side < 2; ++side) {
        if (m.teams[side].number == kByeTeam) out[side] = MatchPoints{};
        else if (forfeits[side]) out[side] = MatchPoints{0, match_total(rules), 0};
        else if (forfeits[1 - side]) out[side] = points_against_no_one(m, side, rules, bye);
        else out[side] = MatchPoints{m.teams[side].won, m.teams[side].lost, 0};
    }
}

std::vector<TeamStanding> figure_standings(const League& league, std::size_t weeks) {
    const LeagueRules& rules = league.rules;
    const ByeRule bye{rules.bye_minus};
    std::vector<TeamStanding> table;
    for (const LeagueTeam& t : league.teams) {
        TeamStanding s;
        s.team = t.number;
        s.name = t.name;
        // The averages come from the roster as it stands, not from who bowled in the past weeks. A
        // place with no bowler counts with the vacancy score and the handicap that goes with it.
        for (int place = 1; place <= rules.team_size; ++place) {
            const LeagueBowler* b = bowler_at(t, place);
            const std::optional<int> average =
                b ? bowler_standing(league, b->name, weeks).average : std::optional<int>(rules.vacancy_score);
            if (!average) continue;  // a new bowler: no average until a night is bowled
            s.average += *average;
            s.handicap += handicap(*average, rules.handicap);
        }
        table.push_back(s);
    }
    // The pointers returned stay good because the table no longer grows; the sort comes only after
    // the last use.
    const auto line = [&table](int number) -> TeamStanding* {
        for (TeamStanding& s : table)
            if (s.team == number) return &s;
        return nullptr;
    };
    // A count of weeks beyond those held simply takes them all.
    for (std::size_t w = 0; w < weeks && w < league.weeks.size(); ++w)
        for (const LeagueMatch& match : league.weeks[w].matches) {
            const MatchFigures m = figure_match(league, w, match);
            MatchPoints points[2];
            match_points(m, rules, bye, points);
            for (int side = 0; side < 2; ++side) {
                TeamStanding* s = line(m.teams[side].number);
                if (!s) continue;  // the bye
                s->won += points[side].won;
                s->lost += points[side].lost;
                s->unearned += points[side].unearned;
                // Must come after the points are added: a forfeiting team still takes its losses,
                // but adds no pins or high scores.
                if (side_forfeits(m, side)) continue;  // a team that did not bowl has no pins
                const TeamFigures& t = m.teams[side];
                for (int g = 0; g < m.games; ++g) {
                    if (!t.games[g].complete) continue;
                    s->pins_scratch += t.games[g].scratch;
                    s->pins_handicap += t.games[g].total;
                    s->high_game_scratch = std::max(s->high_game_scratch, t.games[g].scratch);
                    s->high_game_handicap = std::max(s->high_game_handicap, t.games[g].total);
                }
                if (t.series.complete) {
                    s->high_series_scratch = std::max(s->high_series_scratch, t.series.scratch);
                    s->high_series_handicap = std::max(s->high_series_handicap, t.series.total);
                }
            }
        }
    // Pins and team number settle only the order of the lines; places are given below on points
    // won alone. The team number makes the order the same on every run.
    std::stable_sort(table.begin(), table.end(), [](const TeamStanding& x, const TeamStanding& y) {
        if (x.won != y.won) return x.won > y.won;
        if (x.pins_handicap != y.pins_handicap) return x.pins_handicap > y.pins_handicap;
        return x.team < y.team;
    });
    // Before anything is bowled every team stands equal on nothing: tied,
    // but no roll-off is owed for a first place no points were at stake for.
    bool bowled = false;
    for (const TeamStanding& s : table) bowled = bowled || s.won + s.lost + s.unearned > 0 || s.pins_scratch > 0;
    for (TeamStanding& s : table) {
        s.pct_won_tenths = pct_won_tenths(s.won, s.lost, s.unearned);
        // The place is one more than the number of teams with more points, so 20, 16, 16 and 10
        // give 1, 2, 2 and 4. The team counts itself in equal, so a tie needs more than 1.
        s.place = 1;
        int equal = 0;
        for (const TeamStanding& o : table) {
            if (o.won > s.won) ++s.place;
            if (o.won == s.won) ++equal;
        }
        s.tied = equal > 1;
        s.roll_off = bowled && s.tied && s.place == 1;
    }
    return table;
}

int pct_won_tenths(int won, int lost, int unearned) {
    // In 64 bits: a long season's halves times 2000 pass 32.
    const std::int64_t all = static_cast<std::int64_t>(won) + lost + unearned;
    // Adding all before dividing by twice all rounds half up in whole numbers: 2 won and 1 lost
    // give (4000 + 3) / 6 = 667, or 66.7 percent.
    return all > 0 ? static_cast<int>((static_cast<std::int64_t>(won) * 2000 + all) / (2 * all)) : 0;
}

// The tenth is printed even when it is 0, so 1000 becomes "100.0".
std::string tenths_text(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }
