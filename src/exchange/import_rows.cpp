#include "exchange/import_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "exchange/columns.h"
#include "exchange/export_games.h"
#include "exchange/import_standing.h"
#include "game/ordering.h"
#include "platform/dos/sjis.h"
#include "text/field_text.h"

std::string quoted_text(std::string_view text) {
    std::size_t chars = 0, at = 0;
    while (at < text.size() && chars < kQuotedChars) {
        ++at;  // a character: its lead byte and the continuation bytes after it
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        ++chars;
    }
    if (at >= text.size()) return std::string(text);
    return std::string(text.substr(0, at)) + "...";
}

namespace {

constexpr int kFirstYear = 1975;
constexpr int kLastYear = 2050;

// The text without the spaces and tabs around it.
std::string_view trimmed(std::string_view s) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole number of 1..max_digits digits, or none.
std::optional<int> whole_number(std::string_view s, std::size_t max_digits) {
    if (s.empty() || s.size() > max_digits) return std::nullopt;
    int v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// One of the date's parts: its digits, or none.
struct DateParts {
    std::string_view part[3];
    char sep = 0;
};

bool split_date(std::string_view text, DateParts& p) {
    const std::size_t a = text.find_first_of("-/.");
    const std::size_t b = a == std::string_view::npos ? a : text.find_first_of("-/.", a + 1);
    if (b == std::string_view::npos || text[a] != text[b] || text.find_first_of("-/.", b + 1) != std::string_view::npos)
        return false;
    p.sep = text[a];
    p.part[0] = text.substr(0, a);
    p.part[1] = text.substr(a + 1, b - a - 1);
    p.part[2] = text.substr(b + 1);
    return true;
}

// False, with the reason that the text is no date.
bool no_date(std::string_view text, std::string& reason) {
    reason = "date: '" + quoted_text(text) + "' is no date YYYY-MM-DD of 1975 to 2050";
    return false;
}

// A date as year first (YYYY-MM-DD, or with '/' or '.') or, with '/' or '.',
// year last in the order given, or in the only order that makes a date.
// False with the reason.
bool read_date(std::string_view text, DateOrder order, DateStamp& date, std::string& reason) {
    std::optional<int> y, m, d;
    auto digits = [&text](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t k = from; k < from + n; ++k) {
            if (text[k] < '0' || text[k] > '9') return -1;
            v = v * 10 + (text[k] - '0');
        }
        return v;
    };
    // YYYY-MM-DD, as the export writes it, read in place.
    const bool plain = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const int year = plain ? digits(0, 4) : -1, month = plain ? digits(5, 2) : -1, day = plain ? digits(8, 2) : -1;
    DateParts p;
    if (year >= 0 && month >= 0 && day >= 0) {
        y = year, m = month, d = day;
    } else if (!split_date(text, p)) {
        return no_date(text, reason);
    } else if (p.part[0].size() == 4) {
        y = whole_number(p.part[0], 4), m = whole_number(p.part[1], 2), d = whole_number(p.part[2], 2);
    } else if (p.part[2].size() == 4 && p.sep != '-') {
        y = whole_number(p.part[2], 4);
        auto first = whole_number(p.part[0], 2), second = whole_number(p.part[1], 2);
        if (!y || !first || !second) return no_date(text, reason);
        if (order == DateOrder::Unsaid) {
            const bool month_first = *first <= 12 && *second <= days_in_month(*y, *first);
            const bool day_first = *second <= 12 && *first <= days_in_month(*y, *second);
            if (month_first && day_first && *first != *second && *first >= 1 && *second >= 1) {
                reason = "date: '" + quoted_text(text) + "' is month/day or day/month: say which with --date-order mdy or dmy";
                return false;
            }
            order = day_first && !month_first ? DateOrder::DayFirst : DateOrder::MonthFirst;
        }
        m = order == DateOrder::MonthFirst ? first : second;
        d = order == DateOrder::MonthFirst ? second : first;
    }
    if (!y || !m || !d || *y < kFirstYear || *y > kLastYear || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return no_date(text, reason);
    if (*d > days_in_month(*y, *m)) {
        reason = "date: " + std::string(text) + ": no such day";
        return false;
    }
    date = DateStamp{};
    date.year = static_cast<std::int16_t>(*y);
    date.month = static_cast<std::int16_t>(*m);
    date.day = static_cast<std::int16_t>(*d);
    return true;
}

// The spaces spreadsheets write where a line must not break ("50 %" with a
// no-break space, as a German or French one writes it), each as a plain space.
std::string plain_spaces(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size();) {
        int len = 1;
        const char32_t cp = utf8_decode(utf8.substr(k), len);
        if (cp == 0xA0 || cp == 0x202F) out += ' ';
        else out.append(utf8.substr(k, static_cast<std::size_t>(len)));
        k += static_cast<std::size_t>(len);
    }
    return out;
}

// Why a comment that did not convert exactly, or holds a control byte, is
// refused: its first control character or character without a Shift-JIS
// form, named by its code (U+XXXX) before itself, since it may show as
// nothing.
std::string comment_fault(std::string_view utf8) {
    for (std::size_t k = 0; k < utf8.size();) {
        int len = 1;
        const char32_t cp = utf8_decode(std::string_view(utf8).substr(k), len);
        if (cp < 0x20 || cp == 0x7F) return "comment: holds a control character";
        if (cp == 0xFFFD && len == 1) return "comment: holds a byte that is no UTF-8";
        if (cp == 0xFFFD || unicode_to_sjis_code(cp) == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return "comment: " + std::string(code) + " (" + std::string(utf8.substr(k, static_cast<std::size_t>(len))) +
                   ") has no Shift-JIS form";
        }
        k += static_cast<std::size_t>(len);
    }
    return {};
}

bool is_control_byte(char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }

// The comment in Shift-JIS, padded as the editor stores a typed one; false
// with the reason when a character has no Shift-JIS form or it is too long.
bool read_comment(std::string_view text, char (&out)[kCommentBytes + 1], std::string& reason) {
    // Printable ASCII is its own Shift-JIS: taken as it is.
    if (text.size() <= kCommentBytes &&
        std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; })) {
        if (!text.empty()) std::memcpy(out, text.data(), text.size());
        std::memset(out + text.size(), ' ', kCommentBytes - text.size());
        out[kCommentBytes] = '\0';
        return true;
    }
    const std::string utf8 = plain_spaces(text);
    std::string sjis;
    if (!utf8_to_sjis_exact(utf8, sjis) || std::any_of(utf8.begin(), utf8.end(), is_control_byte)) {
        reason = comment_fault(utf8);
        return false;
    }
    if (sjis.size() > kCommentBytes) {
        reason = "comment: " + std::to_string(sjis.size()) + " bytes in Shift-JIS, at most 20";
        return false;
    }
    std::memcpy(out, sjis.data(), sjis.size());
    out[sjis.size()] = '\0';
    pad_field(out, kCommentBytes);
    return true;
}

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// The comment's exact bytes from 'x' and two hex digits a byte: at most 20,
// none that ends a game file's line (NUL, CR, LF) or its text (Ctrl-Z: the
// reader stops there, so the games after it would be lost at the next save),
// and the comment's text what they say.
bool read_comment_bytes(const std::string& hex, std::string_view utf8, char (&out)[kCommentBytes + 1],
                        std::string& reason) {
    std::string sjis;
    const bool form = hex.size() % 2 == 1 && (hex[0] == 'x' || hex[0] == 'X');
    for (std::size_t k = 1; form && k + 1 < hex.size(); k += 2) {
        const int hi = hex_digit(hex[k]), lo = hex_digit(hex[k + 1]);
        if (hi < 0 || lo < 0) break;
        sjis += static_cast<char>(hi << 4 | lo);
    }
    if (!form || sjis.size() * 2 + 1 != hex.size()) {
        reason = "comment_sjis: '" + quoted_text(hex) + "' is no x and hex digits";
        return false;
    }
    if (sjis.size() > kCommentBytes) {
        reason = "comment_sjis: " + std::to_string(sjis.size()) + " bytes, at most 20";
        return false;
    }
    if (sjis.find_first_of(std::string("\0\r\n\x1a", 4)) != std::string::npos) {
        reason = "comment_sjis: holds a byte no game file's line can (00, 0D, 0A or 1A)";
        return false;
    }
    if (comment_text(sjis) != utf8) {
        reason = "comment_sjis: the bytes say '" + quoted_text(comment_text(sjis)) + "', the comment '" + quoted_text(utf8) + "'";
        return false;
    }
    std::memcpy(out, sjis.data(), sjis.size());
    out[sjis.size()] = '\0';
    pad_field(out, kCommentBytes);
    return true;
}

