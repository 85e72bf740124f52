#pragma once
// The printable score sheet: every game of the GameTable as a two-line row.
#include <string>

#include "files/file_outcome.h"

// The sheet's text (Shift-JIS, LF line ends) from the GameTable and the
// statistics as they stand; computes nothing.
std::string format_score_sheet(const char* player);
// "%s\%s.prn" of the data directory and the player's name.
std::string score_sheet_path(const char* player);
// Writes the sheet of the current player to score_sheet_path: Written, or
// NotWritten (CantOpen, CantWrite) with the sheet as it was.
FileOutcome write_score_sheet();
