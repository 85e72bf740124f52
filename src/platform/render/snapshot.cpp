/*
 * Turns the machine's text screen into UTF-8 text without changing it. text_snapshot joins the
 * rows made by text_snapshot_row, which walks the cells from left to right and asks
 * cell_is_whole_wide_left whether two of them read as one character. Wide codes go through
 * append_wide, where user-defined patterns come before the Shift-JIS table, and single cells
 * through append_single.
 */
#include "platform/render/snapshot.h"

#include <algorithm>

#include "platform/dos/sjis.h"

namespace {

constexpr std::uint16_t kStrikeCode = 0xEBA0;
constexpr std::uint16_t kSpareCode = 0xEB9F;

bool shown(const TextCell& c) { return (c.attr & 1) != 0; }

void append_wide(std::string& out, std::uint16_t code) {
    // Tested before the two marks below, so a mark whose pattern is blank also comes out as two
    // spaces.
    if (user_char_is_blank(code)) {
        out += "  ";
        return;
    }
    if (code == kStrikeCode) {
        out += "Ｘ";
        return;
    }
    if (code == kSpareCode) {
        out += "／";
        return;
    }
    if (text_screen.user_chars.count(code) != 0) {
        out += "〓";
        return;
    }
    char32_t u = sjis_code_to_unicode(code);
    if (u == 0) {
        out += "〓";
        return;
    }
    utf8_append(out, u);
}

// A code above 0xFF or without a character gives 0, which falls into the control range and becomes
// a space.
void append_single(std::string& out, std::uint16_t code) {
    char32_t u = code <= 0xFF ? sjis_code_to_unicode(code) : 0;
    if (u < 0x20 || u == 0x7F) u = ' ';
    utf8_append(out, u);
}

}  // namespace

bool user_char_is_blank(std::uint16_t code) {
    auto it = text_screen.user_chars.find(code);
    if (it == text_screen.user_chars.end()) return false;
    return std::all_of(it->second.begin(), it->second.end(), [](std::uint8_t b) { return b == 0; });
}

bool cell_is_whole_wide_left(const TextScreen& screen, int col, int row) {
    if (col < 0 || col + 1 >= kTextCols || row < 0 || row >= kTextRows) return false;
    const TextCell& l = screen.cell[row][col];
    const TextCell& r = screen.cell[row][col + 1];
    // The codes must agree too, or halves left over from two different characters would pair up.
    return l.part == CellPart::Left && r.part == CellPart::Right && l.code == r.code;
}

bool cell_is_whole_wide_left(int col, int row) { return cell_is_whole_wide_left(text_screen, col, row); }

std::string text_snapshot_row(int row) {
    std::string out;
    if (row < 0 || row >= kTextRows) return out;
    out.reserve(kTextCols * 3);
    for (int col = 0; col < kTextCols; ++col) {
        const TextCell& c = text_screen.cell[row][col];
        if (cell_is_whole_wide_left(col, row)) {
            const TextCell& r = text_screen.cell[row][col + 1];
            if (shown(c) && shown(r)) append_wide(out, c.code);
            else out += "  ";
            // Skips the right half, which would otherwise add a space and make the row 81 columns
            // wide.
            ++col;
        } else if (c.part != CellPart::Single || !shown(c)) {
            out += ' ';
        } else {
            append_single(out, c.code);
        }
    }
    return out;
}

std::string text_snapshot() {
    std::string out;
    out.reserve(kTextRows * (kTextCols * 3 + 1));
    for (int row = 0; row < kTextRows; ++row) {
        out += text_snapshot_row(row);
        out += '\n';
    }
    return out;
}
