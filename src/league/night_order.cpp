/*
 * Treats a match's lineup places as one run of numbers from 0, team_a's first and then team_b's,
 * to decide whose frame is entered next and whether the match is finished. match_place turns such
 * a number into the week's place, and gives null where the week has none; the loops here skip
 * those.
 */
#include "league/night_order.h"

const NightPlace* match_place(const League& league, const LeagueWeek& week, const LeagueMatch& match, int k) {
    const int size = league.rules.team_size;
    if (k < 0 || k >= 2 * size) return nullptr;
    // With a team size of 4, k 5 is team_b's place 2.
    return find_place(week, k < size ? match.team_a : match.team_b, k % size + 1);
}

NightPlace* match_place(const League& league, LeagueWeek& week, const LeagueMatch& match, int k) {
    return const_cast<NightPlace*>(match_place(league, static_cast<const LeagueWeek&>(week), match, k));
}

bool takes_balls(const NightPlace& place, int game) {
    return (place.status == PlaceStatus::Present || place.status == PlaceStatus::Sub) &&
           place.games[game].kind != NightGame::Kind::Score;
}

int next_frame(const NightPlace& place, int game) {
    // 11 is also what a complete ten-frame game gives, so both mean no frame is left to enter.
    if (!takes_balls(place, game)) return 11;
    const NightGame& g = place.games[game];
    return g.kind == NightGame::Kind::Balls ? g.frames + 1 : 1;
}

int next_place(const League& league, const LeagueWeek& week, const LeagueMatch& match, int game, int after) {
    const int count = 2 * league.rules.team_size;
    int best = -1, best_frame = 11;
    for (int step = 1; step <= count; ++step) {
        // The search starts just past the last place and comes round to it at the end. Only a
        // strictly lower frame wins, so ties go to the nearest place: after 1, with next frames 4,
        // 4, 5 and 4, it picks 3. If every place is at 11 the result is -1.
        const int k = (after + step) % count;
        const NightPlace* p = match_place(league, week, match, k);
        if (!p) continue;
        const int f = next_frame(*p, game);
        if (f < best_frame) {
            best = k;
            best_frame = f;
        }
    }
    return best;
}

// A game not begun, or typed as a score, is not half entered; one of kind Balls with 0 frames
// complete is.
bool match_half_entered(const League& league, const LeagueWeek& week, const LeagueMatch& match) {
    for (int k = 0; k < 2 * league.rules.team_size; ++k) {
        const NightPlace* p = match_place(league, week, match, k);
        if (!p) continue;
        for (int g = 0; g < league.rules.games; ++g)
            if (p->games[g].kind == NightGame::Kind::Balls && p->games[g].frames < 10) return true;
    }
    return false;
}

// Absentees and vacancies never hold a match open, as they have no games to enter.
bool match_complete(const League& league, const LeagueWeek& week, const LeagueMatch& match) {
    for (int k = 0; k < 2 * league.rules.team_size; ++k) {
        const NightPlace* p = match_place(league, week, match, k);
        if (!p) continue;
        for (int g = 0; g < league.rules.games; ++g)
            if ((p->status == PlaceStatus::Present || p->status == PlaceStatus::Sub) && !game_complete(p->games[g]))
                return false;
    }
    return true;
}
