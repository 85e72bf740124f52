#pragma once
// The commands that print a player's data and write nothing.

#include "files/game_file.h"
#include "files/game_walk.h"

// The player's games read from the data directory of the configuration file
// (or the first run's default) into the current player's games, the current player and
// its paths set; the damage counted where asked for. Nothing is written.
// Unreadable, said on standard error, when the data directory's drive is
// not mapped.
GameFileRead read_player_games(const char* player, GameFileDamage* damage = nullptr);
// What a page shows of the figures: the scores, running values, average and
// high game alone (an export, the score sheet, the report, which counts
// what it shows itself), or every statistic.
enum class Figures { Scores, All };
// The same, scored and its figures computed; false after "unknown player"
// on standard error when the player has no game file.
bool read_known_player(const char* player, Figures figures = Figures::All);

// For a command that goes over the games one at a time: the player's game
// file opened for `walk` (read as read_known_player reads it, under the read
// lock; see WalkReading); false after telling why there is nothing to walk
// (no game file, a file that cannot be read).
bool open_known_player(const char* player, GameWalk& walk, WalkReading how);
// After the walk's last game: true when every game was read, else false
// after telling why the walk stopped.
bool walk_ended_whole(GameWalk& walk);

// The score sheet as the .prn file holds it. 1 for a player without a game file.
int print_score_sheet(const char* player);
// The statistics as "name value" lines. 1 for a player without a game file.
int print_statistics(const char* player);
