/*
 * Checks the screen functions against the virtual machine's text cells, pixels and cursor.
 * Starting the screen saves the user's, sets the colours and draws the title bar and areas;
 * screen_end or the exit hook puts the saved screen back, whichever comes first, and a second
 * restore changes nothing. The fixture's start_screen does the whole start and then installs the
 * key script, so a test that needs something in place beforehand sets it before that call.
 */
#include "tui/screen.h"

#include "state/settings.h"
#include "screen_fixture.h"
#include "tui/draw.h"
#include "tui/dialogs.h"
#include "tui/fkeys.h"

namespace {

using ScreenTest = ScreenFixture;

// The title begins at 39 minus half its length, rounded down: 3 characters give 38, 16 give 31 and
// 1 gives 39.
TEST_F(ScreenTest, FrameAndTitle) {
    struct Case {
        const char* title;
        int col;
    } cases[] = {{"abc", 38}, {"0123456789abcdef", 31}, {"x", 39}};
    for (const Case& c : cases) {
        reset_machine();
        start_screen("", c.title);
        EXPECT_EQ(row(0).find(c.title), static_cast<std::size_t>(c.col)) << c.title;
        EXPECT_EQ(attr(c.col, 0), 225);
    }
    EXPECT_EQ(pixel(0, 0), 9);
    EXPECT_EQ(pixel(639, 15), 9);
    EXPECT_EQ(pixel(0, 16), 15);
    EXPECT_EQ(pixel(639, 367), 15);
    EXPECT_EQ(pixel(0, 368), 7);
    EXPECT_EQ(pixel(639, 382), 7);
    EXPECT_EQ(pixel(1, 385), 0);  // label boxes without labels are black
    EXPECT_EQ(pixel(0, 384), 3);
}

TEST_F(ScreenTest, EmptyTitleLeavesOnlyTheBar) {
    start_screen("", "");
    EXPECT_EQ(row(0), std::string(80, ' '));
    EXPECT_EQ(pixel(320, 8), 9);
}

TEST_F(ScreenTest, LongTitleStaysOnTheScreen) {
    std::string title(100, 'T');
    start_screen("", title.c_str());
    EXPECT_EQ(row(0), std::string(80, 'T'));
    EXPECT_EQ(row(1), std::string(80, ' '));
}

TEST_F(ScreenTest, MessageLine) {
    start_screen();
    show_message("%s", "0123456789abcdefghij");
    show_message("%s", "0123456789");
    EXPECT_EQ(row(23), "0123456789" + std::string(70, ' '));
    for (int c = 0; c < 80; ++c) EXPECT_EQ(attr(c, 23), 1) << c;
    show_message("%s", "");
    EXPECT_EQ(row(23), std::string(80, ' '));
    std::string huge(2000, 'm');
    show_message("%s", huge.c_str());  // cut at 511 bytes, the rest of the screen is the limit
    EXPECT_EQ(row(23), std::string(80, 'm'));
    EXPECT_EQ(row(24), std::string(80, 'm'));
}

TEST_F(ScreenTest, NoMessageWithoutScreen) {
    show_message("hello");
    EXPECT_EQ(row(23), std::string(80, ' '));
}

TEST_F(ScreenTest, ClearArea) {
    start_screen();
    for (int r = 20; r < 25; ++r) print_at(0, r, 33, "%s", std::string(80, 'x').c_str());
    // Right and bottom are exclusive, so 23 to 24 is row 23 alone.
    clear_area(0, 23, 80, 24);
    EXPECT_EQ(row(22), std::string(80, 'x'));
    EXPECT_EQ(row(23), std::string(80, ' '));
    EXPECT_EQ(row(24), std::string(80, 'x'));
    EXPECT_EQ(attr(5, 23), 1);
    clear_area(5, 20, 5, 22);   // right equal to left: nothing
    clear_area(5, 21, 10, 21);  // bottom equal to top: nothing
    EXPECT_EQ(row(20), std::string(80, 'x'));
    EXPECT_EQ(row(21), std::string(80, 'x'));
    clear_area(78, 20, 200, 21);  // held to the screen
    EXPECT_EQ(row(20), std::string(78, 'x') + "  ");
    EXPECT_EQ(row(21), std::string(80, 'x'));
}

TEST_F(ScreenTest, HighlightArea) {
    start_screen();
    print_at(0, 2, 1, "abcd");
    print_at(0, 3, 1, "efgh");
    // Here the area is given by its sizes: a height of 2 from row 2 covers rows 2 and 3.
    // clear_area takes the right and bottom edges instead.
    highlight_area(0, 2, 3, 2, 1);
    for (int r = 2; r <= 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(attr(c, r), 37) << c << "," << r;
        EXPECT_EQ(attr(3, r), 1);
    }
    EXPECT_EQ(attr(0, 4), 0xE1);
    // Switching off paints in clr_fg as it stands at the call, and leaves the characters alone.
    settings.clr_fg = 97;
    highlight_area(0, 2, 3, 2, 0);
    EXPECT_EQ(attr(2, 3), 97);
    EXPECT_EQ(row(2).substr(0, 4), "abcd");
    EXPECT_EQ(row(3).substr(0, 4), "efgh");
}

TEST_F(ScreenTest, PrintAtFormatsAndCutsAt511Bytes) {
    start_screen();
    print_at(3, 5, 65, "%d-%s", 42, "x");
    EXPECT_EQ(row(5).substr(0, 8), "   42-x ");
    EXPECT_EQ(attr(3, 5), 65);
    std::string huge(5000, 'q');
    print_at(0, 1, 1, "%s", huge.c_str());
    int q = 0;
    for (const std::string& line : {row(1), row(2), row(3), row(4), row(5), row(6), row(7)})
        q += static_cast<int>(std::count(line.begin(), line.end(), 'q'));
    // Unlike a title, the text runs on over the rows: 6 rows of 80 make 480, and the seventh holds
    // the other 31.
    EXPECT_EQ(q, 511);
}

// cursor_mode saves the cursor before it changes it, in a single copy. The call with 1 saves the
// shown block cursor over the hidden one, so the restore after it leaves the cursor shown.
TEST_F(ScreenTest, CursorModeAndRestore) {
    start_screen();
    EXPECT_FALSE(text_screen.cursor.shown);
    cursor_mode(2);
    EXPECT_TRUE(text_screen.cursor.shown);
    EXPECT_TRUE(text_screen.cursor.thin);
    cursor_restore();
    EXPECT_FALSE(text_screen.cursor.shown);
    cursor_mode(3);
    EXPECT_FALSE(text_screen.cursor.thin);
    cursor_mode(1);  // shape unchanged, the saved copy replaced
    EXPECT_FALSE(text_screen.cursor.thin);
    EXPECT_TRUE(text_screen.cursor.shown);
    cursor_restore();
    EXPECT_TRUE(text_screen.cursor.shown);
    EXPECT_FALSE(text_screen.cursor.thin);
    cursor_mode(0);
    EXPECT_FALSE(text_screen.cursor.shown);
    cursor_restore();
    EXPECT_TRUE(text_screen.cursor.shown);
}

TEST_F(ScreenTest, EndRestoresTheUsersScreenAndRunsAgainHarmlessly) {
    // The user's text, cursor and function key line must be in place before start_screen, which
    // saves them.
    kit_put_text(0, 5, "user's shell", 0xE1);
    kit_set_cursor(3, 6);
    kit_cursor_show(true);
    kit_console_fkey_line(true);
    start_screen();
    EXPECT_TRUE(screen_is_up());
    EXPECT_TRUE(kit_keys_programmed());
    EXPECT_FALSE(text_screen.fkey_line_shown);
    EXPECT_TRUE(graphics.shown);
    show_message("working");
    screen_end();
    EXPECT_FALSE(screen_is_up());
    EXPECT_FALSE(kit_keys_programmed());
    EXPECT_FALSE(graphics.shown);
    EXPECT_EQ(row(5).substr(0, 12), "user's shell");
    EXPECT_EQ(row(23), std::string(80, ' '));
    EXPECT_EQ(text_screen.cursor.col, 3);
    EXPECT_EQ(text_screen.cursor.row, 6);
    EXPECT_TRUE(text_screen.cursor.shown);
    EXPECT_TRUE(text_screen.fkey_line_shown);
    std::string before = text_snapshot();
    kit_run_exit_hooks();  // the hook that screen_start registered: finds nothing saved
    EXPECT_EQ(text_snapshot(), before);
    EXPECT_FALSE(graphics.shown);
}

// RETURN picks QUIT, and the exception passes out of the body with no call of screen_end. The
// hooks run after it, so only they can bring the prompt back.
TEST_F(ScreenTest, ExitHookRestoresTheScreenAtAFatalEnd) {
    kit_put_text(0, 0, "prompt>", 0xE1);
    int status = run_catching_exit(
        [&] {
            start_screen("{RET}");
            fatal_message("boom");
        },
        true);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(row(0).substr(0, 7), "prompt>");
    EXPECT_FALSE(graphics.shown);
}

// The values set here differ from the defaults, which shows that starting the screen overwrites
// them. Colours of one's own must be set after the start, as HighlightArea does.
TEST_F(ScreenTest, StartSetsTheColourDefaults) {
    settings.clr_fg = 97;
    settings.clr_bg = 3;
    settings.clr_highlight = 5;
    settings.clr_title = 1;
    settings.clr_function = 2;
    start_screen();
    EXPECT_EQ(settings.clr_fg, 1);
    EXPECT_EQ(settings.clr_bg, 15);
    EXPECT_EQ(settings.clr_highlight, 37);
    EXPECT_EQ(settings.clr_title, 9);
    EXPECT_EQ(settings.clr_function, 6);
}

}  // namespace
