#pragma once
// The printable score sheet: every game of the GameTable as a two-line row.
#include <string>

#include "files/file_outcome.h"
#include "text/page_pieces.h"

// The sheet's text (Shift-JIS, LF line ends) from the GameTable and the
// statistics as they stand; computes nothing.
std::string format_score_sheet(const char* player);
// The same in pieces: the header (the player's name and the figures, the
// ruler and the heading) first and alone, then the game rows, which hold
// nothing but ASCII, in pieces of some tens of KB.
void format_score_sheet(const char* player, const PagePieces& put);
// "%s\%s.prn" of the data directory and the player's name.
std::string score_sheet_path(const char* player);
// Writes the sheet of the current player to score_sheet_path: Written, or
// NotWritten (CantOpen, CantWrite) with the sheet as it was.
FileOutcome write_score_sheet();
