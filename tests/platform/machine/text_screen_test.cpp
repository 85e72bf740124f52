/*
 * Checks the text screen, a global grid of 80 by 25 cells, through the calls that write, clear,
 * roll, save and restore it. Results are read either cell by cell, as code, part and attribute, or
 * as the text of a snapshot row. The fixture resets the screen before each test, and the tests
 * then rely on untouched cells being spaces.
 */
#include "platform/machine/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/snapshot.h"

namespace {

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { kit_text_reset(); }
    static const TextCell& at(int col, int row) { return text_screen.cell[row][col]; }
};

TEST_F(TextScreenTest, FullWidthCharacterFillsTwoCellsWithTheAttribute) {
    // The literal is split before B because a hex escape takes every hex digit that follows, and B
    // is one.
    kit_put_text(10, 3, "A\x82\xa0" "B", 33);  // A あ B
    EXPECT_EQ(at(10, 3).code, 'A');
    EXPECT_EQ(at(11, 3).code, 0x82A0);
    EXPECT_EQ(at(11, 3).part, CellPart::Left);
    EXPECT_EQ(at(12, 3).code, 0x82A0);
    EXPECT_EQ(at(12, 3).part, CellPart::Right);
    EXPECT_EQ(at(13, 3).code, 'B');
    for (int c = 10; c <= 13; ++c) EXPECT_EQ(at(c, 3).attr, 33) << c;
    // The cell after the text keeps the attribute that the reset gave it, 0xE1.
    EXPECT_EQ(at(14, 3).attr, 0xE1);
}

TEST_F(TextScreenTest, TextPassingColumn79GoesOnAtTheNextRow) {
    kit_put_text(78, 4, "abcd", 1);
    EXPECT_EQ(at(78, 4).code, 'a');
    EXPECT_EQ(at(79, 4).code, 'b');
    EXPECT_EQ(at(0, 5).code, 'c');
    EXPECT_EQ(at(1, 5).code, 'd');
}

TEST_F(TextScreenTest, NothingIsWrittenOutsideTheScreen) {
    kit_put_text(79, 24, "\x82\xa0", 5);       // half a character fits: only its left half
    EXPECT_EQ(at(79, 24).part, CellPart::Left);
    // The other characters in this row are one-byte spaces, so offset 79 in the string is column
    // 79. The lone left half reads as a space.
    EXPECT_EQ(text_snapshot_row(24).substr(79), " ");
    // w, x and y take columns 77 to 79; z and the wide character would lie past the last row and
    // are dropped.
    kit_put_text(77, 24, "wxyz\x82\xa0", 5);  // stops at the last cell
    EXPECT_EQ(at(79, 24).code, 'y');
    // a, b and c fall on columns -3 to -1, so d is the first character to land, at column 0.
    kit_put_text(-3, 0, "abcde", 1);           // cells before the first are skipped
    EXPECT_EQ(at(0, 0).code, 'd');
    EXPECT_EQ(at(1, 0).code, 'e');
    kit_put_text(0, 25, "zzz", 1);
    kit_put_text(5, -1, "zzz", 1);
    EXPECT_EQ(text_snapshot_row(24).substr(77), "wxy");
    EXPECT_EQ(text_snapshot_row(0).substr(0, 3), "de ");
    kit_fill_attr(-5, -5, 100, 100, 37);
    EXPECT_EQ(at(79, 24).attr, 37);
}

TEST_F(TextScreenTest, LeadByteWithoutSecondByteIsOneCell) {
    // The length of 2 ends the text after the lead byte, so 0xA0 must not be read even though it
    // follows in memory.
    kit_put_text_n(0, 1, "x\x82\xa0", 2, 1);
    EXPECT_EQ(at(1, 1).code, 0x82);
    EXPECT_EQ(at(1, 1).part, CellPart::Single);
    EXPECT_EQ(at(2, 1).code, ' ');
    kit_put_text(0, 2, "\x82" "A", 1);  // 0x41 can be a second byte: one character
    EXPECT_EQ(at(0, 2).part, CellPart::Left);
    kit_put_text(0, 3, "\x82 ", 1);     // a space cannot: two cells
    EXPECT_EQ(at(0, 3).code, 0x82);
    EXPECT_EQ(at(1, 3).code, ' ');
}

