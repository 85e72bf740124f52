#pragma once
// The text snapshot: the text screen as 25 lines of UTF-8, each exactly the
// 80 cells of its row. A full-width character stands once for its two cells;
// an empty, hidden or unprintable cell is a space; trailing spaces are kept.
// The strike mark (user-defined code 0xEBA0) shows as "Ｘ", the spare mark
// (0xEB9F) as "／"; a user-defined character whose pattern is blank shows as
// two spaces, any other user-defined character as "〓". A half of a full-width
// character whose other half was overwritten (or lies on the next row) is a space.
#include <cstdint>
#include <string>

#include "platform/machine/text_screen.h"

// One row, without a line feed.
std::string text_snapshot_row(int row);
// All 25 rows, each ended by a line feed.
std::string text_snapshot();

// Whether the cell at (col, row) starts a full-width character whose right
// half is the next cell of the same row (the only way one is drawn).
bool cell_is_whole_wide_left(int col, int row);
// The same on another text screen than the machine's.
bool cell_is_whole_wide_left(const TextScreen& screen, int col, int row);
// Whether the character with this code is shown (user-defined and blank: not).
bool user_char_is_blank(std::uint16_t code);
