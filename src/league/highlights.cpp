/*
 * Finds the high games and series of a league's nights. bowler_nights first flattens the weeks
 * into one entry per present bowler and match; figure_highlights and bowler_highs then scan that
 * list, so the match figures are worked out once for both. Incomplete games and series never set a
 * high.
 */
#include "league/highlights.h"

#include <algorithm>

#include "league/night_figures.h"

std::vector<BowlerNight> bowler_nights(const League& league, std::size_t weeks) {
    std::vector<BowlerNight> nights;
    for (std::size_t w = 0; w < weeks && w < league.weeks.size(); ++w)
        for (const LeagueMatch& match : league.weeks[w].matches) {
            const MatchFigures m = figure_match(league, w, match);
            for (const PlaceFigures& p : m.places) {
                if (p.status != PlaceStatus::Present) continue;
                BowlerNight n;
                n.name = p.name;
                n.team = p.team;
                n.week = w;
                n.handicap = p.handicap;
                n.games = m.games;
                n.series_complete = true;
                for (int g = 0; g < m.games; ++g) {
                    n.scores[g] = p.scores[g];
                    n.complete[g] = p.complete[g];
                    n.series_complete = n.series_complete && p.complete[g];
                }
                n.series = p.series;
                nights.push_back(n);
            }
        }
    return nights;
}

namespace {

// Empty names mean no mark yet, so even a first score of 0 is taken. A tie adds its name once, and
// a higher score drops the earlier names: 200 by two bowlers lists both until a 210 replaces them.
void consider(HighMark& high, std::int32_t score, const std::string& name) {
    if (!high.names.empty() && score < high.score) return;
    if (high.names.empty() || score > high.score) {
        high.score = score;
        high.names.clear();
    }
    if (std::find(high.names.begin(), high.names.end(), name) == high.names.end()) high.names.push_back(name);
}

}  // namespace

Highlights figure_highlights(const std::vector<BowlerNight>& nights, std::size_t from, std::size_t to) {
    Highlights h;
    for (const BowlerNight& n : nights) {
        if (n.week < from || n.week >= to) continue;
        for (int g = 0; g < n.games; ++g) {
            if (!n.complete[g]) continue;
            consider(h.game_scratch, n.scores[g], n.name);
            consider(h.game_handicap, n.scores[g] + n.handicap, n.name);
        }
        // The finished games of an incomplete series have already counted above.
        if (!n.series_complete) continue;
        consider(h.series_scratch, n.series, n.name);
        // The handicap is per game: a series of 500 over 3 games with handicap 20 counts as 560.
        consider(h.series_handicap, n.series + n.handicap * n.games, n.name);
    }
    return h;
}

// Scratch scores over the whole list, with no week range; a high stays empty when the bowler has
// nothing complete.
BowlerHighs bowler_highs(const std::vector<BowlerNight>& nights, const std::string& name) {
    BowlerHighs h;
    for (const BowlerNight& n : nights) {
        if (n.name != name) continue;
        for (int g = 0; g < n.games; ++g)
            if (n.complete[g]) h.game = std::max<std::int32_t>(h.game.value_or(0), n.scores[g]);
        if (n.series_complete) h.series = std::max(h.series.value_or(0), n.series);
    }
    return h;
}
