#pragma once
// The printable score sheet: every game of the GameTable as a two-line row.
#include <string>

// The sheet's text (Shift-JIS, LF line ends) from the GameTable and the
// statistics as they stand; computes nothing.
std::string format_score_sheet(const char* player);
// Writes the sheet of the current player to "%s\%s.prn" of the data
// directory and the name. False when it could not be written.
bool write_score_sheet();
