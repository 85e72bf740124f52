/*
 * Finds which text rows differ between the machine's current screen and the copy kept from the
 * last present, then refreshes that copy. Three passes over text, plane and cursor add to one set
 * of row flags, and none clears a flag, so the caller must start with all of them false. The copy
 * has to be refreshed only after the comparison, or the differences are lost.
 */
#include "platform/window/window_changes.h"

#include <algorithm>
#include <cstring>

#include "platform/render/frame.h"

namespace {

void mark_text_rows(const ShownScreen& shown, bool dirty[kTextRows]) {
    if (text_screen.generation == shown.text_gen) return;
    // A redefined character can alter rows whose cells still hold the same codes, so comparing
    // cells would miss it.
    if (text_screen.user_chars != shown.user_chars) {
        std::fill(dirty, dirty + kTextRows, true);
        return;
    }
    for (int r = 0; r < kTextRows; ++r)
        for (int c = 0; c < kTextCols && !dirty[r]; ++c) {
            const TextCell &a = text_screen.cell[r][c], &b = shown.cell[r][c];
            dirty[r] = a.code != b.code || a.attr != b.attr || a.part != b.part;
        }
}

void mark_plane_rows(const ShownScreen& shown, bool dirty[kTextRows]) {
    if (graphics.generation == shown.plane_gen && graphics.shown == shown.plane_shown) return;
    if (graphics.shown != shown.plane_shown ||
        std::memcmp(graphics.palette, shown.palette, sizeof graphics.palette) != 0) {
        std::fill(dirty, dirty + kTextRows, true);
        return;
    }
    // One text row's strip of the plane in bytes, one byte per pixel; row 2 starts at 2 * kBand in
    // the copy.
    constexpr std::size_t kBand = static_cast<std::size_t>(kGraphWidth) * kFrameCellH;
    for (int r = 0; r < kTextRows; ++r)
        if (!dirty[r] && std::memcmp(&graphics.pixel[r * kFrameCellH][0], shown.plane.data() + r * kBand, kBand) != 0)
            dirty[r] = true;
}

void mark_cursor_rows(const ShownScreen& shown, bool lit, bool dirty[kTextRows]) {
    const TextCursor& now = text_screen.cursor;
    const TextCursor& was = shown.cursor;
    // An unlit cursor may move without a redraw. A lit one going from row 3 to row 5 marks both,
    // to erase and to draw; blinking off at row 5 marks only 5.
    if (lit == shown.cursor_lit && (!lit || same_cursor_place(now, was))) return;
    if (shown.cursor_lit && was.row >= 0 && was.row < kTextRows) dirty[was.row] = true;
    if (lit && now.row >= 0 && now.row < kTextRows) dirty[now.row] = true;
}

}  // namespace

bool same_cursor_place(const TextCursor& a, const TextCursor& b) {
    return a.col == b.col && a.row == b.row && a.shown == b.shown && a.thin == b.thin;
}

void mark_changed_rows(const ShownScreen& shown, bool cursor_lit, bool dirty[kTextRows]) {
    if (!shown.valid) {
        std::fill(dirty, dirty + kTextRows, true);
        return;
    }
    // Text goes first: the plane pass skips the memcmp for rows already marked.
    mark_text_rows(shown, dirty);
    mark_plane_rows(shown, dirty);
    mark_cursor_rows(shown, cursor_lit, dirty);
}

// Every change of the text or the plane moves its generation on: what is
// unchanged since the last present is not copied again (a cursor blink, a
// key echo on the text leave the plane's 256 KB alone).
void note_shown(ShownScreen& s, bool cursor_lit) {
    if (!s.valid || s.text_gen != text_screen.generation) {
        std::memcpy(s.cell, text_screen.cell, sizeof s.cell);
        if (s.user_chars != text_screen.user_chars) s.user_chars = text_screen.user_chars;
    }
    if (!s.valid || s.plane_gen != graphics.generation) {
        std::memcpy(s.plane.data(), graphics.pixel, s.plane.size());
        std::memcpy(s.palette, graphics.palette, sizeof s.palette);
    }
    s.plane_shown = graphics.shown;
    // The generations are stored after the copies above, whose conditions compare against the old
    // values.
    s.text_gen = text_screen.generation;
    s.plane_gen = graphics.generation;
    s.cursor = text_screen.cursor;
    s.cursor_lit = cursor_lit;
    s.valid = true;
}
