/*
 * Turns a text screen and the graphics plane beneath it into one frame of coloured terminal
 * characters. The plane is first boiled down, cell by cell, to two colours and a pattern of eight
 * dots; compose_frame then walks the text cells and puts either the writing or a character
 * standing for those dots in each place. It writes the whole frame, so overlay_row, which replaces
 * one complete row, has effect only when it runs afterwards. The remaining functions help with
 * text: character widths, encoding, and the message for a terminal that is too small. Results
 * depend only on the arguments, and nothing is kept between calls.
 */
#include "platform/terminal/term_render.h"

#include <algorithm>
#include <string>

#include "platform/dos/sjis.h"

namespace {

constexpr std::uint16_t kStrikeCode = 0xEBA0;
constexpr std::uint16_t kSpareCode = 0xEB9F;
constexpr int kCellW = 8, kCellH = 16;

// Braille dot numbering: 1 2 3 7 down the left column, 4 5 6 8 down the right.
constexpr int kDotBit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};

// Counts the colour indices of the cell's 8 x 16 pixels: the most frequent becomes the background,
// the next most frequent the ink. Both searches replace their choice only on a strictly higher
// count, so a tie goes to the lower index and the result stays stable from frame to frame.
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
    // A cell of one colour has no ink. It returns before the dots are worked out, with ink equal
    // to the background.
    if (ink < 0) return out;
    // Each dot stands for 4 x 4 pixels and is set by a single pixel that differs from the
    // background, whatever its colour, so thin lines survive. A pixel at x 5, y 9 gives dx 1, dy
    // 2, hence bit 5.
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            bool any = false;
            for (int y = 0; y < 4 && !any; ++y)
                for (int x = 0; x < 4 && !any; ++x) any = (plane.pixel[y0 + dy * 4 + y][x0 + dx * 4 + x] & 15) != bg;
            if (any) out.dots = static_cast<std::uint8_t>(out.dots | (1u << kDotBit[dy][dx]));
        }
    return out;
}

// Code 0 counts as a blank just like a space, so cells never written to let the plane show.
bool blank_code(std::uint16_t code) { return code == ' ' || code == 0; }


bool dot(std::uint8_t dots, int row, int col) { return (dots >> kDotBit[row][col] & 1) != 0; }

// The box-drawing line with arms to the left, right, up and down.
char32_t box_line(bool l, bool r, bool u, bool d) {
    static constexpr char32_t kBox[16] = {
        U' ',      U'\u2500', U'\u2500', U'\u2500',  // none, l, r, l r: ─
        U'\u2502', U'\u2518', U'\u2514', U'\u2534',  // u: │, l u ┘, r u └, l r u ┴
        U'\u2502', U'\u2510', U'\u250C', U'\u252C',  // d: │, l d ┐, r d ┌, l r d ┬
        U'\u2502', U'\u2524', U'\u251C', U'\u253C',  // u d: │, ┤, ├, ┼
    };
    // The arms form a table index: left 1, right 2, up 4, down 8. Right and down give 10, the
    // corner ┌. The order of kBox depends on these weights.
    return kBox[(l ? 1 : 0) | (r ? 2 : 0) | (u ? 4 : 0) | (d ? 8 : 0)];
}

// A split's circled count (1 to 20), else 0.
int circled_number(char32_t cp) { return cp >= 0x2460 && cp <= 0x2473 ? static_cast<int>(cp - 0x2460) + 1 : 0; }

// A cell that shows writing (or a reversed bar) rather than the plane.
bool is_text(const TextCell& tc) { return (tc.attr & 1) && (!blank_code(tc.code) || (tc.attr & 4)); }

// A blank between two written cells of a row is a space inside a line of
// text: it shows the plane's main colour only, so that a thin line of the
// plane beneath does not run through the words.
bool word_gap(const TextCell* row, int c) {
    return c > 0 && c + 1 < kTextCols && is_text(row[c - 1]) && is_text(row[c + 1]) && !is_text(row[c]);
}

}  // namespace

// Bit 1 is blue, bit 2 red and bit 4 green, unlike the ANSI order. Colour 5 is thus green and
// blue: {0, 255, 255}.
Rgb text_colour_rgb(int colour) {
    const auto on = [&](int bit) { return static_cast<std::uint8_t>((colour & bit) ? 255 : 0); };
    return {on(2), on(4), on(1)};
}

Rgb palette_rgb(const GraphicsPlane& plane, int index) {
    const auto* p = plane.palette[index & 15];
    // Levels run from 0 to 15 and are stretched by 17, so 15 becomes 255 and 8 becomes 136. Higher
    // values are clamped first, as the product would overflow the byte.
    const auto level = [](std::uint8_t v) { return static_cast<std::uint8_t>((v > 15 ? 15 : v) * 17); };
    return {level(p[0]), level(p[1]), level(p[2])};
}

void summarize_plane(const GraphicsPlane& plane, PlaneCells& out) {
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextCols; ++c) out.cell[r][c] = plane.shown ? summarize_cell(plane, c, r) : PlaneCell{};
}

