/*
 * Edits one global grid of cells and raises its generation for front-ends. Text writing runs along
 * a single cell index and raises the counter only if a cell really changed; the other edits raise
 * it even when they set what was there already. Positions for the cursor, fills and the scroll
 * window are clamped when they come in, which lets the rolls index cells without checks. Save and
 * restore share one heap copy.
 */
#include "platform/machine/text_screen.h"

#include <algorithm>
#include <memory>

#include "platform/dos/sjis.h"

// constinit makes the build fail if this object ever needs code run at start to set it up.
constinit TextScreen text_screen;

namespace {

constexpr int kCells = kTextCols * kTextRows;
// The console's own attribute for cleared and rolled-in cells: white, shown.
constexpr std::uint8_t kBlankAttr = 0xE1;

struct SavedText {
    TextCell cell[kTextRows][kTextCols];
    TextCursor cursor;
    bool fkey_line_shown = true;
};
std::unique_ptr<SavedText> saved_text;

// The index must be 0..1999, which put_cell checks first. Index 163 is row 2, column 3.
TextCell& cell_at(int index) { return text_screen.cell[index / kTextCols][index % kTextCols]; }

// True when the cell changed.
bool put_cell(int index, std::uint16_t code, std::uint8_t attr, CellPart part) {
    // Checked for each half on its own: a full-width character starting at index 1999 leaves only
    // its left half, and one starting at -1 only its right half.
    if (index < 0 || index >= kCells) return false;
    TextCell& c = cell_at(index);
    if (c.code == code && c.attr == attr && c.part == part) return false;
    c.code = code;
    c.attr = attr;
    c.part = part;
    return true;
}

void blank_cell(TextCell& c, std::uint8_t attr) {
    c.code = ' ';
    c.attr = attr;
    c.part = CellPart::Single;
}

int clamp_col(int c) { return std::clamp(c, 0, kTextCols - 1); }
int clamp_row(int r) { return std::clamp(r, 0, kTextRows - 1); }

}  // namespace

void kit_put_text(int col, int row, const char* sjis, std::uint8_t attr) {
    // The largest size_t stands for no limit, so the terminator or the screen's end stops the
    // text.
    kit_put_text_n(col, row, sjis, static_cast<std::size_t>(-1), attr);
}

// Cells are numbered row by row, so text passing column 79 goes on at the
// next row; cells before the screen's first are skipped, and writing stops at
// its last cell.
void kit_put_text_n(int col, int row, const char* sjis, std::size_t n, std::uint8_t attr) {
    if (sjis == nullptr) return;
    // Column 82 of row 0 gives index 82, which is row 1, column 2. A negative index is allowed:
    // bytes are still consumed until the index reaches 0.
    long index = static_cast<long>(row) * kTextCols + col;
    const auto* p = reinterpret_cast<const std::uint8_t*>(sjis);
    bool changed = false;
    for (std::size_t i = 0; i < n && p[i] != 0 && index < kCells; ++i) {
        std::uint8_t b = p[i];
        // The test of i + 1 against n comes before the trail byte is read, so a limit that cuts a
        // pair in two never reads past it. Bytes 0x82 0xA0 make code 0x82A0 in two cells.
        if (sjis_is_lead(b) && i + 1 < n && sjis_is_trail(p[i + 1])) {
            auto code = static_cast<std::uint16_t>(b << 8 | p[i + 1]);
            // The |= runs put_cell even when changed is already true; a short-circuiting || would
            // leave cells unwritten.
            changed |= put_cell(static_cast<int>(index), code, attr, CellPart::Left);
            changed |= put_cell(static_cast<int>(index + 1), code, attr, CellPart::Right);
            index += 2;
            ++i;
        } else {
            changed |= put_cell(static_cast<int>(index), b, attr, CellPart::Single);
            ++index;
        }
    }
    // Text written over the same text (the clock's same second) is no change
    // for the front-ends.
    if (changed) ++text_screen.generation;
}

void kit_fill_attr(int left, int top, int right, int bottom, std::uint8_t attr) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // Must come before clamping: a block at columns 90..95 would otherwise clamp to column 79 and
    // recolour it.
    if (right < 0 || bottom < 0 || left >= kTextCols || top >= kTextRows) return;
    left = clamp_col(left), right = clamp_col(right), top = clamp_row(top), bottom = clamp_row(bottom);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) text_screen.cell[r][c].attr = attr;
    ++text_screen.generation;
}