// The balls of a row: pins by ball column, -1 for an empty field.
struct RowBalls {
    int pins[kBallColumns];
    bool split[kBallColumns] = {};
};

class RowCheck {
public:
    RowCheck(int line, std::vector<ImportError>& errors) : line_(line), errors_(errors) {}
    void fail(const std::string& reason) {
        errors_.push_back({line_, reason});
        ok_ = false;
    }
    bool ok() const { return ok_; }
    void fail_quietly() { ok_ = false; }  // the reasons are in the errors already

private:
    int line_;
    std::vector<ImportError>& errors_;
    bool ok_ = true;
};

std::string frame_name(int f) { return "frame " + std::to_string(f); }

// The frame rules over the pins; the stored entries when they hold.
void check_frames(const RowBalls& b, RowCheck& check, ImportedGame& g) {
    for (int f = 1; f <= 9; ++f) {
        const int first = b.pins[(f - 1) * 2], second = b.pins[(f - 1) * 2 + 1];
        const char* const name = kBallColumnNames[(f - 1) * 2 + 1];
        if (first < 0) continue;  // reported as missing already
        if (first == 10 && second >= 0) check.fail(std::string(name) + ": must be empty after a strike");
        else if (first < 10 && second < 0) check.fail(std::string(name) + ": missing");
        else if (first < 10 && first + second > 10) check.fail(frame_name(f) + ": " + std::to_string(first + second) + " pins");
        g.entry[f] = BallMarks{static_cast<std::int16_t>(first), static_cast<std::int16_t>(first == 10 ? 0 : std::max(second, 0)), 0};
    }
    const int b1 = b.pins[18], b2 = b.pins[19], b3 = b.pins[20];
    if (b1 < 0) return;
    if (b2 < 0) return check.fail("f10_2: missing");
    if (b1 == 10) {
        if (b3 < 0) return check.fail("f10_3: missing: a strike in the tenth frame takes two more balls");
        if (b2 < 10 && b2 + b3 > 10) return check.fail("frame 10: second and third balls " + std::to_string(b2 + b3) + " pins");
        g.entry[10] = {10, 0, 0};
        if (b2 == 10) g.entry[11] = {10, 0, 0}, g.entry[12] = {static_cast<std::int16_t>(b3), 0, 0};
        else g.entry[11] = {static_cast<std::int16_t>(b2), static_cast<std::int16_t>(b3), 0};
        return;
    }
    if (b1 + b2 > 10) return check.fail("frame 10: " + std::to_string(b1 + b2) + " pins");
    g.entry[10] = {static_cast<std::int16_t>(b1), static_cast<std::int16_t>(b2), 0};
    if (b1 + b2 == 10) {
        if (b3 < 0) return check.fail("f10_3: missing: a spare in the tenth frame takes a fill ball");
        g.entry[11] = {static_cast<std::int16_t>(b3), 0, 0};
    } else if (b3 >= 0) {
        check.fail("f10_3: must be empty: an open tenth frame has two balls");
    }
}

