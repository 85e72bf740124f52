#pragma once
// The game list's cursor: which of the current player's games is
// highlighted, which stands on the first list row, and how many rows one
// page shows. It belongs to the screen alone: reading, saving and
// reloading the games never move it; the screen moves it after them.
#include <cstdint>

#include "files/game_file.h"

struct ListCursor {
    std::int16_t selected = 0;  // the game highlighted in the list
    std::int16_t top = 0;       // the game on the first list row
    std::int16_t page_size = 6;
};

extern ListCursor list_cursor;

// The last game selected and on the last list row; nothing with no games.
void select_last_game();
// Releases the current player's games and zeroes their statistics; the
// selection goes to 0, the first row shown stays.
void games_free_all();
// After the current player's games were read: the last game selected (the
// first place with no games).
void select_loaded_games();
// The selection on game `index` (kept within the list), moving the list
// only when the game would not show.
void place_selection(int index);
// After a save: when it found the game file changed by another program and
// made the change to the games on disk, the selection follows the changed
// game to its place there (or stays on its place for a sort, or for a
// change that no longer applied). Otherwise the cursor stays as it is.
void follow_saved_place(const SavedPlace& place);