// The two special codes are tested before the conversion, so they get their fixed characters
// whatever the table says. A two-byte code with no Unicode equivalent shows a full-width question
// mark, a one-byte code a space. The right half returns 0, as the left half's character covers
// both cells.
char32_t cell_character(std::uint16_t code, CellPart part) {
    if (part == CellPart::Right) return 0;
    if (code == kStrikeCode) return U'\uFF38';
    if (code == kSpareCode) return U'\uFF0F';
    if (code < 0x20 || code == 0x7F) return U' ';
    const char32_t cp = sjis_code_to_unicode(code);
    if (cp != 0) return cp;
    return code >= 0x100 ? U'\uFF1F' : U' ';
}

// Tries to read the dots as a line, a corner or a crossing, and falls back to quarter blocks. The
// neighbours' dots matter only for corners and crossings, where they tell whether an arm goes on
// beyond the cell.
char32_t block_character(std::uint8_t dots, std::uint8_t up, std::uint8_t down, std::uint8_t left, std::uint8_t right) {
    if (dots == 0) return U' ';
    int full_rows = 0, full_cols = 0, first_row = -1;
    for (int r = 0; r < 4; ++r)
        if (dot(dots, r, 0) && dot(dots, r, 1)) {
            full_rows |= 1 << r;
            if (first_row < 0) first_row = r;
        }
    for (int c = 0; c < 2; ++c)
        if (dot(dots, 0, c) && dot(dots, 1, c) && dot(dots, 2, c) && dot(dots, 3, c)) full_cols |= 1 << c;
    // Lines: every dot on a full row or on one column.
    int line_col = -1;
    bool on_lines = true;
    for (int r = 0; r < 4 && on_lines; ++r)
        for (int c = 0; c < 2 && on_lines; ++c) {
            // Dots on full rows are already accounted for. The others must share one column, which
            // line_col remembers; it stays -1 when full rows explain every dot.
            if (!dot(dots, r, c) || (full_rows >> r & 1)) continue;
            if (line_col >= 0 && line_col != c) on_lines = false;
            line_col = c;
        }
    const bool one_line = full_rows == 1 || full_rows == 2 || full_rows == 4 || full_rows == 8 || full_rows == 3 ||
                          full_rows == 6 || full_rows == 12;  // one row of dots across, or two close
    const bool two_lines = full_rows == 9 || full_rows == 5 || full_rows == 10;  // a frame's top and bottom
    if (on_lines && (one_line || two_lines) && line_col < 0) return U'\u2500';
    if (on_lines && full_rows == 0 && full_cols != 0 && full_cols != 3) return U'\u2502';
    if (on_lines && line_col >= 0 && two_lines) return U'\u2502';
    // One horizontal line meets a vertical one. With dots 0x4F (top row full, left column full) hr
    // is 0 and vc 0: the arms go right and down, giving ┌, unless the cell above or to the left
    // carries the line on.
    if (on_lines && line_col >= 0 && one_line) {
        const int hr = first_row, vc = line_col;
        bool u = false, d = false;
        for (int r = 0; r < 4; ++r)
            if (dot(dots, r, vc) && r != hr) (r < hr ? u : d) = true;
        if (hr == 0 && dot(up, 3, vc)) u = true;
        if (hr == 3 && dot(down, 0, vc)) d = true;
        // A full row always reaches the side away from the vertical line. On the line's own side
        // it has no dot to spare, so the neighbour's adjoining dot decides.
        const bool l = vc == 1 || dot(left, hr, 1);
        const bool r = vc == 0 || dot(right, hr, 0);
        return box_line(l, r, u, d);
    }
    // Quarter blocks: top left 1, top right 2, bottom left 4, bottom right 8.
    static constexpr char32_t kQuarters[16] = {
        U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
        U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
    };
    // Two dot rows share a quarter, and one dot fills it: a lone dot in row 1, right column, gives
    // index 2, the top right quarter.
    const auto any = [&](int r0, int c) { return dot(dots, r0, c) || dot(dots, r0 + 1, c); };
    return kQuarters[(any(0, 0) ? 1 : 0) | (any(0, 1) ? 2 : 0) | (any(2, 0) ? 4 : 0) | (any(2, 1) ? 8 : 0)];
}

