#pragma once
// Putting the current player's games aside while another player's file is
// read (the roster rebuild), and bringing them back unchanged.
#include <memory>

#include "game/game_table.h"
#include "game/statistics.h"

struct StashedGames {
    std::unique_ptr<GameTable> table;  // null when there was no memory to stash
    PlayerStats stats{};
};

// Moves every record, count, selection and first row and the statistics
// out; the GameTable is then empty. table null (after "can't allocate
// memory" and CONT) means nothing moved.
StashedGames stash_games();
// Frees what the table holds now and puts the stashed games back.
void restore_games(StashedGames& stash);
