#include "exchange/csv_read.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

enum class Step { Done, More, Bad };

// One pass over the buffer from a record's start. Reaching the end of the
// bytes had so far is More unless the text is final: a quote, a CR or a
// field may go on in the next piece.
struct CsvCursor {
    std::string_view text;
    std::size_t pos;
    int line;
    char sep;
    bool final;

    bool at_end() const { return pos >= text.size(); }
    char peek() const { return text[pos]; }
    bool ends_field(char ch) const { return ch == sep || ch == '\r' || ch == '\n'; }
    // Steps over a line end (CR LF, LF or a lone CR) at pos, if there is one.
    Step take_line_end() {
        if (at_end()) return final ? Step::Done : Step::More;
        if (peek() == '\r') {
            if (pos + 1 >= text.size() && !final) return Step::More;
            ++pos;
            if (!at_end() && peek() == '\n') ++pos;
        } else if (peek() == '\n') {
            ++pos;
        } else {
            return Step::Bad;  // no line end here
        }
        ++line;
        return Step::Done;
    }
};

// A quoted field, seen in the text between its quotes; one that holds
// doubled quotes is written out as it reads into `store`.
Step quoted_field(CsvCursor& c, std::string_view& field, std::deque<std::string>& store, std::string& error) {
    const int start = c.line;
    ++c.pos;  // the opening quote
    const std::size_t begin = c.pos;
    std::string* unescaped = nullptr;  // from the first doubled quote on: the field as it reads
    for (;;) {
        if (c.at_end()) {
            if (!c.final) return Step::More;
            error = "line " + std::to_string(start) + ": a quoted field is not closed";
            return Step::Bad;
        }
        const char ch = c.peek();
        if (ch == '"') {
            if (c.pos + 1 >= c.text.size() && !c.final) return Step::More;
            const std::size_t quote = c.pos;
            ++c.pos;
            if (!c.at_end() && c.peek() == '"') {
                if (!unescaped) unescaped = &store.emplace_back(c.text.substr(begin, quote - begin));
                *unescaped += '"';
                ++c.pos;
                continue;
            }
            if (c.at_end() || c.ends_field(c.peek())) {
                field = unescaped ? std::string_view(*unescaped) : c.text.substr(begin, quote - begin);
                return Step::Done;
            }
            error = "line " + std::to_string(c.line) + ": text after a closing quote";
            return Step::Bad;
        }
        if (ch != '\r' && ch != '\n') {
            // A run of bytes up to the next quote or line end is taken at once.
            std::size_t end = c.pos + 1;
            while (end < c.text.size() && c.text[end] != '"' && c.text[end] != '\r' && c.text[end] != '\n') ++end;
            if (unescaped) unescaped->append(c.text.substr(c.pos, end - c.pos));
            c.pos = end;
            continue;
        }
        if (ch == '\r' && c.pos + 1 >= c.text.size() && !c.final) return Step::More;
        if (ch == '\n' || (ch == '\r' && (c.pos + 1 >= c.text.size() || c.text[c.pos + 1] != '\n'))) ++c.line;
        if (unescaped) *unescaped += ch;
        ++c.pos;
    }
}

// The high bit of each byte of x that is zero, and no other bit.
inline std::uint64_t zero_bytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// The high bit of each byte of x that is the separator, a CR or an LF.
inline std::uint64_t field_stops(std::uint64_t x, std::uint64_t seps) {
    return zero_bytes(x ^ seps) | zero_bytes(x ^ (kEveryByte * '\r')) | zero_bytes(x ^ (kEveryByte * '\n'));
}

// The first byte of x in memory is its lowest (x86 and ARM read words little-endian).
static_assert(std::endian::native == std::endian::little);

// Where an unquoted field that starts at p ends: at the first separator,
// CR or LF, or at end. Eight bytes are looked at together while there are
// eight.
const char* field_end(const char* p, const char* end, char sep) {
    const std::uint64_t seps = kEveryByte * static_cast<std::uint8_t>(sep);
    for (; end - p >= 8; p += 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        if (const std::uint64_t found = field_stops(x, seps)) return p + std::countr_zero(found) / 8;
    }
    while (p != end && *p != sep && *p != '\r' && *p != '\n') ++p;
    return p;
}

