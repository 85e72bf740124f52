/*
 * Splits CSV text into records in one forward pass. read_csv loops over records and fields, and
 * quoted_field takes over inside quotes; both move the same CsvCursor, which carries the position
 * and the line number for messages. After a field the cursor stands on a comma, a line end or the
 * end of the text, and that decides whether the record goes on.
 */
#include "report/csv_read.h"

namespace {

struct CsvCursor {
    std::string_view text;
    std::size_t pos = 0;
    int line = 1;

    bool at_end() const { return pos >= text.size(); }
    // Needs at_end() to be false, so callers test that first.
    char peek() const { return text[pos]; }
    // Steps over a line end (CR LF, LF or a lone CR) at pos, if there is one.
    bool take_line_end() {
        if (at_end()) return false;
        if (peek() == '\r') {
            ++pos;
            if (!at_end() && peek() == '\n') ++pos;
        } else if (peek() == '\n') {
            ++pos;
        } else {
            return false;
        }
        ++line;
        return true;
    }
};

bool quoted_field(CsvCursor& c, std::string& field, std::string& error) {
    const int start = c.line;
    ++c.pos;  // the opening quote
    for (;;) {
        if (c.at_end()) {
            error = "line " + std::to_string(start) + ": a quoted field is not closed";
            return false;
        }
        const char ch = c.peek();
        if (ch == '"') {
            ++c.pos;
            if (!c.at_end() && c.peek() == '"') {
                field += '"';
                ++c.pos;
                continue;
            }
            if (c.at_end() || c.peek() == ',' || c.peek() == '\r' || c.peek() == '\n') return true;
            error = "line " + std::to_string(c.line) + ": text after a closing quote";
            return false;
        }
        // A CR LF inside quotes counts as one line, at its LF; a CR counts by itself only when no
        // LF follows. The bytes go into the field unchanged.
        if (ch == '\n' || (ch == '\r' && (c.pos + 1 >= c.text.size() || c.text[c.pos + 1] != '\n'))) ++c.line;
        field += ch;
        ++c.pos;
    }
}

}  // namespace

bool read_csv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    CsvCursor c{text};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") c.pos = 3;
    while (!c.at_end()) {
        if (c.take_line_end()) continue;  // a blank line
        // The line is taken before the fields are read, since a quoted field can move c.line on.
        CsvRecord r{c.line, {}};
        for (;;) {
            std::string field;
            if (!c.at_end() && c.peek() == '"') {
                if (!quoted_field(c, field, error)) return false;
            } else {
                while (!c.at_end() && c.peek() != ',' && c.peek() != '\r' && c.peek() != '\n') field += c.text[c.pos++];
            }
            r.fields.push_back(std::move(field));
            if (!c.at_end() && c.peek() == ',') {
                // Going round again after a comma gives "a," a second, empty field even at the end
                // of the text.
                ++c.pos;
                continue;
            }
            c.take_line_end();
            break;
        }
        records.push_back(std::move(r));
    }
    return true;
}
