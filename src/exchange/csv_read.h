#pragma once
// Reading CSV text (RFC 4180 and the forms spreadsheets write): fields
// separated by a comma, a semicolon or a tab (the one the first line uses),
// records by CR LF, LF or a lone CR; a field in double quotes may hold the
// separator, quotes ("") and line ends.
#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    int line;                          // the line the record starts on, from 1
    std::vector<std::string> fields;
};

// A record as the reader sees it: its line and its fields, each a view of
// the text read (or of the field as its doubled quotes read). Valid only
// during the call it is given to.
struct CsvView {
    int line;
    std::span<const std::string_view> fields;
    std::size_t bytes = 0;  // the record's bytes as the text holds them, its line end aside
};
// Takes one record as it is read; false stops the reading there.
using CsvTake = std::function<bool(const CsvView&)>;

// Reads CSV text as it arrives, in pieces of any size, keeping only the
// record not yet complete.
class CsvReader {
public:
    // Takes the next bytes; each record they complete is appended to records.
    // False with a message in error (naming the line) when a quoted field is
    // not closed or text follows a closing quote.
    bool feed(std::string_view bytes, std::vector<CsvRecord>& records, std::string& error);
    // The end of the text: the last record, if it had no line end.
    bool finish(std::vector<CsvRecord>& records, std::string& error);
    // The same, each record given to take as it is read, its fields not
    // copied. False also when take stopped the reading (error then as it was).
    bool feed(std::string_view bytes, const CsvTake& take, std::string& error);
    bool finish(const CsvTake& take, std::string& error);
    // The bytes of the record being read (not yet complete), a CR at their
    // end aside (the line end under way), as CsvView::bytes counts them.
    std::size_t pending() const {
        const std::size_t n = buffer_.size() - pos_;
        return n > 0 && buffer_.back() == '\r' ? n - 1 : n;
    }
    // The line the record being read starts on.
    int line() const { return line_; }
    // The separator, once the first line is whole (a comma until then).
    char separator() const { return separator_; }

private:
    bool parse(bool final, const CsvTake& take, std::string& error);
    std::string buffer_;
    std::size_t pos_ = 0;
    int line_ = 1;
    char separator_ = ',';
    bool started_ = false;  // the byte order mark and the separator are settled
    std::vector<std::string_view> fields_;  // of the record being read
    std::deque<std::string> unquoted_;      // its quoted fields that held doubled quotes, as they read
};

// The records of the whole text, blank lines skipped, a UTF-8 byte order
// mark at the start dropped.
bool read_csv(std::string_view text, std::vector<CsvRecord>& records, std::string& error);

// A cell as a person typed it, without the blanks and tabs at either end.
std::string_view trimmed_cell(std::string_view cell);

// A cell of only digits (at most five) whose number lies in lowest..highest.
bool read_whole_cell(std::string_view cell, int lowest, int highest, int& value);