// The unquoted fields from pos on that end in the separator, each added to
// fields; the start of the first field that does not (it is quoted, or
// ends at a line end or at the end of the text), for the record's reader.
std::size_t separated_fields(std::string_view text, std::size_t pos, char sep, std::vector<std::string_view>& fields) {
    const char* const base = text.data();
    const char* const end = base + text.size();
    const char* start = base + pos;  // the field being read
    if (start == end || *start == '"') return pos;
    const std::uint64_t seps = kEveryByte * static_cast<std::uint8_t>(sep);
    const char* p = start;
    for (; end - p >= 8; p += 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        for (std::uint64_t stops = field_stops(x, seps); stops != 0; stops &= stops - 1) {
            const char* const stop = p + std::countr_zero(stops) / 8;
            if (*stop != sep) return static_cast<std::size_t>(start - base);
            fields.emplace_back(start, static_cast<std::size_t>(stop - start));
            start = stop + 1;
            if (start == end || *start == '"') return static_cast<std::size_t>(start - base);
        }
    }
    for (; p != end; ++p) {
        if (*p == '\r' || *p == '\n') break;
        if (*p != sep) continue;
        fields.emplace_back(start, static_cast<std::size_t>(p - start));
        start = p + 1;
        if (start == end || *start == '"') break;
    }
    return static_cast<std::size_t>(start - base);
}

Step record(CsvCursor& c, std::vector<std::string_view>& fields, std::deque<std::string>& store, std::string& error) {
    for (;;) {
        c.pos = separated_fields(c.text, c.pos, c.sep, fields);
        if (!c.at_end() && c.peek() == '"') {
            std::string_view field;
            if (const Step s = quoted_field(c, field, store, error); s != Step::Done) return s;
            fields.push_back(field);
        } else {
            const std::size_t start = c.pos;
            c.pos = static_cast<std::size_t>(field_end(c.text.data() + start, c.text.data() + c.text.size(), c.sep) -
                                             c.text.data());
            if (c.at_end() && !c.final) return Step::More;
            fields.push_back(c.text.substr(start, c.pos - start));
        }
        if (!c.at_end() && c.peek() == c.sep) {
            ++c.pos;
            continue;
        }
        return c.take_line_end();
    }
}

// The separator of the first line: the one of comma, semicolon and tab it
// holds most of outside quotes (a comma when none).
char first_line_separator(std::string_view line) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (ch == ',') ++commas;
        else if (ch == ';') ++semicolons;
        else if (ch == '\t') ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs) return ';';
    if (tabs > commas && tabs > semicolons) return '\t';
    return ',';
}

}  // namespace

bool CsvReader::parse(bool final, const CsvTake& take, std::string& error) {
    if (!started_) {
        if (!final && buffer_.size() < 3 && std::string_view("\xEF\xBB\xBF").substr(0, buffer_.size()) == buffer_)
            return true;  // perhaps a byte order mark still coming
        if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
        const std::size_t end = buffer_.find_first_of("\r\n", pos_);
        if (end == std::string::npos && !final) return true;
        separator_ = first_line_separator(std::string_view(buffer_).substr(pos_, end - pos_));
        started_ = true;
    }
    for (;;) {
        CsvCursor c{buffer_, pos_, line_, separator_, final};
        if (c.at_end()) break;
        if (c.peek() == '\r' || c.peek() == '\n') {  // a blank line
            if (c.take_line_end() == Step::More) break;
        } else {
            const int line = c.line;
            fields_.clear();
            unquoted_.clear();
            const Step s = record(c, fields_, unquoted_, error);
            if (s == Step::More) break;
            if (s == Step::Bad) return false;
            std::size_t end = c.pos;  // the record's bytes without its line end
            while (end > pos_ && (buffer_[end - 1] == '\n' || buffer_[end - 1] == '\r')) --end;
            if (!take(CsvView{line, fields_, end - pos_})) return false;
        }
        pos_ = c.pos;
        line_ = c.line;
    }
    // What was read is dropped from the buffer now and then, so that it
    // holds about one record.
    if (pos_ > 65536 || pos_ == buffer_.size()) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
    return true;
}

namespace {

// A take that keeps each record whole.
CsvTake keep_in(std::vector<CsvRecord>& records) {
    return [&records](const CsvView& r) {
        records.push_back(CsvRecord{r.line, std::vector<std::string>(r.fields.begin(), r.fields.end())});
        return true;
    };
}

}  // namespace

bool CsvReader::feed(std::string_view bytes, const CsvTake& take, std::string& error) {
    buffer_.append(bytes);
    return parse(false, take, error);
}

bool CsvReader::finish(const CsvTake& take, std::string& error) { return parse(true, take, error); }

bool CsvReader::feed(std::string_view bytes, std::vector<CsvRecord>& records, std::string& error) {
    return feed(bytes, keep_in(records), error);
}

bool CsvReader::finish(std::vector<CsvRecord>& records, std::string& error) { return finish(keep_in(records), error); }

bool read_csv(std::string_view text, std::vector<CsvRecord>& records, std::string& error) {
    CsvReader reader;
    return reader.feed(text, records, error) && reader.finish(records, error);
}

std::string_view trimmed_cell(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool read_whole_cell(std::string_view s, int lowest, int highest, int& value) {
    if (s.empty() || s.size() > 5) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lowest || v > highest) return false;
    value = v;
    return true;
}
