#pragma once
// The players' files as the server reads them: the settings read once when
// the server starts, each request reading what it needs afresh, so that what
// another Kegwise saved meanwhile is always seen.
#include <string>

#include "files/game_file.h"

// The settings of the configuration file (or the first run's defaults) and
// the roster's path; false with the reason when the data directory's drive
// is not mapped.
bool web_data_start(std::string& failure);

// The player (Shift-JIS name under the name rules) made the current one,
// with its game file's path; nothing read.
void web_set_player(const std::string& player);
// The player's games (Shift-JIS name under the name rules) read into the
// GameTable, scored, with their leaves; the current player and its paths set.
GameFileRead web_read_player(const std::string& player);
