#pragma once
// Every game of the GameTable (scored) out to a spreadsheet or a program,
// in table order, in UTF-8.
#include <string>

// The names of the ball columns, "f1_1" .. "f9_2", "f10_1" .. "f10_3".
constexpr int kBallColumns = 21;
extern const char* const kBallColumnNames[kBallColumns];

// The comment of game `index` in UTF-8 with its trailing spaces dropped.
std::string export_comment(int index);

// RFC 4180: a header row, then one row per game, CR LF after every row.
// Columns: game, date, score, comment, the ball columns, splits, notation.
std::string export_csv();
// {"player", "games": [{"game", "date", "score", "comment", "frames": [...]}]};
// a frame is {"balls": [pins...], "splits": [true/false per ball], "score"}.
std::string export_json(const std::string& player_utf8);
