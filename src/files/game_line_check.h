#pragma once
#include <cstddef>

// Whether a game-file line is one the program writes, so that a line it would
// read only in part (and rewrite without what it could not take) is noticed.

// `line` as read, up to 511 bytes, with its line feed when it had one. True
// when it holds the 39 numbers, each an optional minus and digits ended by one
// comma, within their ranges (month 1..12, a day of that month, a year
// 1..9999; every ball 0..10 and the two balls of an entry 10 at most; split
// flags 0 or 1), then a comment of at most 20 bytes (a last comma not counted).
bool is_sound_game_line(const char* line);

// As is_sound_game_line, the line's 39 numbers going straight into `game`
// (its date, and the balls and split flags of entries 1..12), so that a sound
// line is read once: on false `game` may hold some of them. On true `comment`
// is the rest of the line after the last number's comma and `comment_end`
// where the comment ends (the line feed or the terminator).
struct GameRecord;
bool read_sound_game_line(const char* line, GameRecord& game, const char*& comment, const char*& comment_end);

// The numbers of a line of `length` bytes without its line end (the byte at
// line[length] readable and no digit, minus or comma: its CR or line feed)
// into `game` as read_sound_game_line takes them: where the comment starts,
// or null when the numbers are not sound.
const char* read_sound_game_numbers(const char* line, std::size_t length, GameRecord& game);