// The entry whose split flag a ball column's split mark sets, or 0 when that
// ball is no first ball on a rack.
int split_entry(int column, const RowBalls& b) {
    if (column < 18) return column % 2 == 0 ? column / 2 + 1 : 0;
    const int b1 = b.pins[18], b2 = b.pins[19];
    if (column == 18) return 10;
    if (column == 19) return b1 == 10 ? 11 : 0;
    if (b1 == 10) return b2 == 10 ? 12 : 0;
    return b1 + b2 == 10 ? 11 : 0;
}

void check_splits(std::string_view text, const RowBalls& b, RowCheck& check, ImportedGame& g) {
    std::size_t k = 0;
    while ((k = text.find_first_not_of(" \t", k)) != std::string_view::npos) {
        const std::size_t end = text.find_first_of(" \t", k);
        const std::string name(text.substr(k, end == std::string_view::npos ? end : end - k));
        k = end;
        const int column = ball_column(name);
        if (column < 0) {
            check.fail("splits: '" + quoted_text(name) + "' is no ball column");
            continue;
        }
        const int entry = split_entry(column, b);
        const int pins = b.pins[column];
        if (entry == 0) check.fail("splits: " + name + " is no first ball on a rack");
        else if (pins < 4 || pins > 8)
            check.fail("splits: " + name + " of " + std::to_string(pins) + " pins; a split is a first ball of 4 to 8");
        else g.entry[entry].split = 1;
    }
}