void kit_set_cursor(int col, int row) {
    text_screen.cursor.col = clamp_col(col);
    text_screen.cursor.row = clamp_row(row);
    ++text_screen.generation;
}

void kit_cursor_show(bool shown) {
    text_screen.cursor.shown = shown;
    ++text_screen.generation;
}

void kit_cursor_thin(bool thin) {
    text_screen.cursor.thin = thin;
    ++text_screen.generation;
}

// The grid's size is fixed, so only the generation moves.
void kit_console_25_lines() { ++text_screen.generation; }

void kit_console_fkey_line(bool shown) {
    text_screen.fkey_line_shown = shown;
    ++text_screen.generation;
}

void kit_clear_text() {
    for (auto& row : text_screen.cell)
        for (auto& c : row) blank_cell(c, kBlankAttr);
    ++text_screen.generation;
}

// A later save replaces an earlier one. The scroll window and the user-defined characters are not
// part of the copy.
void kit_text_save() {
    if (!saved_text) saved_text = std::make_unique<SavedText>();
    std::copy(&text_screen.cell[0][0], &text_screen.cell[0][0] + kCells, &saved_text->cell[0][0]);
    saved_text->cursor = text_screen.cursor;
    saved_text->fkey_line_shown = text_screen.fkey_line_shown;
}

void kit_text_restore() {
    if (!saved_text) return;
    text_screen.fkey_line_shown = saved_text->fkey_line_shown;
    text_screen.cursor.col = saved_text->cursor.col;
    text_screen.cursor.row = saved_text->cursor.row;
    // The cursor comes back shown whatever was saved, and its thin setting stays as it is now.
    text_screen.cursor.shown = true;
    std::copy(&saved_text->cell[0][0], &saved_text->cell[0][0] + kCells, &text_screen.cell[0][0]);
    saved_text.reset();
    ++text_screen.generation;
}

void kit_set_scroll_window(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // Ordered and clamped bounds are what the rolls rely on. A window wholly outside shrinks to
    // the nearest edge, not to nothing: columns 90..95 become 79..79.
    text_screen.scroll = ScrollWindow{clamp_col(left), clamp_row(top), clamp_col(right), clamp_row(bottom)};
    ++text_screen.generation;
}

void kit_roll_up() {
    const ScrollWindow& w = text_screen.scroll;
    // Goes from the top down so that each row is read before it is overwritten. A window of one
    // row copies nothing and is just blanked.
    for (int r = w.top; r < w.bottom; ++r)
        for (int c = w.left; c <= w.right; ++c) text_screen.cell[r][c] = text_screen.cell[r + 1][c];
    for (int c = w.left; c <= w.right; ++c) blank_cell(text_screen.cell[w.bottom][c], kBlankAttr);
    ++text_screen.generation;
}

void kit_roll_down() {
    const ScrollWindow& w = text_screen.scroll;
    // Goes from the bottom up; the other way, the top row would be copied over the whole window.
    for (int r = w.bottom; r > w.top; --r)
        for (int c = w.left; c <= w.right; ++c) text_screen.cell[r][c] = text_screen.cell[r - 1][c];
    for (int c = w.left; c <= w.right; ++c) blank_cell(text_screen.cell[w.top][c], kBlankAttr);
    ++text_screen.generation;
}

void kit_define_char(std::uint16_t code, const std::uint8_t pattern[32]) {
    if (pattern == nullptr) return;
    GlyphPattern g;
    // The caller's pattern must hold 32 bytes. A code defined again gets the new pattern in place
    // of the old.
    std::copy(pattern, pattern + 32, g.begin());
    text_screen.user_chars[code] = g;
    ++text_screen.generation;
}

void kit_text_reset() {
    // The count goes on from its old value instead of 0, so a front-end that remembers the last
    // number sees the reset as a change.
    std::uint64_t generation = text_screen.generation;
    text_screen.user_chars.clear();
    for (auto& row : text_screen.cell)
        for (auto& c : row) blank_cell(c, kBlankAttr);
    text_screen.cursor = TextCursor{};
    text_screen.scroll = ScrollWindow{};
    text_screen.fkey_line_shown = true;
    text_screen.generation = generation + 1;
    saved_text.reset();
}