// Attribute bit 1 means shown, bit 4 reversed, and the top three bits hold the colour: 0xE5 is
// shown, reversed, colour 7. Cells must be visited from left to right, since a right half copies
// what was just composed on its left.
void compose_frame(const TextScreen& text, const PlaneCells& plane, TermFrame& out, const TermLook& look) {
    const auto dots_at = [&](int r, int c) -> std::uint8_t {
        return r < 0 || r >= kTextRows || c < 0 || c >= kTextCols ? 0 : plane.cell[r][c].dots;
    };
    for (int r = 0; r < kTextRows; ++r) {
        for (int c = 0; c < kTextCols; ++c) {
            const TextCell& tc = text.cell[r][c];
            const PlaneCell& pc = plane.cell[r][c];
            TermCell& o = out.cell[r][c];
            const bool shown = (tc.attr & 1) != 0;
            const bool reverse = (tc.attr & 4) != 0;
            const bool wide = tc.part == CellPart::Left && c + 1 < kTextCols &&
                              text.cell[r][c + 1].part == CellPart::Right;
            // Tests the composed left cell, not the text: if that one ended up one cell wide, for
            // instance because it is hidden, the right half is handled as a cell of its own.
            if (tc.part == CellPart::Right && c > 0 && out.cell[r][c - 1].cells == 2) {
                o = out.cell[r][c - 1];
                o.ch = 0;
                o.cells = 0;
                continue;
            }
            // Half of a wide character without its partner cannot be drawn; it shows the plane, or
            // an empty bar when reversed.
            const bool lone_half = tc.part != CellPart::Single && !wide;
            if (!shown || ((blank_code(tc.code) || lone_half) && !reverse)) {
                char32_t ch = U' ';
                if (pc.dots != 0 && !word_gap(text.cell[r], c)) {
                    if (look.plane == PlaneStyle::Braille) ch = U'\u2800' + pc.dots;
                    if (look.plane == PlaneStyle::Blocks)
                        ch = block_character(pc.dots, dots_at(r - 1, c), dots_at(r + 1, c), dots_at(r, c - 1), dots_at(r, c + 1));
                }
                // A blank takes the background as its foreground too, so the ink colour makes no
                // difference between cells that look the same.
                o = ch == U' ' ? TermCell{U' ', 1, pc.bg, pc.bg} : TermCell{ch, 1, pc.ink, pc.bg};
                continue;
            }
            const Rgb colour = text_colour_rgb(tc.attr >> 5);
            o.ch = lone_half ? U' ' : cell_character(tc.code, CellPart::Single);
            if (look.yen_and_overline && tc.code == 0x5C) o.ch = U'\u00A5';
            if (look.yen_and_overline && tc.code == 0x7E) o.ch = U'\u203E';
            o.cells = wide ? 2 : 1;
            bool swap = reverse;
            if (const int n = wide && look.split_marks == SplitMarks::Plain ? circled_number(o.ch) : 0; n > 0) {
                swap = !reverse;  // the split's count as a digit in reverse video
                if (n < 10) {
                    o.ch = U'\uFF10' + static_cast<char32_t>(n);  // full width: both cells, as the mark took
                } else {
                    o.ch = U'0' + static_cast<char32_t>(n / 10);
                    o.cells = 1;
                }
            }
            o.fg = swap ? pc.bg : colour;
            o.bg = swap ? colour : pc.bg;
            // Here a wide character with a width of 1 can only be a count from 10 to 20. Its
            // number is worked out again from the code because o.ch already holds the first digit;
            // 12 gives '1' and '2'. Skipping the right cell keeps the loop from overwriting the
            // second digit.
            if (wide && o.cells == 1) {  // a count of two digits: the second in the right cell
                out.cell[r][c + 1] = {U'0' + static_cast<char32_t>(circled_number(cell_character(tc.code, CellPart::Single)) % 10), 1, o.fg, o.bg};
                ++c;
            }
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
            // A wide character that would need a cell past the last column is dropped, and the
            // fill below blanks that column.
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

// The bounds are inclusive. False means only that the table does not list the character, not that
// it is narrow; box-drawing lines, for instance, are left out.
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

// One malformed sequence makes the whole text count as Shift-JIS; the encodings are never mixed
// within a text. A genuine U+FFFD, spelled EF BF BD, is told apart from a decoding failure by its
// bytes.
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
        // "×" takes two bytes, so the second is skipped. Every other byte counts as one column,
        // including '\x01', which later becomes a space.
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
    // Fills lines greedily. With width 5, "ab cde" would take 6 columns, so "ab" is finished and
    // "cde" starts the next line. The markers turn into spaces only when a line is stored, so the
    // splitting at spaces never sees them.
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
            // Moves on by whole characters, two bytes for "×", so a cut never splits one.
            while (cut < word.size() && text_columns(word.substr(0, cut + (word.compare(cut, 2, "\u00D7") == 0 ? 2 : 1)), times_cols) <= width)
                cut += word.compare(cut, 2, "\u00D7") == 0 ? 2 : 1;
            // Not even the first character fits, such as a "×" of two columns in a width of 1.
            // Without this the loop would never end; the word stays whole.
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
    // The texts go from longest to shortest, and the first whose wrapped lines fit the height
    // wins. If none does, the last one is cut to the rows there are, with a negative height taken
    // as 0.
    for (const std::string& text : texts) {
        lines = wrap_words(text, cols, times_cols);
        if (static_cast<int>(lines.size()) <= rows) return lines;
    }
    lines.resize(static_cast<std::size_t>(std::max(rows, 0)));
    return lines;
}
