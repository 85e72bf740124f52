#pragma once
// The printable score sheet: every game of the current player as a two-line row.
#include <string>

#include "files/file_outcome.h"
#include "game/player_games.h"
#include "text/page_pieces.h"

// The sheet's text (Shift-JIS, LF line ends) of the player's games and
// statistics as they stand; computes nothing.
std::string format_score_sheet(const PlayerGames& player);
// The same in pieces: the header (the player's name and the figures, the
// ruler and the heading) first and alone, then the game rows, which hold
// nothing but ASCII, in pieces of some tens of KB.
void format_score_sheet(const PlayerGames& player, const PagePieces& put);
// The same for the current player's games, under the name `player`.
std::string format_score_sheet(const char* player);
void format_score_sheet(const char* player, const PagePieces& put);
// "%s\%s.prn" of the data directory and the player's name.
std::string score_sheet_path(const char* player);
// Writes the player's sheet to score_sheet_path of the player's name:
// Written, or NotWritten (CantOpen, CantWrite) with the sheet as it was.
FileOutcome write_score_sheet(const PlayerGames& player);
