#pragma once
// Putting the current player's games aside while another player's file is
// read (the roster rebuild), and bringing them back unchanged.
#include <memory>

#include "game/player_games.h"

struct StashedGames {
    std::unique_ptr<PlayerGames> games;  // null when there was no memory to stash
};

// Moves every record, the count and the statistics out; the current games
// are then empty and no one's. games null (after "can't allocate memory"
// and CONT) means nothing moved.
StashedGames stash_games();
// Frees what the current games hold now and puts the stashed games back.
void restore_games(StashedGames& stash);
