#pragma once
// Games brought in from a CSV or JSON file in the export's form.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_rows.h"
#include "exchange/text_encoding.h"

enum class ImportForm { Csv, Json };

struct ImportOptions {
    ImportForm form = ImportForm::Csv;
    DateOrder date_order = DateOrder::Unsaid;
    bool allow_duplicates = false;  // take games the table holds already
    // A CSV's encoding: Unsaid reads UTF-8, or Shift-JIS (CP932) when the
    // file is not UTF-8 but is that. JSON is always UTF-8.
    TextEncoding encoding = TextEncoding::Unsaid;
    std::string player;             // the player's name in UTF-8, for the messages
};

// The file's next bytes into buf (at most size): their count, 0 at the end,
// -1 when it cannot be read (failure says why). It may wait, as any reader.
using ImportSource = std::function<long(char* buf, std::size_t size, std::string& failure)>;

// The most bytes a row of games can have, and a whole file.
constexpr std::size_t kMaxImportRowBytes = 4096;
constexpr std::size_t kMaxImportBytes = (10000 + 1) * kMaxImportRowBytes;

// Reads the file in pieces, checking every row as it comes, and stops at
// the first refusal that no later byte can undo (a row more than the table
// can take, a row longer than any row of games, more bytes than any file of
// games). Then appends its games, scored, to the current player's games after the games
// it holds, and checks each row's score and notation when given; games the
// table holds already (the same date, balls, splits and comment) are
// refused unless options.allow_duplicates. On any refusal the table is left
// as it was and errors names each reason, in line order. Statistics are not
// recomputed.
bool import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportError>& errors);
// The two halves of import_games, for a caller that places the games after
// reading the table again (under the save lock): the file read and every
// row checked into games (the table's count taken for its room); then the
// games placed after the table's games, scored, checked against the rows'
// scores and notations and against the games held already.
bool read_import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                       std::vector<ImportError>& errors);
// The same, saying in `taken` which encoding the file was read in.
bool read_import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                       std::vector<ImportError>& errors, TextEncoding& taken);
bool place_import_games(const std::vector<ImportedGame>& games, const ImportOptions& options,
                        std::vector<ImportError>& errors);
// The same for text at hand.
bool import_text(std::string_view text, const ImportOptions& options, std::vector<ImportError>& errors);
bool import_csv(std::string_view text, std::vector<ImportError>& errors);
