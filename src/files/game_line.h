#pragma once
// One line of a game file, both ways.
#include <cstddef>
#include <string>

#include "game/current_games.h"
#include "game/game_record.h"

// Fills `game` from a line as read (with or without its line feed); the
// buffer is taken apart in place.
void parse_game_line(GameRecord& game, char* line);
// parse_game_line of a sound line (is_sound_game_line), its numbers read
// once as they are judged: false for a line that is not sound (the game then
// holds part of it).
bool store_sound_game_line(GameRecord& game, char* line);
// store_sound_game_line of a line of `length` bytes without its line end,
// as dos_take_whole_line gives it (the byte at line[length] its CR or line
// feed); the line is not changed.
bool store_sound_game_bytes(GameRecord& game, const char* line, std::size_t length);
// Appends the line of `game`, line feed included.
void format_game_line(const GameRecord& game, std::string& out);

// The same for game `index` of the current player's games.
inline void parse_game_line(int index, char* line) { parse_game_line(game_record(index), line); }
inline bool store_sound_game_line(int index, char* line) { return store_sound_game_line(game_record(index), line); }
inline void format_game_line(int index, std::string& out) { format_game_line(game_record(index), out); }
