#include "platform/terminal/term_render.h"

#include <algorithm>
#include <string>

#include "platform/dos/sjis.h"

namespace {

constexpr std::uint16_t kStrikeCode = 0xEBA0;
constexpr std::uint16_t kSpareCode = 0xEB9F;
constexpr int kCellW = 8, kCellH = 16;

PlaneCell summarize_cell(const GraphicsPlane& plane, int col, int row) {
    int count[16] = {};
    const int x0 = col * kCellW, y0 = row * kCellH;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) ++count[plane.pixel[y0 + y][x0 + x] & 15];
    int bg = 0;
    for (int c = 1; c < 16; ++c)
        if (count[c] > count[bg]) bg = c;
    int ink = -1;
    for (int c = 0; c < 16; ++c)
        if (c != bg && count[c] > 0 && (ink < 0 || count[c] > count[ink])) ink = c;
    PlaneCell out;
    out.bg = palette_rgb(plane, bg);
    out.ink = palette_rgb(plane, ink < 0 ? bg : ink);
    if (ink < 0) return out;
    // Braille dot numbering: 1 2 3 7 down the left column, 4 5 6 8 down the right.
    static constexpr int kBit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            bool any = false;
            for (int y = 0; y < 4 && !any; ++y)
                for (int x = 0; x < 4 && !any; ++x) any = (plane.pixel[y0 + dy * 4 + y][x0 + dx * 4 + x] & 15) != bg;
            if (any) out.dots = static_cast<std::uint8_t>(out.dots | (1u << kBit[dy][dx]));
        }
    return out;
}

bool blank_code(std::uint16_t code) { return code == ' ' || code == 0; }

// A cell that shows writing (or a reversed bar) rather than the plane.
bool is_text(const TextCell& tc) { return (tc.attr & 1) && (!blank_code(tc.code) || (tc.attr & 4)); }

// A blank between two written cells of a row is a space inside a line of
// text: it shows the plane's main colour only, so that a thin line of the
// plane beneath does not run through the words.
bool word_gap(const TextCell* row, int c) {
    return c > 0 && c + 1 < kTextCols && is_text(row[c - 1]) && is_text(row[c + 1]) && !is_text(row[c]);
}

}  // namespace

Rgb text_colour_rgb(int colour) {
    const auto on = [&](int bit) { return static_cast<std::uint8_t>((colour & bit) ? 255 : 0); };
    return {on(2), on(4), on(1)};
}

Rgb palette_rgb(const GraphicsPlane& plane, int index) {
    const auto* p = plane.palette[index & 15];
    const auto level = [](std::uint8_t v) { return static_cast<std::uint8_t>((v > 15 ? 15 : v) * 17); };
    return {level(p[0]), level(p[1]), level(p[2])};
}

void summarize_plane(const GraphicsPlane& plane, PlaneCells& out) {
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextCols; ++c) out.cell[r][c] = plane.shown ? summarize_cell(plane, c, r) : PlaneCell{};
}

char32_t cell_character(std::uint16_t code, CellPart part) {
    if (part == CellPart::Right) return 0;
    if (code == kStrikeCode) return U'\uFF38';
    if (code == kSpareCode) return U'\uFF0F';
    if (code < 0x20 || code == 0x7F) return U' ';
    const char32_t cp = sjis_code_to_unicode(code);
    if (cp != 0) return cp;
    return code >= 0x100 ? U'\uFF1F' : U' ';
}

void compose_frame(const TextScreen& text, const PlaneCells& plane, TermFrame& out) {
    for (int r = 0; r < kTextRows; ++r) {
        for (int c = 0; c < kTextCols; ++c) {
            const TextCell& tc = text.cell[r][c];
            const PlaneCell& pc = plane.cell[r][c];
            TermCell& o = out.cell[r][c];
            const bool shown = (tc.attr & 1) != 0;
            const bool reverse = (tc.attr & 4) != 0;
            const bool wide = tc.part == CellPart::Left && c + 1 < kTextCols &&
                              text.cell[r][c + 1].part == CellPart::Right;
            if (tc.part == CellPart::Right && c > 0 && out.cell[r][c - 1].cells == 2) {
                o = out.cell[r][c - 1];
                o.ch = 0;
                o.cells = 0;
                continue;
            }
            const bool lone_half = tc.part != CellPart::Single && !wide;
            if (!shown || ((blank_code(tc.code) || lone_half) && !reverse)) {
                o = pc.dots == 0 || word_gap(text.cell[r], c) ? TermCell{U' ', 1, pc.bg, pc.bg}
                                                              : TermCell{U'\u2800' + pc.dots, 1, pc.ink, pc.bg};
                continue;
            }
            const Rgb colour = text_colour_rgb(tc.attr >> 5);
            o.ch = lone_half ? U' ' : cell_character(tc.code, CellPart::Single);
            o.cells = wide ? 2 : 1;
            o.fg = reverse ? pc.bg : colour;
            o.bg = reverse ? colour : pc.bg;
        }
    }
}

