#pragma once
// Reading CSV text (RFC 4180): fields separated by commas, records by CR LF
// or LF, a field in double quotes may hold commas, quotes ("") and line ends.
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    int line;                          // the line the record starts on, from 1
    std::vector<std::string> fields;
};

// The records of text, blank lines skipped, a UTF-8 byte order mark at the
// start dropped. False with a message in error (naming the line) when a
// quoted field is not closed or text follows a closing quote.
bool read_csv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);
