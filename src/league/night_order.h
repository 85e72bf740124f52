#pragma once
// The order in which a night's balls are entered: game by game, frame by
// frame, within a frame the lineup of the first team and then the second's.
// The places of a match are counted 0..2 x team_size - 1 in that order.
#include <cstddef>

#include "league/league.h"

// The week's place of a match's place number k (team_a's places first);
// null when the week lacks it.
NightPlace* match_place(const League& league, LeagueWeek& week, const LeagueMatch& match, int k);
const NightPlace* match_place(const League& league, const LeagueWeek& week, const LeagueMatch& match, int k);

// Whether the place's game is entered ball by ball on the screen: a bowler
// or a substitute, the game not typed as a score.
bool takes_balls(const NightPlace& place, int game);

// The frame the place's game is at: frames entered + 1 (1..10), 11 when the
// game is complete; 11 for a place that takes no balls.
int next_frame(const NightPlace& place, int game);

// Where entry goes after place k's frame: the place with the lowest frame
// still to enter, the places after k first (cyclic), so that a frame goes
// round the lineups before the next frame begins. -1 when every game of
// that game number is in.
int next_place(const League& league, const LeagueWeek& week, const LeagueMatch& match, int game, int after);

// Whether some game of the match has balls in but is not complete.
bool match_half_entered(const League& league, const LeagueWeek& week, const LeagueMatch& match);

// Whether every place's every game of the match is in (or needs none).
bool match_complete(const League& league, const LeagueWeek& week, const LeagueMatch& match);
