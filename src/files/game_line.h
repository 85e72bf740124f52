#pragma once
// One line of a game file, both ways.
#include <string>

// Fills game `index` (already allocated) from a line as read (with or
// without its line feed); the buffer is taken apart in place.
void parse_game_line(int index, char* line);
// parse_game_line of a sound line (is_sound_game_line), its numbers read
// once as they are judged: false for a line that is not sound (the game then
// holds part of it).
bool store_sound_game_line(int index, char* line);
// Appends the line of game `index`, line feed included.
void format_game_line(int index, std::string& out);
