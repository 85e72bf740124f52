/*
 * Figures a week's matches from the league alone, storing nothing back, so a change to an earlier
 * week shows in the averages of later ones. figure_week calls figure_match for each match, which
 * figures every place, sums the places into team games and series, and then gives the points. That
 * order matters: handicaps must be known before totals, and totals before points. The forfeit
 * check comes last because it replaces the points. Points stay in halves until points_text writes
 * them out.
 */
#include "league/night_figures.h"

#include "league/standings.h"

namespace {

// The average and handicap of a place, and its scores.
PlaceFigures figure_place(const League& league, std::size_t week_index, const NightPlace& p) {
    const LeagueRules& rules = league.rules;
    PlaceFigures f;
    f.team = p.team;
    f.place = p.place;
    f.name = p.bowler;
    f.status = p.status;
    const int games = rules.games;
    bool fixed = false;  // an absentee or vacancy score each game
    int fixed_score = 0;
    switch (p.status) {
    case PlaceStatus::Present:
    case PlaceStatus::Absent:
        // Only the weeks before this one count, so tonight's games do not shift the average an
        // established bowler bowls on.
        f.average = night_average(bowler_record(league, p.bowler, week_index), rules.establish);
        break;
    case PlaceStatus::Sub: f.average = p.sub_book; break;
    case PlaceStatus::Vacancy: break;
    }
    if (p.status == PlaceStatus::Vacancy || (p.status == PlaceStatus::Absent && !f.average)) {
        // A vacancy, and an absent bowler with no average to take off from,
        // score the fixed score, with handicap figured on that score.
        fixed = true;
        fixed_score = rules.vacancy_score;
        f.handicap = handicap(fixed_score, rules.handicap);
    } else if (p.status == PlaceStatus::Absent) {
        fixed = true;
        // The deduction lowers the score but not the average the handicap is figured on: an
        // average of 150 less 10 scores 140, with the handicap of a 150 bowler.
        fixed_score = absentee_score(*f.average, rules);
        f.handicap = handicap(*f.average, rules.handicap);
    }
    int in_scores[kMaxNightGames] = {};
    int in_count = 0;
    for (int g = 0; g < games; ++g) {
        if (fixed) {
            f.scores[g] = fixed_score;
            f.complete[g] = true;
            f.started[g] = true;
        } else {
            f.scores[g] = game_score_so_far(p.games[g]);
            f.complete[g] = game_complete(p.games[g]);
            f.started[g] = p.games[g].kind != NightGame::Kind::None;
            // Complete games are packed together, so a gap in the middle of the night does not
            // disturb the average.
            if (f.complete[g]) in_scores[in_count++] = f.scores[g];
        }
    }
    if (!fixed && !f.average && p.status == PlaceStatus::Present) {
        // A new bowler bowls the first night on the night's own average.
        f.first_night = true;
        // The average, and the handicap with it, moves as games come in: 120 and 141 give 261 / 2,
        // so 130. Until one game is complete there is none and the handicap stays 0.
        f.average = first_night_average(in_scores, in_count);
    }
    // Fixed scores have their handicap already. A substitute without a book average reaches here
    // with none and bowls without handicap.
    if (!fixed && f.average) f.handicap = handicap(*f.average, rules.handicap);
    for (int g = 0; g < games; ++g) {
        // A game still being entered shows in scores but stays out of the series, so the handicap
        // is multiplied by the games in: 150 and 160 with handicap 30 make 310 + 60 = 370.
        if (!f.complete[g]) continue;
        ++f.games;
        f.series += f.scores[g];
    }
    f.series_handicap = f.series + f.handicap * f.games;
    return f;
}

void add_points(int& a_won, int& b_won, std::int32_t a, std::int32_t b, int points, TieRule ties) {
    const PointsSplit s = contest_points(a, b, points, ties);
    a_won += s.a_halves;
    b_won += s.b_halves;
}

// Needs rules.match_points to be set, as it is read without a test, and every place's handicap and
// series to be figured.
void figure_match_points(const LeagueRules& rules, MatchFigures& m) {
    const std::size_t size = static_cast<std::size_t>(rules.team_size);
    // Team_a's lineup comes first in places, so with a team size of 4 the two bowlers at place 1
    // are entries 0 and 4.
    for (std::size_t k = 0; k < size && k + size < m.places.size(); ++k) {
        PlaceFigures& a = m.places[k];
        PlaceFigures& b = m.places[k + size];
        bool all = true;
        for (int g = 0; g < m.games; ++g) {
            if (!a.complete[g] || !b.complete[g]) {
                // A missing game withholds only its own points and the series points; the other
                // games are still contested.
                all = false;
                continue;
            }
            add_points(a.match_won, b.match_won, a.scores[g] + a.handicap, b.scores[g] + b.handicap,
                       rules.match_points->game, rules.ties);
        }
        if (all)
            add_points(a.match_won, b.match_won, a.series_handicap, b.series_handicap, rules.match_points->series,
                       rules.ties);
        // What one side lost is what the other won, so this waits until both tallies are finished.
        // A tie nobody takes adds to neither.
        a.match_lost = b.match_won;
        b.match_lost = a.match_won;
    }
}

}  // namespace

// Names are unique in the league, so one team at most supplies the prior figures. A name on no
// roster starts from zero without a book.
BowlerRecord bowler_record(const League& league, const std::string& name, std::size_t before_week) {
    BowlerRecord r;
    for (const LeagueTeam& t : league.teams)
        if (const LeagueBowler* b = find_bowler(t, name)) {
            r.pins = b->prior_pins;
            r.games = b->prior_games;
            r.book = b->book;
        }
    for (std::size_t w = 0; w < before_week && w < league.weeks.size(); ++w)
        for (const NightPlace& p : league.weeks[w].places) {
            // Games bowled as a substitute do not count toward the average, even under the same
            // name.
            if (p.status != PlaceStatus::Present || p.bowler != name) continue;
            for (int g = 0; g < league.rules.games; ++g)
                if (game_complete(p.games[g])) {
                    r.pins += game_score_so_far(p.games[g]);
                    ++r.games;
                }
        }
    return r;
}

