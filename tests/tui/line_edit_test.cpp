/*
 * Types key scripts into the fixed-width field and the scrolling field and checks the caller's
 * text, the screen and the last key. The caller's text changes when the edit ends with RETURN or,
 * in the fixed field, with a cursor key such as UP; ESC leaves it alone. Positions and widths
 * count bytes, and a full-width character takes two, so many cases watch that no half of one is
 * left over. A script that runs out ends the program with status 3, which freezes the screen in
 * the middle of an edit.
 */
#include "tui/line_edit.h"

#include <cstring>

#include "screen_fixture.h"
#include "tui/keys.h"

namespace {

using LineEditTest = ScreenFixture;

// Shift-JIS bytes of the characters used below.
#define A_ "\x82\xa0"   // あ
#define I_ "\x82\xa2"   // い
#define KA "\x83\x41"   // ア (second byte below 0x81)
#define AA "\x88\x9f"   // 亜 (second byte with a lead value)

// The text is the same length before and after: an insertion pushes bytes off the end, and a
// removal fills it with spaces.
struct EditCase {
    const char* name;
    const char* text;    // the field (its length is the width)
    const char* script;
    const char* result;  // the caller's text afterwards
    KeyCode last;
};

// The cursor moves by whole characters and stops at the last cell. In aあd it stands at bytes 0, 1
// and 3 and then stays at 3; two LEFTs bring it back to 0. Inserting x before abcあ pushes the
// second byte of あ out of the 5, and the lead byte left alone becomes a space. Characters in the
// scripts reach the field as Shift-JIS.
TEST_F(LineEditTest, InsertAndOverwrite) {
    const EditCase cases[] = {
        {"insert x", "AB  ", "x{RET}", "xAB ", 13},
        {"overwrite x", "AB  ", "{INS}x{RET}", "xB  ", 13},
        {"full-width at 1 of 2 bytes: dropped", "AB", "{RIGHT}あ{RET}", "AB", 13},
        {"full-width at 0 of 2 bytes: pushes both out", "AB", "あ{RET}", A_, 13},
        {"x over a character with a low second byte", KA "cd", "{INS}x{RET}", "xcd ", 13},
        {"full-width over it: nothing left over", KA "cd", "{INS}い{RET}", I_ "cd", 13},
        {"full-width over a letter replaces one byte", "abcd", "{INS}い{RET}", I_ "bc", 13},
        {"RIGHT over full-width moves two bytes", A_ "cd", "{RIGHT}x{RET}", A_ "xc", 13},
        {"BS after full-width removes both bytes", A_ "cd", "{RIGHT}{BS}{RET}", "cd  ", 13},
        {"DEL removes a full-width character", "a" A_ "d", "{RIGHT}{DEL}{RET}", "ad  ", 13},
        {"LEFT back over full-width", "a" A_ "d", "{RIGHT}{RIGHT}{RIGHT}{LEFT}{LEFT}x{RET}", "xa" A_, 13},
        {"lead byte pushed to the end becomes a space", "abc" A_, "x{RET}", "xabc ", 13},
        {"second byte with a lead value stays", "ab" AA "c", "{RIGHT}{RIGHT}{RIGHT}{RIGHT}{DEL}x{RET}", "ab" AA "x", 13},
        {"insert pushes a whole character to the end", "a" AA "cd", "{RIGHT}{RIGHT}x{RET}", "a" AA "xc", 13},
        {"LEFT after a second byte that looks like a lead", AA "ab", "{RIGHT}{RIGHT}{LEFT}x{RET}", AA "xa", 13},
        {"insert at the last cell", "abc", "{RIGHT}{RIGHT}{RIGHT}x{RET}", "abx", 13},
        {"cursor stays at the end", "ab", "{RIGHT}{RIGHT}{RIGHT}xy{RET}", "ay", 13},
        {"ESC leaves the text", "abcd", "xyz{ESC}", "abcd", 27},
        {"RETURN without change keeps trailing spaces", "ab  ", "{RET}", "ab  ", 13},
        {"ends on UP", "ab", "x{UP}", "xa", 5},
        {"ends on DOWN", "ab", "{DOWN}", "ab", 24},
        {"ends on SHIFT+LEFT", "ab", "{S-LEFT}", "ab", 1},
        {"ends on SHIFT+RIGHT", "ab", "{S-RIGHT}", "ab", 6},
        {"navigation keys ignored", "ab", "{TAB}{ROLLUP}{ROLLDOWN}{HOME}{HELP}{RET}", "ab", 13},
        {"codes 0 and above 256 put nothing", "ab  ", "{BYTE:00}{F1}{S-F2}{C-UP}{G-LEFT}{S-C-UP}{S-INS}{RET}", "ab  ", 13},
        {"control bytes put nothing", "ab  ", "{BYTE:1A}{S-DEL}{S-ROLLUP}{BYTE:0A}{RET}", "ab  ", 13},
        {"half-width katakana", "ab", "ｱ{RET}", "\xb1" "a", 13},
        {"INS twice inserts again", "ab", "{INS}{INS}x{RET}", "xa", 13},
    };
    for (const EditCase& c : cases) {
        reset_machine();
        start_screen(c.script);
        char buf[600];
        std::snprintf(buf, sizeof buf, "%s", c.text);
        int status = run_catching_exit([&] { edit_field(10, 5, buf); });
        EXPECT_EQ(status, kNoExit) << c.name;
        EXPECT_EQ(std::string(buf), std::string(c.result)) << c.name;
        EXPECT_EQ(last_key(), c.last) << c.name;
        EXPECT_EQ(row(5).substr(10, std::strlen(c.text)).size(), std::strlen(c.text)) << c.name;
    }
}

TEST_F(LineEditTest, FieldShowsInEditColourAndCursor) {
    start_screen("x{INS}");
    char buf[] = "abcd";
    int status = run_catching_exit([&] { edit_field(10, 5, buf); });
    EXPECT_EQ(status, 3);  // the script ran out while the field waited
    EXPECT_EQ(row(5).substr(10, 4), "xabc");
    EXPECT_EQ(attr(10, 5), 33);
    EXPECT_EQ(text_screen.cursor.col, 11);
    EXPECT_TRUE(text_screen.cursor.shown);
    EXPECT_FALSE(text_screen.cursor.thin);  // overwriting: block
}

// The typed zz is thrown away and the field is drawn again from the caller's buffer, in colour 1
// instead of the editing colour 33.
TEST_F(LineEditTest, EscShowsTheCallersTextInFgAndRestoresTheCursor) {
    start_screen("zz{ESC}");
    char buf[] = "abcd";
    edit_field(10, 5, buf);
    EXPECT_EQ(row(5).substr(10, 4), "abcd");
    EXPECT_EQ(attr(10, 5), 1);
    EXPECT_FALSE(text_screen.cursor.shown);
}

// Byte 82 opens a two-byte character and 20 cannot be its second byte, so a fatal message asks. In
// the CONT rows the first RETURN answers it and the second ends the field. The two bytes then go
// in as they came and push cd out; F1 has no byte, so nothing goes in.
TEST_F(LineEditTest, IllegalKanji) {
    struct Case {
        const char* script;
        int status;
        const char* result;
    } cases[] = {
        {"{BYTE:82}{BYTE:20}{RET}", 1, "abcd"},                  // QUIT
        {"{BYTE:82}{BYTE:20}{RIGHT}{RET}{RET}", kNoExit, "\x82 ab"},  // CONT: as the bytes came
        {"{BYTE:82}{F1}{RIGHT}{RET}{RET}", kNoExit, "abcd"},      // CONT: no byte to put
    };
    for (const Case& c : cases) {
        reset_machine();
        start_screen(c.script);
        char buf[] = "abcd";
        int status = run_catching_exit([&] { edit_field(0, 5, buf); });
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(std::string(buf), c.result) << c.script;
        // The first two waits take the two keys and the third is the dialog's.
        ASSERT_GE(message_rows().size(), 3u);
        EXPECT_EQ(message_rows()[2].substr(0, 13), "illagal kanji") << c.script;
    }
}

TEST_F(LineEditTest, ScrollFieldFollowsTheCursor) {
    std::string script;
    for (int i = 0; i < 20; ++i) script += "{RIGHT}";
    start_screen(script);
    char buf[80] = "C:\\abcdefghijklmnopqrstuvwxyz";
    int status = run_catching_exit([&] { edit_scroll_field(5, 7, 17, 80, buf); });
    EXPECT_EQ(status, 3);
    // the cursor at byte 20 stands in the last cell of the window: the window starts at byte 4
    EXPECT_EQ(row(7).substr(5, 17), "bcdefghijklmnopqr");
    EXPECT_EQ(text_screen.cursor.col, 5 + 16);
    EXPECT_STREQ(buf, "C:\\abcdefghijklmnopqrstuvwxyz");
}

// あ takes bytes 4 and 5, and RIGHT steps over both: five RIGHTs put the cursor at byte 6 and eight
// at 9. With 5 cells and the cursor in the last one, the window starts at 6 - 4 = 2 and at 9 - 4 =
// 5. A half cut off at either edge shows as a space.
TEST_F(LineEditTest, ScrollFieldShowsNoHalfCharacter) {
    struct Case {
        int rights;
        const char* shown;  // the 5 cells of the window
    } cases[] = {
        {4, "abcd "},  // あ cut by the right edge
        {5, "cdあe"},  // the window moved two bytes with the cursor
        {8, " efgh"},  // the window starts at あ's second byte
    };
    for (const Case& c : cases) {
        reset_machine();
        std::string script;
        for (int i = 0; i < c.rights; ++i) script += "{RIGHT}";
        start_screen(script);
        char buf[80] = "abcd" A_ "efgh" I_ "xyz";
        run_catching_exit([&] { edit_scroll_field(0, 7, 5, 80, buf); });
        // The row is UTF-8, where あ takes three bytes, so lengths are those of the expected string
        // and not the 5 cells.
        EXPECT_EQ(row(7).substr(0, std::strlen(c.shown)), c.shown) << c.rights;
        EXPECT_EQ(row(7)[std::strlen(c.shown)], ' ') << c.rights;  // nothing written past the window
    }
}

// The cursor keys that end edit_field do nothing here: after UP, DOWN and the shifted arrows, Y
// still goes in.
TEST_F(LineEditTest, ScrollFieldEndings) {
    struct Case {
        const char* script;
        const char* result;
        const char* shown;  // the 17 cells afterwards
    } cases[] = {
        {"{RET}", "C:\\DATA", "C:\\DATA          "},
        {"X{RET}", "XC:\\DATA", "XC:\\DATA         "},
        {"X{ESC}", "C:\\DATA", "XC:\\DATA         "},
        {"{UP}{DOWN}{S-LEFT}{S-RIGHT}Y{RET}", "YC:\\DATA", "YC:\\DATA         "},
    };
    for (const Case& c : cases) {
        reset_machine();
        start_screen(c.script);
        char buf[80] = "C:\\DATA";
        edit_scroll_field(0, 7, 17, 80, buf);
        EXPECT_STREQ(buf, c.result) << c.script;
        EXPECT_EQ(row(7).substr(0, 17), c.shown) << c.script;
        // After ESC the typed text stays on the screen, unlike in edit_field, and only the colour
        // goes back to 1; after RETURN the field keeps the editing colour.
        EXPECT_EQ(attr(0, 7), std::strstr(c.script, "ESC") ? 1 : 33) << c.script;
    }
}

// With size 10 at most 8 bytes are stored: xyzabcdefghij is cut to xyzabcde.
TEST_F(LineEditTest, ScrollFieldStoresAtMostSizeMinus2Bytes) {
    start_screen("xyz{RET}");
    char buf[12] = "abcdefghij";
    edit_scroll_field(0, 7, 5, 10, buf);
    EXPECT_STREQ(buf, "xyzabcde");
}

// 255 characters of two bytes and z make 511 bytes. 300 RIGHTs are more than the 255 steps needed,
// so the cursor waits on z at byte 510.
TEST_F(LineEditTest, LongFieldOfFullWidthCharacters) {
    std::string script;
    for (int i = 0; i < 300; ++i) script += "{RIGHT}";
    start_screen(script + "x{RET}");
    std::string text;
    for (int i = 0; i < 255; ++i) text += A_;
    text += "z";  // 511 bytes
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    edit_field(0, 1, buf.data());
    std::string result(buf.data());
    EXPECT_EQ(result.size(), 511u);
    EXPECT_EQ(result.substr(508), A_ "x");  // x went in before z, which fell off
}

// While either field is edited the program says a text field is being edited
// (a front-end's input method may compose then); however the edit ends,
// RETURN, ESC or the program's end within it, it says so no more.
TEST_F(LineEditTest, SaysATextFieldIsEditedOnlyWhileItIs) {
    struct Case {
        const char* script;
        bool scroll;
        int status;
    };
    const Case cases[] = {
        {"ab{RET}", false, kNoExit}, {"ab{ESC}", false, kNoExit}, {"ab", false, 3},
        {"ab{RET}", true, kNoExit},  {"ab{ESC}", true, kNoExit},  {"ab", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.scroll ? " (scrolling field)" : ""));
        reset_machine();
        keys(c.script);
        EXPECT_FALSE(console_text_field());
        char text[16] = "      ";
        // Status 3 comes as an exception thrown from within the edit, so the field's mark must
        // also be cleared when the edit does not return normally.
        const int status = run_catching_exit([&] {
            if (c.scroll) edit_scroll_field(0, 5, 6, 8, text);
            else edit_field(0, 5, text);
        });
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(console_text_field()) << "after the edit";
        const std::vector<bool> waits = text_field_at_waits();
        // Without a recorded wait the loop below would pass without checking anything.
        ASSERT_FALSE(waits.empty());
        for (const bool editing : waits) EXPECT_TRUE(editing);
    }
}

}  // namespace
