#pragma once
// The games of the export's JSON as rows of the export's CSV, so that they
// are checked by the same rules.
#include <string>
#include <vector>

#include "exchange/import_rows.h"
#include "exchange/json_read.h"

// The header row the rows below follow.
CsvRecord json_import_header();
// One row per game of {"player": ..., "games": [...]}; false with the
// reasons (each naming its line) when the value is not of that form.
bool json_import_rows(const JsonValue& document, std::vector<CsvRecord>& rows, std::vector<ImportError>& errors);
