#pragma once
// A night's ball-by-ball game in the bowler's own history: appended to the
// game file of the bowler's Kegwise player (with its leaves, the roster
// entry and the score sheet, as every save writes them) the moment the
// game is in, and changed there when it is changed on the night screen.
// Games typed as scores stay in the league file.
#include <string>

#include "league/league.h"

// The player's copy of a night game: dated the week's date, the night's
// balls, the comment "NAME Wn Gg" (the league's name cut to fit 20 bytes).
GameRecord posted_game(const League& league, const LeagueWeek& week, const NightPlace& place, int game);

enum class PostResult {
    Posted,    // the game is in the player's file (appended, or changed in place)
    NoPlayer,  // the place's bowler is no Kegwise player (or a substitute): nothing to post
    Failed,    // nothing written; `message` says why
};

// Posts game `game` (complete, ball by ball) of the place. `before`, for a
// game posted already and changed since, is the copy posted then (found in
// the player's file by it and replaced); null for a game posted for the
// first time. `message` is for the message line.
PostResult post_night_game(const League& league, const LeagueWeek& week, const NightPlace& place, int game,
                           const GameRecord* before, std::string& message);

// The Kegwise player of a place's bowler; empty for none.
std::string player_of_place(const League& league, const NightPlace& place);