// The foul of ball column `column` into the game: a ball thrown that
// counts 0. False with the reason when it is not.
bool mark_foul(int column, const RowBalls& b, ImportedGame& g, std::string& reason) {
    const std::string name = kBallColumnNames[column];
    const BallOfColumn at = ball_of_column(column, b.pins[18], b.pins[19]);
    const bool thrown = at.entry != 0 && b.pins[column] >= 0 && !(column < 18 && column % 2 == 1 && b.pins[column - 1] == 10);
    if (!thrown) {
        reason = name + " is no ball thrown";
        return false;
    }
    if (b.pins[column] != 0) {
        reason = name + " of " + std::to_string(b.pins[column]) + " pins; a foul counts 0";
        return false;
    }
    g.foul |= foul_bit(at.entry, at.ball);
    return true;
}

void check_fouls(std::string_view text, const RowBalls& b, RowCheck& check, ImportedGame& g) {
    std::size_t k = 0;
    while ((k = text.find_first_not_of(" \t", k)) != std::string_view::npos) {
        const std::size_t end = text.find_first_of(" \t", k);
        const std::string name(text.substr(k, end == std::string_view::npos ? end : end - k));
        k = end;
        const int column = ball_column(name);
        std::string reason;
        if (column < 0) check.fail("foul: '" + name + "' is no ball column");
        else if (!mark_foul(column, b, g, reason)) check.fail("foul: " + reason);
    }
}

// The fouls a notation marks with 'F' or 'f', each ball's mark one
// character (a frame's marks one word, the tenth frame's balls one word);
// the notation's 'f' becomes 'F'. A foul on a ball that counts pins is left
// to the comparison of the notation with the balls, which then differs.
void notation_fouls(std::string& notation, const RowBalls& b, ImportedGame& g) {
    if (!std::memchr(notation.data(), 'F', notation.size()) && !std::memchr(notation.data(), 'f', notation.size())) return;
    int frame = 0, ball = 0;
    bool in_word = false;
    for (char& ch : notation) {
        if (ch == ' ' || ch == '\t') {
            in_word = false;
            continue;
        }
        if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // inside a character
        if (!in_word) {
            in_word = true;
            ++frame;
            ball = 0;
        } else {
            ++ball;
        }
        if (ch != 'F' && ch != 'f') continue;
        ch = 'F';
        if (frame > 10 || ball > (frame == 10 ? 2 : 1)) continue;
        const int column = (frame - 1) * 2 + ball;
        std::string reason;
        if (b.pins[column] == 0) mark_foul(column, b, g, reason);
    }
}

// A practice field: empty, "false", "no" or "0" for a game that counts;
// "true", "yes" or "1" for a practice game.
bool read_practice(std::string_view text, bool& practice) {
    std::string t(text);
    for (char& ch : t) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    if (t.empty() || t == "false" || t == "no" || t == "0") practice = false;
    else if (t == "true" || t == "yes" || t == "1") practice = true;
    else return false;
    return true;
}

}  // namespace

bool read_header(const CsvRecord& header, ImportColumns& c, std::vector<ImportError>& errors) {
    std::fill(std::begin(c.ball), std::end(c.ball), -1);
    std::fill(std::begin(c.standing), std::end(c.standing), -1);
    c.fields = header.fields.size();
    const std::size_t before = errors.size();
    const std::pair<const char*, int*> named[] = {
        {kDateColumn, &c.date},     {kCommentColumn, &c.comment},   {kGameColumn, &c.game},
        {kScoreColumn, &c.score},   {kSplitsColumn, &c.splits},     {kNotationColumn, &c.notation},
        {kCommentBytesColumn, &c.comment_bytes}, {kFoulColumn, &c.foul}, {kPracticeColumn, &c.practice}};
    for (std::size_t k = 0; k < header.fields.size(); ++k) {
        const std::string name(trimmed(header.fields[k]));
        int* slot = nullptr;
        for (const auto& [n, p] : named)
            if (name == n) slot = p;
        if (const int col = ball_column(name); col >= 0) slot = &c.ball[col];
        if (const int col = standing_column(name); col >= 0) slot = &c.standing[col];
        if (!slot) errors.push_back({header.line, "unknown column '" + quoted_text(name) + "'"});
        else if (*slot >= 0) errors.push_back({header.line, "column '" + quoted_text(name) + "' appears twice"});
        else *slot = static_cast<int>(k);
    }
    if (c.date < 0) errors.push_back({header.line, "column 'date' is missing"});
    for (int k = 0; k < kBallColumns; ++k)
        if (c.ball[k] < 0) errors.push_back({header.line, std::string("column '") + kBallColumnNames[k] + "' is missing"});
    const bool standing = std::any_of(std::begin(c.standing), std::end(c.standing), [](int col) { return col >= 0; });
    for (int k = 0; k < kBallColumns && standing; ++k)
        if (c.standing[k] < 0) errors.push_back({header.line, std::string("column '") + kStandingColumnNames[k] + "' is missing"});
    return errors.size() == before;
}

