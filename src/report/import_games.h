#pragma once
// Games brought in from a CSV in the export's form.
#include <string_view>
#include <vector>

#include "report/import_rows.h"

// Checks every row of the CSV text, then appends its games, scored, to the
// GameTable after the games it holds, and checks each row's score and
// notation when given. On any refusal (a bad row, no games, more games than
// the table holds) the table is left as it was and errors names each reason,
// in line order. Statistics are not recomputed.
bool import_csv(std::string_view text, std::vector<ImportError>& errors);
