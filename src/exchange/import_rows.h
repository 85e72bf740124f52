#pragma once
// Checking the rows of a CSV in the export's form and turning them into
// games as the game editor stores them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_read.h"
#include "game/current_games.h"

// One game of a row, in the game file's form.
struct ImportedGame {
    int line;                          // the row's line in the file
    DateStamp date;                    // year, month, day
    BallMarks entry[kBallEntries];     // entries 1..12 as the editor stores them
    char comment[kCommentBytes + 1];   // Shift-JIS, padded with spaces to 20 bytes
    int score = -1;                    // the row's score, -1 when not given
    std::string notation;              // the row's notation, empty when not given
    std::uint16_t leave[kBallEntries][2] = {};  // as GameRecord::leave; all 0 when the row gives no standing pins
    std::uint32_t foul = 0;            // as GameRecord::foul
    bool practice = false;
};

// A refusal: the line and the reason.
struct ImportError {
    int line;
    std::string reason;
};

// Text of the file as a refusal quotes it: at most kQuotedChars characters
// (UTF-8, or bytes where it is none), "..." after a cut, so that a refusal
// of a huge cell is one line, not the cell.
constexpr std::size_t kQuotedChars = 80;
std::string quoted_text(std::string_view text);

// How a date written with '/' or '.' and the year last is read: month first
// (12/01/2026 is December 1), day first, or only where it can be one date.
enum class DateOrder { Unsaid, MonthFirst, DayFirst };

// The columns of the header row: indexes of the fields, -1 when absent.
struct ImportColumns {
    int date = -1, comment = -1, game = -1, score = -1, splits = -1, notation = -1, comment_bytes = -1;
    int foul = -1, practice = -1;
    DateOrder date_order = DateOrder::Unsaid;
    int ball[21];
    int standing[21];        // the standing columns s1_1 .. s10_3: all or none
    std::size_t fields = 0;  // the header's number of fields
};

// The header's columns: date and every ball column are needed; game, score,
// comment, splits, notation, comment_sjis, foul and practice may be left out; an unknown or repeated
// column is refused.
bool read_header(const CsvRecord& header, ImportColumns& columns, std::vector<ImportError>& errors);
// One row checked: a date of the years 1975..2050 (year first with '-', '/'
// or '.', or year last with '/' or '.'), pins 0..10 with no frame
// over 10, a whole tenth frame, split marks only on racks' first balls of 4
// to 8 pins, a comment of at most 20 Shift-JIS bytes (its exact bytes
// given by comment_sjis, which must give the comment's text), fouls only on
// balls thrown that count 0 (named in the foul column, or 'F'/'f' in the
// notation), practice true or false. False with the reasons.
bool read_row(const CsvRecord& row, const ImportColumns& columns, ImportedGame& game,
              std::vector<ImportError>& errors);
// The same for a row's fields seen where they are, the row on `line`.
bool read_row(int line, std::span<const std::string_view> fields, const ImportColumns& columns, ImportedGame& game,
              std::vector<ImportError>& errors);
