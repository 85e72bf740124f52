#include "platform/terminal/term_output.h"

#include <cstdlib>

#include "platform/dos/sjis.h"

namespace {

// Left squared, since callers only compare distances.
int distance2(Rgb a, int r, int g, int b) {
    const int dr = a.r - r, dg = a.g - g, db = a.b - b;
    return dr * dr + dg * dg + db * db;
}

int luminance(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// CUP to the terminal's row and column (from 1) in its shortest form: a 1
// is the default and is left out ("CSI 5H" is row 5, column 1; "CSI ;9H"
// row 1, column 9; "CSI H" home).
std::string cup(int row, int col) {
    std::string out = "\x1b[";
    if (row != 1) out += std::to_string(row);
    if (col != 1) out += ';' + std::to_string(col);
    return out + 'H';
}

std::string move_to(int col, int row, const TermView& view) {
    return cup(row + view.origin_row + 1, col + view.origin_col + 1);
}

// A CSI with one count, the count left out where it is the default 1.
std::string csi_count(int n, char final) {
    return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

// CHA: to a column of the row the cursor is on (from 0 in the screen's cells).
std::string column_move(int col, const TermView& view) { return csi_count(col + view.origin_col + 1, 'G'); }

// The shortest move to `col` of this row from column `cursor` of it (-1:
// the cursor is elsewhere or not known): back over the cell just written
// (the clock's second), forward or back by a count, or to the column.
void move_in_row(std::string& out, int col, int row, int cursor, const TermView& view) {
    if (cursor == col) return;
    if (cursor < 0) {
        out += move_to(col, row, view);
        return;
    }
    if (cursor == col + 1) {
        out += '\b';
        return;
    }
    const std::string relative = cursor < col ? csi_count(col - cursor, 'C') : csi_count(cursor - col, 'D');
    const std::string absolute = column_move(col, view);
    out += relative.size() < absolute.size() ? relative : absolute;
}

std::string colour_param(SentColour c, bool fg, ColourDepth depth) {
    const auto n = [](int v) { return std::to_string(v); };
    switch (depth) {
    case ColourDepth::Direct:
        return std::string(fg ? "38;2;" : "48;2;") + n(c >> 16 & 255) + ';' + n(c >> 8 & 255) + ';' + n(c & 255);
    case ColourDepth::Indexed256: return std::string(fg ? "38;5;" : "48;5;") + n(c);
    case ColourDepth::Eight: break;
    }
    return (fg ? "3" : "4") + n(c);
}

SentColour reduce_colour(Rgb c, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::Direct: return c.r << 16 | c.g << 8 | c.b;
    case ColourDepth::Indexed256: return nearest_indexed256(c);
    case ColourDepth::Eight: break;
    }
    return nearest_basic8(c);
}

// The colours of the cell where the terminal's differ: only the one that
// changed; the frame's first sequence resets every attribute first.
void set_colours(std::string& out, const SentCell& cell, TermShown& shown, ColourDepth depth) {
    const bool fresh = shown.bg == kAnyColour;
    const bool fg = cell.fg != kAnyColour && cell.fg != shown.fg;
    const bool bg = cell.bg != shown.bg;
    if (!fg && !bg) return;
    out += fresh ? "\x1b[0;" : "\x1b[";
    if (fg) out += colour_param(cell.fg, true, depth);
    if (fg && bg) out += ';';
    if (bg) out += colour_param(cell.bg, false, depth);
    out += 'm';
    if (fresh && !fg) shown.fg = kAnyColour;  // the reset left the terminal's default
    if (fg) shown.fg = cell.fg;
    shown.bg = cell.bg;
}

// A character that one cell holds but a terminal may show two columns wide
// (East Asian ambiguous width: box drawing, blocks, the overline ...).
bool maybe_wide(char32_t cp) {
    return cp >= 0x80 && cp != 0xA5 && !(cp >= 0x2800 && cp <= 0x28FF) && !(cp >= 0xFF61 && cp <= 0xFF9F);
}

// Emits one cell (the left cell of a two-cell character). `cursor` is the
// column the terminal's cursor stands on in this row, -1 when not known.
void emit_cell(std::string& out, const SentCell& cell, int col, int row, int& cursor, TermShown& shown,
               const TermView& view) {
    move_in_row(out, col, row, cursor, view);
    set_colours(out, cell, shown, view.depth);
    if (cell.cells != 2 || surely_wide(cell.ch)) {
        utf8_append(out, cell.ch);
        cursor = col + (cell.cells == 2 ? 2 : 1);
        if (cell.cells == 1 && view.ambiguous != AmbiguousWidth::Narrow && maybe_wide(cell.ch)) {
            out += column_move(col + 1, view);
        }
        return;
    }
    switch (view.ambiguous) {
    case AmbiguousWidth::Narrow:
        utf8_append(out, cell.ch);
        out += ' ';
        break;
    case AmbiguousWidth::Wide:     // xterm (cjkWidth) draws a narrow glyph over two cells and paints
    case AmbiguousWidth::Unknown:  // only its width: both cells are cleared in the colours first
        out += "  ";
        out += column_move(col, view);
        utf8_append(out, cell.ch);
        break;
    }
    out += column_move(col + 2, view);
    cursor = col + 2;
}

using SentRow = std::array<SentCell, kTextCols>;
using SentRows = std::array<SentRow, kTextRows>;

// A cell no frame holds: what a scroll left blank is sent again whatever it is to show.
constexpr SentCell kUnknownCell{U'\uFFFF', 1, kAnyColour, kAnyColour};

// The cursor stands at column `from` of row `row` and goes on to `to`, past
// cells the terminal already shows as they are to be: where writing them
// again in the colours in force is shorter than the move (one unchanged
// cell between two changed ones), they are written and true is returned.
bool rewrite_gap(std::string& out, const SentRow& cells, int from, int to, int row, const TermShown& shown,
                 const TermView& view) {
    std::string text;
    for (int c = from; c < to; ++c) {
        const SentCell& cell = cells[static_cast<std::size_t>(c)];
        if (cell.cells != 1 || cell == kUnknownCell || maybe_wide(cell.ch) || cell.bg != shown.bg ||
            (cell.fg != kAnyColour && cell.fg != shown.fg))
            return false;
        utf8_append(text, cell.ch);
    }
    std::string move;
    move_in_row(move, to, row, from, view);
    if (text.size() >= move.size()) return false;
    out += text;
    return true;
}

// A band of rows [top, bottom) to scroll by `by` rows (up when positive),
// and how many rows that saves sending.
struct Scroll {
    int top = 0, bottom = 0, by = 0, saved = 0;
};

// About what sending a row costs where the terminal shows `shown` there, in
// cells: those that differ, and a few for the move before each run of them.
int cells_to_send(const SentRow& want, const SentRow& shown) {
    constexpr int kMoveCost = 5;
    int n = 0;
    bool in_run = false;
    for (int c = 0; c < kTextCols; ++c) {
        const bool differs = want[c] != shown[c] && want[c].cells != 0;
        n += differs + (differs && !in_run ? kMoveCost : 0);
        in_run = differs || (in_run && want[c].cells == 0);
    }
    return n;
}

// The best scroll that brings the rows shown to the rows wanted: for each
// shift of 1 to 4 rows either way, each run of wanted rows that the shown
// ones give shifted. What it saves is counted in cells: those the run's
// rows would send in place, less every cell of the rows the scroll opens,
// which are sent whole, and a few for the scroll's own bytes.
Scroll find_scroll(const SentRows& want, const SentRows& shown) {
    constexpr int kScrollCost = 8;
    Scroll best;
    for (int by : {1, 2, 3, 4, -1, -2, -3, -4}) {
        const int k = by > 0 ? by : -by;
        const auto came = [&](int row) {  // wanted row `row` is the shown row row + by
            return row + by >= 0 && row + by < kTextRows && want[row] == shown[row + by];
        };
        for (int r = 0; r < kTextRows;) {
            if (!came(r)) {
                ++r;
                continue;
            }
            const int a = r;
            int saved = -kScrollCost;
            for (; r < kTextRows && came(r); ++r) saved += cells_to_send(want[r], shown[r]);
            // Scrolling up, the band reaches k rows below the run; down, k rows above it.
            const int top = by > 0 ? a : a - k, bottom = by > 0 ? r + k : r;
            if (top < 0 || bottom > kTextRows) continue;
            for (int v = by > 0 ? r : top; v < (by > 0 ? bottom : a); ++v)
                saved -= kTextCols + kScrollCost - cells_to_send(want[v], shown[v]);
            if (saved > best.saved) best = {top, bottom, by, saved};
        }
    }
    return best;
}

// The bytes of a scroll, in the default colours so that the rows it opens
// are blank on any terminal; afterwards `shown` holds the moved rows.
std::string scroll_rows(const Scroll& s, SentRows& shown_rows, TermShown& shown, const TermView& view) {
    const int top = s.top + view.origin_row + 1, bottom = s.bottom + view.origin_row;
    std::string out = "\x1b[0m\x1b[" + std::to_string(top) + ';' + std::to_string(bottom) + 'r';
    if (s.by > 0) out += cup(bottom, 1) + std::string(static_cast<std::size_t>(s.by), '\n');
    else for (int i = 0; i < -s.by; ++i) out += i == 0 ? cup(top, 1) + "\x1bM" : "\x1bM";
    out += "\x1b[r";
    SentRows moved = shown_rows;
    for (int r = s.top; r < s.bottom; ++r) {
        const int from = r + s.by;
        moved[r] = from >= s.top && from < s.bottom ? shown_rows[from] : SentRow{};
        if (!(from >= s.top && from < s.bottom)) moved[r].fill(kUnknownCell);
    }
    shown_rows = moved;
    shown.col = shown.row = -1;
    shown.fg = shown.bg = kAnyColour;
    return out;
}

}  // namespace

ColourDepth colour_depth_for(const ColourClues& clues) {
    if (clues.terminfo_direct || clues.terminfo_colours >= (1 << 24)) return ColourDepth::Direct;
    const ColourDepth by_count = clues.terminfo_colours >= 256 ? ColourDepth::Indexed256 : ColourDepth::Eight;
    if (clues.colorterm != "truecolor" && clues.colorterm != "24bit") return by_count;
    const auto named = [&](std::string_view prefix) { return clues.term.substr(0, prefix.size()) == prefix; };
    // tmux calls itself screen unless told otherwise, and keeps 24-bit colour.
    if (named("screen") && !clues.in_tmux) return by_count;
    for (std::string_view t : {"linux", "vt", "ansi", "rxvt", "Eterm", "cons", "dumb", "sun", "wsvt", "pcansi"})
        if (named(t)) return by_count;
    return ColourDepth::Direct;
}

// Finds the best colour of the 6x6x6 cube and the best of the 24 greys, then takes the closer; a
// tie goes to the cube. For (100,100,100) the cube offers 95 (distance 75) and the ramp 98
// (distance 12), so the result is 232 + 9 = 241.
int nearest_indexed256(Rgb c) {
    static constexpr int kLevel[6] = {0, 95, 135, 175, 215, 255};
    const auto nearest_level = [](int v) {
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (std::abs(kLevel[i] - v) < std::abs(kLevel[best] - v)) best = i;
        return best;
    };
    const int ri = nearest_level(c.r), gi = nearest_level(c.g), bi = nearest_level(c.b);
    const int cube = 16 + 36 * ri + 6 * gi + bi;
    const int cube_d = distance2(c, kLevel[ri], kLevel[gi], kLevel[bi]);
    // The greys run 8, 18 ... 238; adding 5 rounds to the nearest step, and the clamp below
    // handles near-white, where 255 gives 25.
    int grey_i = ((c.r + c.g + c.b) / 3 - 8 + 5) / 10;
    grey_i = grey_i < 0 ? 0 : (grey_i > 23 ? 23 : grey_i);
    const int g = 8 + 10 * grey_i;
    return distance2(c, g, g, g) < cube_d ? 232 + grey_i : cube;
}

int nearest_basic8(Rgb c) {
    int best = 0, best_d = -1;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index are red, green and blue, the order of SGR colours 30 to 37.
        const int d = distance2(c, (i & 1) ? 255 : 0, (i & 2) ? 255 : 0, (i & 4) ? 255 : 0);
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

SentCell reduce_cell(const TermCell& cell, ColourDepth depth) {
    SentCell out{cell.ch, cell.cells, kAnyColour, reduce_colour(cell.bg, depth)};
    const bool blank = cell.cells == 1 && cell.ch == U' ';
    if (blank) return out;
    out.fg = reduce_colour(cell.fg, depth);
    if (depth == ColourDepth::Eight && out.fg == out.bg && !(cell.fg == cell.bg)) out.fg = luminance(cell.bg) < 128 ? 7 : 0;
    return out;
}

std::string sgr_colours(Rgb fg, Rgb bg, ColourDepth depth) {
    TermShown fresh;
    std::string out;
    set_colours(out, reduce_cell(TermCell{U'x', 1, fg, bg}, depth), fresh, depth);
    return out;
}

void forget_shown(TermShown& shown) {
    shown.valid = false;
    shown.visible = shown.thin = TermShown::Known::No;
    begin_frame(shown);
}

void begin_frame(TermShown& shown) {
    shown.fresh = true;
    shown.fg = shown.bg = kAnyColour;
}

std::string render_changes(const TermFrame& next, TermShown& shown, const TermView& view) {
    begin_frame(shown);
    std::string out;
    SentRows want;
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextCols; ++c) want[r][c] = reduce_cell(next.cell[r][c], view.depth);
    if (shown.valid && view.scroll_region) {
        if (const Scroll s = find_scroll(want, shown.frame); s.saved > 0) out += scroll_rows(s, shown.frame, shown, view);
    }
    for (int r = 0; r < kTextRows; ++r) {
        int cursor = !shown.fresh && shown.row == r ? shown.col : -1;
        bool sent = false;
        auto& was = shown.frame[static_cast<std::size_t>(r)];
        for (int c = 0; c < kTextCols; ++c) {
            const TermCell& cell = next.cell[r][c];
            const SentCell now = want[r][c];
            if (cell.cells == 0) {  // sent with its left cell
                was[static_cast<std::size_t>(c)] = now;
                continue;
            }
            const bool pair = cell.cells == 2 && c + 1 < kTextCols;
            const SentCell right = pair ? want[r][c + 1] : SentCell{};
            const bool same = shown.valid && was[static_cast<std::size_t>(c)] == now &&
                              (!pair || was[static_cast<std::size_t>(c) + 1] == right);
            if (same) continue;
            if (cursor >= 0 && cursor < c && rewrite_gap(out, was, cursor, c, r, shown, view)) cursor = c;
            emit_cell(out, now, c, r, cursor, shown, view);
            shown.fresh = false;
            was[static_cast<std::size_t>(c)] = now;
            // At the screen's last column the terminal may keep its cursor there or go on.
            if (cursor >= kTextCols) cursor = -1;
            sent = true;
        }
        if (sent) {
            shown.row = cursor < 0 ? -1 : r;
            shown.col = cursor;
        }
    }
    shown.valid = true;
    return out;
}

std::string cursor_changes(const TextCursor& cursor, TermShown& shown, const TermView& view) {
    using Known = TermShown::Known;
    std::string out;
    if (!cursor.shown || cursor.col < 0 || cursor.col >= kTextCols || cursor.row < 0 || cursor.row >= kTextRows) {
        if (shown.visible != Known::Off) out += "\x1b[?25l";
        shown.visible = Known::Off;
        return out;
    }
    // Where nothing was sent in this frame, a cursor that stands right stays;
    // one that moves is moved absolutely.
    const bool stands = shown.row == cursor.row && shown.col == cursor.col;
    if (!(shown.fresh && stands)) {
        move_in_row(out, cursor.col, cursor.row, !shown.fresh && shown.row == cursor.row ? shown.col : -1, view);
        shown.fresh = false;
    }
    shown.row = cursor.row;
    shown.col = cursor.col;
    // DECSCUSR: 3 a blinking underline (the thin cursor), 1 a blinking block.
    const Known thin = cursor.thin ? Known::On : Known::Off;
    if (shown.thin != thin) out += cursor.thin ? "\x1b[3 q" : "\x1b[1 q";
    shown.thin = thin;
    if (shown.visible != Known::On) out += "\x1b[?25h";
    shown.visible = Known::On;
    return out;
}
