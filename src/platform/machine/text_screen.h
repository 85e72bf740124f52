#pragma once
// The PC-9801 text screen: 80 x 25 cells of Shift-JIS characters and TextAttr
// values, user-defined 16 x 16 characters, the cursor, the text scroll window,
// and save and restore. Plain data that front-ends draw from.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

constexpr int kTextCols = 80;
constexpr int kTextRows = 25;

// Which part of a character a cell shows: a one-cell character, or the left
// or right half of a two-cell (full-width) character.
enum class CellPart : std::uint8_t { Single, Left, Right };

struct TextCell {
    std::uint16_t code = ' ';   // a byte 0x00..0xFF, or lead << 8 | trail for a full-width character
    std::uint8_t attr = 0;      // TextAttr: bit 0 shown, bit 2 reverse, bits 5..7 colour
    CellPart part = CellPart::Single;
};

struct TextCursor {
    int col = 0, row = 0;
    bool shown = false;
    bool thin = false;  // thin: the lowest 4 pixel lines of the cell; else the whole cell
};

// Cells, bounds included.
struct ScrollWindow {
    int left = 0, top = 0, right = kTextCols - 1, bottom = kTextRows - 1;
};

using GlyphPattern = std::array<std::uint8_t, 32>;  // bytes 0..15 left half rows, 16..31 right half rows

// The user-defined characters by code, kept in order of code. Empty costs
// nothing to make, so the text screen is built by the compiler, not at start.
class UserChars {
public:
    using Entry = std::pair<std::uint16_t, GlyphPattern>;
    using const_iterator = std::vector<Entry>::const_iterator;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator find(std::uint16_t code) const {
        const auto it = place_of(code);
        return it != entries_.end() && it->first == code ? it : entries_.end();
    }
    std::size_t count(std::uint16_t code) const { return find(code) != end() ? 1 : 0; }
    // The pattern of code, made blank where code has none yet.
    GlyphPattern& operator[](std::uint16_t code) {
        const auto at = place_of(code);
        if (at != entries_.end() && at->first == code) return entries_[static_cast<std::size_t>(at - entries_.begin())].second;
        return entries_.insert(at, Entry{code, GlyphPattern{}})->second;
    }
    void clear() { entries_.clear(); }
    bool operator==(const UserChars&) const = default;

private:
    const_iterator place_of(std::uint16_t code) const {
        return std::lower_bound(entries_.begin(), entries_.end(), code,
                                [](const Entry& e, std::uint16_t c) { return e.first < c; });
    }
    std::vector<Entry> entries_;
};

struct TextScreen {
    TextCell cell[kTextRows][kTextCols];
    TextCursor cursor;
    ScrollWindow scroll;
    bool fkey_line_shown = true;   // the console's own function-key line
    UserChars user_chars;          // user-defined characters by code
    std::uint64_t generation = 0;  // raised by every change, for front-ends
};

extern TextScreen text_screen;

// Writes Shift-JIS text from (col, row) on, cell after cell, rows following
// each other; every written cell takes attr. Stops at the terminator, after
// n bytes, or at the last cell of the screen. A lead byte without a second
// byte writes a one-cell character.
void kit_put_text(int col, int row, const char* sjis, std::uint8_t attr);
void kit_put_text_n(int col, int row, const char* sjis, std::size_t n, std::uint8_t attr);
// Every cell of the block (bounds included) takes attr; characters stay.
void kit_fill_attr(int left, int top, int right, int bottom, std::uint8_t attr);

void kit_set_cursor(int col, int row);
void kit_cursor_show(bool shown);
void kit_cursor_thin(bool thin);

// The console control sequences the program uses.
void kit_console_25_lines();
void kit_console_fkey_line(bool shown);
void kit_clear_text();

// Saves every cell, the cursor and the function-key line; restore brings them
// back once and forgets the copy (a second restore does nothing).
void kit_text_save();
void kit_text_restore();

// The text scroll window and its roll by one row with blank fill.
void kit_set_scroll_window(int left, int top, int right, int bottom);
void kit_roll_up();    // rows move up, the bottom row comes free
void kit_roll_down();  // rows move down, the top row comes free

void kit_define_char(std::uint16_t code, const std::uint8_t pattern[32]);

// Back to the state of a machine just started (tests).
void kit_text_reset();