MatchFigures figure_match(const League& league, std::size_t week_index, const LeagueMatch& match) {
    const LeagueRules& rules = league.rules;
    // The week's places, and the lineups' where the week has none.
    LeagueWeek week = week_index < league.weeks.size() ? league.weeks[week_index] : LeagueWeek{};
    // This fills a copy of the week, so the league is left untouched. A week index past the end
    // starts from an empty week and figures the lineups.
    add_match_places(league, week, match);
    MatchFigures m;
    m.games = rules.games;
    const int numbers[2] = {match.team_a, match.team_b};
    for (int side = 0; side < 2; ++side) {
        TeamFigures& t = m.teams[side];
        t.number = numbers[side];
        if (const LeagueTeam* team = find_team(league, t.number)) t.name = team->name;
        else if (t.number == kByeTeam) t.name = "(bye)";
        // Each side adds exactly team_size entries, vacant ones included; the indexing by side and
        // place below, and the pairing in figure_match_points, depend on it.
        for (int place = 1; place <= rules.team_size; ++place) {
            NightPlace vacant;  // a team the league lacks bowls vacancies
            vacant.team = t.number;
            vacant.place = place;
            vacant.status = PlaceStatus::Vacancy;
            const NightPlace* p = find_place(week, t.number, place);
            m.places.push_back(figure_place(league, week_index, p ? *p : vacant));
        }
    }
    const std::size_t size = static_cast<std::size_t>(rules.team_size);
    for (int side = 0; side < 2; ++side) {
        TeamFigures& t = m.teams[side];
        t.series.complete = true;
        for (int g = 0; g < m.games; ++g) {
            TeamGameFigures& tg = t.games[g];
            tg.complete = true;
            for (std::size_t k = 0; k < size; ++k) {
                const PlaceFigures& p = m.places[side * size + k];
                tg.scratch += p.scores[g];
                // Handicap is added whether or not the place has begun the game, so a running
                // total carries the whole team's handicap from the start.
                tg.handicap += p.handicap;
                tg.complete = tg.complete && p.complete[g];
                const bool fixed = p.status == PlaceStatus::Absent || p.status == PlaceStatus::Vacancy;
                // Absentees and vacancies have their scores from the outset; counting them would
                // make a game nobody has bowled look begun.
                tg.started = tg.started || (p.started[g] && !fixed);
            }
            tg.total = tg.scratch + tg.handicap;
            t.series.scratch += tg.scratch;
            t.series.handicap += tg.handicap;
            t.series.total += tg.total;
            t.series.complete = t.series.complete && tg.complete;
            t.series.started = t.series.started || tg.started;
        }
    }
    TeamFigures& a = m.teams[0];
    TeamFigures& b = m.teams[1];
    for (int g = 0; g < m.games; ++g)
        if (a.games[g].complete && b.games[g].complete)
            add_points(a.won, b.won, a.games[g].total, b.games[g].total, rules.team_points.game, rules.ties);
    if (a.series.complete && b.series.complete)
        add_points(a.won, b.won, a.series.total, b.series.total, rules.team_points.series, rules.ties);
    if (rules.match_points) {
        figure_match_points(rules, m);
        // Match points join the team's tally before the losses are copied across below, so they
        // appear in both won and lost.
        for (std::size_t k = 0; k < m.places.size(); ++k) (k < size ? a : b).won += m.places[k].match_won;
    }
    a.lost = b.won;
    b.lost = a.won;
    if (side_forfeits(m, 0) || side_forfeits(m, 1)) {
        // Against the bye or a team with nobody bowling, the points go by the
        // team-average target, not by the vacancies' scores.
        MatchPoints points[2];
        match_points(m, rules, ByeRule{rules.bye_minus}, points);
        for (int side = 0; side < 2; ++side) {
            // These overwrite the points figured above, match points included, rather than adding
            // to them.
            m.teams[side].won = points[side].won;
            m.teams[side].lost = points[side].lost;
        }
    }
    return m;
}

// Five halves give 2½ as text and 2.5 in JSON. A single half is written ½ without a leading zero
// in text, but 0.5 in JSON, where a number needs the digit.
std::string points_text(int halves, bool json) {
    if (halves % 2 == 0) return std::to_string(halves / 2);
    if (json) return std::to_string(halves / 2) + ".5";
    return (halves / 2 ? std::to_string(halves / 2) : std::string()) + "\xC2\xBD";
}

WeekFigures figure_week(const League& league, std::size_t week_index) {
    WeekFigures w;
    w.league = league.name;
    // An index past the last week gives a sheet with the league's name, week 0 and no matches.
    if (week_index >= league.weeks.size()) return w;
    const LeagueWeek& week = league.weeks[week_index];
    w.week = week.number;
    w.year = week.year;
    w.month = week.month;
    w.day = week.day;
    for (const LeagueMatch& m : week.matches) w.matches.push_back(figure_match(league, week_index, m));
    return w;
}

const char* status_name(PlaceStatus status) {
    switch (status) {
    case PlaceStatus::Present: return "present";
    case PlaceStatus::Absent: return "absent";
    case PlaceStatus::Vacancy: return "vacancy";
    case PlaceStatus::Sub: return "sub";
    }
    return "";
}