bool read_row(const CsvRecord& row, const ImportColumns& c, ImportedGame& g, std::vector<ImportError>& errors) {
    const std::vector<std::string_view> fields(row.fields.begin(), row.fields.end());
    return read_row(row.line, fields, c, g, errors);
}

bool read_row(int line, std::span<const std::string_view> fields, const ImportColumns& c, ImportedGame& g,
              std::vector<ImportError>& errors) {
    RowCheck check(line, errors);
    g = ImportedGame{};
    g.line = line;
    if (fields.size() != c.fields) {
        check.fail(std::to_string(fields.size()) + " fields, the header has " + std::to_string(c.fields));
        return false;
    }
    // A field trimmed.
    auto field = [&fields](int col) {
        return col < 0 ? std::string_view() : trimmed(fields[static_cast<std::size_t>(col)]);
    };
    if (std::string reason; !read_date(field(c.date), c.date_order, g.date, reason)) check.fail(reason);
    RowBalls b;
    for (int k = 0; k < kBallColumns; ++k) {
        const std::string_view raw = c.ball[k] < 0 ? std::string_view() : fields[static_cast<std::size_t>(c.ball[k])];
        // The common field, one digit or 10 alone, is read on the spot.
        if (raw.size() == 1 && raw[0] >= '0' && raw[0] <= '9') b.pins[k] = raw[0] - '0';
        else if (raw.size() == 2 && raw[0] == '1' && raw[1] == '0') b.pins[k] = 10;
        else {
            const std::string_view text = trimmed(raw);
            const auto pins = whole_number(text, 2);
            b.pins[k] = text.empty() ? -1 : pins && *pins <= 10 ? *pins : -2;
            if (b.pins[k] == -2)
                check.fail(std::string(kBallColumnNames[k]) + ": '" + quoted_text(text) + "' is no pin count 0 to 10");
        }
        const bool needed = k % 2 == 0 || k == 19;  // first balls and the tenth's second ball
        if (b.pins[k] == -1 && needed && k != 20) check.fail(std::string(kBallColumnNames[k]) + ": missing");
    }
    if (!check.ok()) return false;  // the frame rules need every number
    check_frames(b, check, g);
    // With the pins standing after each ball, the split marks follow from them.
    if (c.standing[0] < 0) {  // no standing columns (they come all or none)
        check_splits(field(c.splits), b, check, g);
    } else {
        std::string standing[kBallColumns];
        bool any_standing = false;
        for (int k = 0; k < kBallColumns; ++k) any_standing |= !(standing[k] = field(c.standing[k])).empty();
        if (!any_standing) check_splits(field(c.splits), b, check, g);
        else if (check.ok() && !read_standing(standing, g, line, errors)) check.fail_quietly();
    }
    std::string reason;
    // Trailing spaces are the padding the game file adds back; leading ones are kept.
    std::string_view comment = c.comment < 0 ? std::string_view() : fields[static_cast<std::size_t>(c.comment)];
    while (!comment.empty() && comment.back() == ' ') comment.remove_suffix(1);
    if (const std::string_view bytes = field(c.comment_bytes); !bytes.empty()) {
        if (!read_comment_bytes(std::string(bytes), comment, g.comment, reason)) check.fail(reason);
    } else if (!read_comment(comment, g.comment, reason)) {
        check.fail(reason);
    }
    if (const std::string_view s = field(c.score); !s.empty()) {
        const auto v = whole_number(s, 3);
        if (!v) check.fail("score: '" + quoted_text(s) + "' is no score 0 to 300");
        else g.score = *v;
    }
    if (const std::string_view n = field(c.game); !n.empty() && !whole_number(n, 4))
        check.fail("game: '" + quoted_text(n) + "' is no game number");
    g.notation = field(c.notation);
    if (check.ok()) {
        check_fouls(field(c.foul), b, check, g);
        notation_fouls(g.notation, b, g);
    }
    if (const std::string_view p = field(c.practice); !read_practice(p, g.practice))
        check.fail("practice: '" + std::string(p) + "' is no true or false");
    return check.ok();
}
