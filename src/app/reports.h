#pragma once
// The commands that print a player's data and write nothing.

#include "files/game_file.h"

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

// The score sheet as the .prn file holds it. 1 for a player without a game file.
int print_score_sheet(const char* player);
// The statistics as "name value" lines. 1 for a player without a game file.
int print_statistics(const char* player);
