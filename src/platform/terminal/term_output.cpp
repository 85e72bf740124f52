/*
 * Turns a text frame and its cursor into the terminal escape sequences that bring the screen up to
 * date. render_changes compares the new frame with the one recorded in TermShown and sends
 * differing cells through emit_cell, while cursor_changes then places, shapes and shows the
 * cursor. Both update that shared record as if their string had already been written, so the
 * strings must reach the terminal complete and in order. When the screen's state is no longer
 * known, forget_shown makes the next calls send everything again.
 */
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

// Columns and rows count from 0 here but from 1 in the escape sequence, hence the + 1 after the
// view's origin.
std::string move_to(int col, int row, const TermView& view) {
    return "\x1b[" + std::to_string(row + view.origin_row + 1) + ';' + std::to_string(col + view.origin_col + 1) +
           'H';
}

// The shortest move to `col` of this row from column `cursor` of it (-1:
// the cursor is elsewhere or not known).
void move_in_row(std::string& out, int col, int row, int cursor, const TermView& view) {
    if (cursor == col) return;
    // Only this form names the row; the two shorter ones rely on the cursor already being on it.
    if (cursor < 0) out += move_to(col, row, view);
    else if (cursor == col + 1) out += '\b';  // back over the cell just written (the clock's second)
    else out += "\x1b[" + std::to_string(col + view.origin_col + 1) + 'G';
}

// Emits one cell (the left cell of a two-cell character). `cursor` is the
// column the terminal's cursor stands on in this row, -1 when not known.
void emit_cell(std::string& out, const TermCell& cell, int col, int row, int& cursor, TermShown& shown,
               const TermView& view) {
    move_in_row(out, col, row, cursor, view);
    // Colours stay in force between cells, so a run of cells in the same colours carries one
    // colour sequence.
    if (!shown.colours_known || !(shown.fg == cell.fg) || !(shown.bg == cell.bg)) {
        out += sgr_colours(cell.fg, cell.bg, view.depth);
        shown.fg = cell.fg;
        shown.bg = cell.bg;
        shown.colours_known = true;
    }
    // Here the cursor's advance is predictable. Below, the terminal may count the glyph as one
    // cell or two.
    if (cell.cells != 2 || surely_wide(cell.ch)) {
        utf8_append(out, cell.ch);
        cursor = col + (cell.cells == 2 ? 2 : 1);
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
        out += move_to(col, row, view);
        utf8_append(out, cell.ch);
        break;
    }
    // An absolute move makes the column certain again, however far the glyph advanced the cursor.
    out += move_to(col + 2, row, view);
    cursor = col + 2;
}

}  // namespace

ColourDepth colour_depth_for(std::string_view colorterm, int terminfo_colours) {
    if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::Direct;
    return terminfo_colours >= 256 ? ColourDepth::Indexed256 : ColourDepth::Eight;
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

std::string sgr_colours(Rgb fg, Rgb bg, ColourDepth depth) {
    const auto n = [](int v) { return std::to_string(v); };
    switch (depth) {
    case ColourDepth::Direct:
        return "\x1b[38;2;" + n(fg.r) + ';' + n(fg.g) + ';' + n(fg.b) + ";48;2;" + n(bg.r) + ';' + n(bg.g) + ';' +
               n(bg.b) + 'm';
    case ColourDepth::Indexed256:
        return "\x1b[38;5;" + n(nearest_indexed256(fg)) + ";48;5;" + n(nearest_indexed256(bg)) + 'm';
    case ColourDepth::Eight:
        break;
    }
    int f = nearest_basic8(fg);
    const int b = nearest_basic8(bg);
    // Two different colours can fall on the same basic one, which would hide the text: (100,0,0)
    // on black gives 0 and 0, so the text becomes 7. Colours equal from the start stay equal.
    if (f == b && !(fg == bg)) f = luminance(bg) < 128 ? 7 : 0;
    return "\x1b[3" + n(f) + ";4" + n(b) + 'm';
}

// The old frame may stay, because nothing compares against it while valid is false.
void forget_shown(TermShown& shown) {
    shown.valid = false;
    shown.colours_known = false;
    shown.col = shown.row = -1;
    shown.visible = shown.thin = TermShown::Known::No;
}

std::string render_changes(const TermFrame& next, TermShown& shown, const TermView& view) {
    std::string out;
    for (int r = 0; r < kTextRows; ++r) {
        int cursor = shown.row == r ? shown.col : -1;
        bool sent = false;
        for (int c = 0; c < kTextCols; ++c) {
            const TermCell& cell = next.cell[r][c];
            if (cell.cells == 0) continue;  // sent with its left cell
            const bool pair = cell.cells == 2 && c + 1 < kTextCols;
            // A change in the right half alone must also resend the pair, since the right cell is
            // skipped when its own turn comes.
            const bool same = shown.valid && shown.frame.cell[r][c] == cell &&
                              (!pair || shown.frame.cell[r][c + 1] == next.cell[r][c + 1]);
            if (same) continue;
            emit_cell(out, cell, c, r, cursor, shown, view);
            // At the screen's last column the terminal may keep its cursor there or go on.
            if (cursor >= kTextCols) cursor = -1;
            sent = true;
        }
        // A row that sent nothing did not move the cursor, so the earlier position still holds.
        if (sent) {
            shown.row = cursor < 0 ? -1 : r;
            shown.col = cursor;
        }
    }
    shown.frame = next;
    shown.valid = true;
    return out;
}

std::string cursor_changes(const TextCursor& cursor, TermShown& shown, const TermView& view) {
    using Known = TermShown::Known;
    std::string out;
    if (!cursor.shown || cursor.col < 0 || cursor.col >= kTextCols || cursor.row < 0 || cursor.row >= kTextRows) {
        // Known::No also differs from Off, so an unknown state sends the sequence once.
        if (shown.visible != Known::Off) out += "\x1b[?25l";
        shown.visible = Known::Off;
        return out;
    }
    // Moving and shaping come before showing, so a hidden cursor does not appear at its old place
    // first.
    move_in_row(out, cursor.col, cursor.row, shown.row == cursor.row ? shown.col : -1, view);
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