TEST_F(TextScreenTest, SaveAndRestoreOnce) {
    kit_put_text(0, 0, "user", 1);
    kit_set_cursor(7, 9);
    kit_console_fkey_line(true);
    kit_text_save();
    kit_clear_text();
    kit_set_cursor(0, 0);
    kit_cursor_show(false);
    kit_console_fkey_line(false);
    kit_text_restore();
    EXPECT_EQ(text_snapshot_row(0).substr(0, 4), "user");
    EXPECT_EQ(text_screen.cursor.col, 7);
    EXPECT_EQ(text_screen.cursor.row, 9);
    // The cursor was shown when the copy was taken, and hiding it afterwards must not survive the
    // restore.
    EXPECT_TRUE(text_screen.cursor.shown);
    EXPECT_TRUE(text_screen.fkey_line_shown);
    kit_clear_text();
    kit_text_restore();  // the copy is gone
    EXPECT_EQ(text_snapshot_row(0).substr(0, 4), "    ");
}

TEST_F(TextScreenTest, RollMovesOnlyTheScrollWindow) {
    // Each row is filled with its own digit, so the first character of a row tells where it came
    // from.
    for (int r = 0; r < 6; ++r) kit_put_text(0, r, std::string(80, static_cast<char>('0' + r)).c_str(), 1);
    kit_set_scroll_window(0, 2, 79, 4);
    kit_roll_up();
    EXPECT_EQ(text_snapshot_row(1)[0], '1');
    EXPECT_EQ(text_snapshot_row(2)[0], '3');
    EXPECT_EQ(text_snapshot_row(3)[0], '4');
    EXPECT_EQ(text_snapshot_row(4), std::string(80, ' '));
    EXPECT_EQ(text_snapshot_row(5)[0], '5');
    // Rolling down does not bring back the row that rolling up pushed out: 3 and 4 move down one
    // row and the top of the window becomes blank.
    kit_roll_down();
    EXPECT_EQ(text_snapshot_row(2), std::string(80, ' '));
    EXPECT_EQ(text_snapshot_row(3)[0], '3');
    EXPECT_EQ(text_snapshot_row(4)[0], '4');
}

TEST_F(TextScreenTest, SnapshotRowsAreEightyCells) {
    const std::uint8_t strike[32] = {0, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF, 0xFE, 0xFC, 0xF8,
                                     0xF0, 0xE0, 0xC0, 0x80, 0, 1, 3, 7, 0x0F, 0x1F, 0x3F, 0x7F,
                                     0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 7, 3, 1};
    const std::uint8_t blank[32] = {};
    kit_define_char(0xEBA0, strike);
    kit_define_char(0xEB9F, strike);
    kit_define_char(0xEBA1, blank);
    // Three codes share one pattern yet read as three different characters below, so the pattern
    // alone does not decide the snapshot's text.
    kit_define_char(0xEBA2, strike);
    kit_put_text(0, 0, "\xeb\xa0\xeb\x9f|\xeb\xa1|\xeb\xa2|\x88\x9f|\xb1", 1);
    // The text fills 15 cells, five wide characters and five single ones, which leaves 65 spaces.
    EXPECT_EQ(text_snapshot_row(0), "Ｘ／|  |〓|亜|ｱ" + std::string(65, ' '));
    kit_put_text(0, 1, "\x82\xa0\x82\xa2", 1);  // あい, then the left half of い overwritten
    kit_put_text(2, 1, "x", 1);
    // The right half of い left behind in column 3 reads as a space, as does the empty column 4.
    EXPECT_EQ(text_snapshot_row(1).substr(0, 6), "あx  ");
    kit_put_text(0, 2, "hid", 0);  // not shown
    EXPECT_EQ(text_snapshot_row(2).substr(0, 3), "   ");
    std::string all = text_snapshot();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25);
}

}  // namespace
