#pragma once
// What the window shows, kept to find what a present has to redraw: the text
// rows whose cells, plane pixels or lit cursor changed since.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"

struct ShownScreen {
    bool valid = false;  // false: nothing shown yet, every row is to be drawn
    TextCell cell[kTextRows][kTextCols];
    UserChars user_chars;
    std::vector<std::uint8_t> plane = std::vector<std::uint8_t>(static_cast<std::size_t>(kGraphWidth) * kGraphHeight);
    std::uint8_t palette[16][3] = {};
    bool plane_shown = false;
    std::uint64_t text_gen = 0, plane_gen = 0;  // the generations shown
    TextCursor cursor;
    bool cursor_lit = false;  // the cursor drawn (shown, in its lit phase)
};

bool same_cursor_place(const TextCursor& a, const TextCursor& b);

// Sets dirty[r] for each text row r that the machine's text screen and plane,
// with the cursor lit or not, show differently from `shown`. Unchanged
// generations cost nothing; a changed palette, plane visibility or set of
// user-defined characters marks every row.
void mark_changed_rows(const ShownScreen& shown, bool cursor_lit, bool dirty[kTextRows]);

// Notes the machine's state as the one shown.
void note_shown(ShownScreen& shown, bool cursor_lit);