void overlay_row(TermFrame& frame, int row, std::string_view utf8, Rgb fg, Rgb bg) {
    if (row < 0 || row >= kTextRows) return;
    const std::string sjis = utf8_to_sjis(utf8);
    auto& cells = frame.cell[static_cast<std::size_t>(row)];
    int col = 0;
    for (std::size_t i = 0; i < sjis.size() && col < kTextCols;) {
        const std::uint8_t b = static_cast<std::uint8_t>(sjis[i]);
        if (sjis_is_lead(b) && i + 1 < sjis.size()) {
            if (col + 1 >= kTextCols) break;
            const std::uint16_t code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[i + 1]));
            cells[col] = {cell_character(code, CellPart::Left), 2, fg, bg};
            cells[col + 1] = {0, 0, fg, bg};
            col += 2;
            i += 2;
        } else {
            cells[col++] = {cell_character(b, CellPart::Single), 1, fg, bg};
            ++i;
        }
    }
    for (; col < kTextCols; ++col) cells[col] = {U' ', 1, fg, bg};
}

bool surely_wide(char32_t cp) {
    struct Range { char32_t lo, hi; };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    for (const Range& r : kWide)
        if (cp >= r.lo && cp <= r.hi) return true;
    return false;
}

std::string text_as_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        int len = 1;
        if (utf8_decode(text.substr(i), len) == U'\uFFFD' && text.substr(i, 3) != "\xEF\xBF\xBD")
            return sjis_to_utf8(text);
        i += static_cast<std::size_t>(len);
    }
    return std::string(text);
}

namespace {

// Columns of a UTF-8 text of ASCII and "×".
int text_columns(std::string_view s, int times_cols) {
    int cols = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, 2) == "\u00D7") {
            cols += times_cols;
            ++i;
        } else {
            ++cols;
        }
    }
    return cols;
}

// Words joined by '\x01' (a space that does not break) are kept on one line;
// a word longer than the width is cut.
std::vector<std::string> wrap_words(std::string_view text, int width, int times_cols) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    const auto shown = [](std::string s) {
        for (char& c : s)
            if (c == '\x01') c = ' ';
        return s;
    };
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        std::string word(text.substr(i, end - i));
        i = end + 1;
        const std::string joined = line.empty() ? word : line + ' ' + word;
        if (text_columns(joined, times_cols) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(shown(line));
        while (text_columns(word, times_cols) > width && width > 0) {  // cut a word longer than the line
            std::size_t cut = 0;
            while (cut < word.size() && text_columns(word.substr(0, cut + (word.compare(cut, 2, "\u00D7") == 0 ? 2 : 1)), times_cols) <= width)
                cut += word.compare(cut, 2, "\u00D7") == 0 ? 2 : 1;
            if (cut == 0) break;
            lines.push_back(shown(word.substr(0, cut)));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(shown(line));
    return lines;
}

}  // namespace

std::vector<std::string> too_small_lines(int cols, int rows, int times_cols) {
    constexpr const char* kTimes = "\x01\u00D7\x01";  // " × ", kept on one line
    const std::string needed = std::string("80") + kTimes + "25";
    const std::string present = std::to_string(cols) + kTimes + std::to_string(rows);
    const std::string texts[] = {
        "Kegwise needs a terminal of at\x01least\x01" + needed + " characters. This\x01one\x01is\x01" + present +
            ": please make it larger. The program goes on then; Ctrl+C ends it.",
        "Kegwise needs a terminal of at\x01least\x01" + needed + " characters. This\x01one\x01is\x01" + present +
            ": please make it larger.",
        "Kegwise needs " + needed + ", this is " + present + ".",
        needed + " " + present,
    };
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        lines = wrap_words(text, cols, times_cols);
        if (static_cast<int>(lines.size()) <= rows) return lines;
    }
    lines.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return lines;
}
