#pragma once
// Every game of the current player (scored) out to a spreadsheet or a program,
// in table order, in UTF-8.
#include <string>
#include <string_view>

#include "game/game_source.h"
#include "text/page_pieces.h"

// The comment of game `index` in UTF-8 with its trailing spaces dropped:
// bytes 0x5C and 0x7E as this machine draws them (¥ and ‾), a control byte
// as its picture (U+2400 + byte, U+2421 for DEL), a byte that is no
// character as U+FFFD.
std::string export_comment(int index);
std::string comment_text(std::string_view sjis);
// A game's comment bytes (Shift-JIS) without its trailing spaces.
struct GameRecord;
std::string_view export_comment_sjis(const GameRecord& g);
// The comment's bytes (trailing spaces dropped) as 'x' and two hex digits a
// byte, when its text does not give them back (a code that shares its
// character with another code, a control byte, a byte that is no
// character); empty when the text says it all.
std::string export_comment_bytes(int index);
// A text cell a spreadsheet would run as a formula (one beginning with =, +,
// - or @, after any apostrophes) is exported with an apostrophe in front;
// unprotect_cell takes one off such a cell again.
bool starts_formula(std::string_view text);
std::string unprotect_cell(std::string text);

// Whether a game file's text holds only bytes a comment gives as they are
// (see export_comment_bytes) and line ends: then no comment of it needs its
// bytes.
bool plain_export_text(std::string_view text);

// RFC 4180: a header row, then one row per game, CR LF after every row.
// Columns: game, date, score, comment, the ball columns, splits, notation,
// and comment_sjis when some comment needs its bytes.
std::string export_csv();
void export_csv(const PagePieces& put);
// The same of the games of a source (gone over twice: first for the columns).
void export_csv(const GameSource& games, const PagePieces& put);
// {"player", "games": [{"game", "date", "score", "comment", "frames": [...]}]};
// a frame is {"balls": [pins...], "splits": [true/false per ball], "score"}.
std::string export_json(const std::string& player_utf8);
void export_json(const std::string& player_utf8, const PagePieces& put);
// The same of the games of a source (gone over once).
void export_json(const std::string& player_utf8, const GameSource& games, const PagePieces& put);
// One game of export_json, {"game", "date", ...} as that list has it.
std::string export_json_game(int index);
