/*
 * Drives the prompts, notices and fatal messages by key script and checks the value given back,
 * the last key and what the screen shows. Notices and button dialogs clear the message line when
 * they return, so their text is looked up in the rows recorded at each wait for a key. A script
 * that runs out and a fatal message end the program by an exception, which run_catching_exit turns
 * into a status.
 */
#include "tui/dialogs.h"

#include "state/settings.h"
#include "screen_fixture.h"
#include "tui/keys.h"
#include "text/field_text.h"

namespace {

using DialogsTest = ScreenFixture;

// 13 is outside 1 to 12, so the prompt shows the range notice, spends the x on it and takes up the
// edit again until 7 is accepted.
TEST_F(DialogsTest, MonthPromptRefusesOutOfRange) {
    start_screen("{BS}{BS}13{RET}x{BS}{BS}7 {RET}");
    std::int16_t month = 5;
    // the field holds "5 "; BS at 0 does nothing, so "13" goes in before it
    std::int16_t got = ask_short(10, 4, 2, month, 1, 12);
    EXPECT_EQ(got, 7);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(last_key(), kKeyReturn);
    EXPECT_EQ(row(4).substr(10, 2), " 7");
    EXPECT_EQ(attr(10, 4), 1);
    // the range message, with O K, while the notice waited
    bool seen = false;
    for (const std::string& r : message_rows())
        if (r.rfind("範囲外です。13:(1, 12)  O K", 0) == 0) seen = true;
    EXPECT_TRUE(seen);
    EXPECT_EQ(row(23), std::string(80, ' '));
}

// The field is 4 cells wide and takes -100 to 100. With 42 shown, INS as the first key switches to
// overwriting, so 5 replaces the 4 and gives 52; with 2 shown, the minus sign goes in front and 5
// after it, giving -52.
TEST_F(DialogsTest, NumberPromptCases) {
    struct Case {
        const char* script;
        std::int32_t start;
        std::int32_t result;
        const char* shown;  // the field afterwards
        KeyCode last;
    } cases[] = {
        {"99{ESC}", 7, 7, "   7", kKeyEsc},                    // ESC first: the old value
        {"999{RET}x{ESC}", 7, 999, " 999", kKeyEsc},            // ESC after a refused entry: the refused number
        {"{DEL}1 2{RET}", 0, 1, "  12", kKeyReturn},            // "1 2 " reads 1, shown right-aligned
        {"{DEL}{DEL}{RET}", 42, 0, "    ", kKeyReturn},         // no digits: 0
        {"{DEL}-5{RET}", 3, -5, "   5", kKeyReturn},            // a sign is read, not shown
        {"{DOWN}", 12, 12, "  12", kKeyDown},                   // moving keys end it too
        {"{DEL}9999{RET}{SPC}{DEL}{DEL}{DEL}{DEL}99{RET}", 1, 99, "  99", kKeyReturn},
        // A digit as the first key replaces the number shown, at every edit;
        // any other first key edits it.
        {"5{RET}", 42, 5, "   5", kKeyReturn},
        {"200{RET}x7{RET}", 0, 7, "   7", kKeyReturn},         // x dismisses the range notice
        {"{RIGHT}5{RET}", 4, 45, "  45", kKeyReturn},
        {"{INS}5{RET}", 42, 52, "  52", kKeyReturn},
        {"{BS}5{RET}", 3, 53, "  53", kKeyReturn},
        {"-5{RET}", 2, -52, "  52", kKeyReturn},                 // a sign is no digit: typed in front
    };
    for (const Case& c : cases) {
        reset_machine();
        start_screen(c.script);
        std::int32_t value = c.start;
        std::int32_t got = 0;
        int status = run_catching_exit([&] { got = ask_number(0, 4, 4, value, -100, 100); });
        EXPECT_EQ(status, kNoExit) << c.script;
        EXPECT_EQ(got, c.result) << c.script;
        EXPECT_EQ(value, c.result) << c.script;
        EXPECT_EQ(row(4).substr(0, 4), c.shown) << c.script;
        EXPECT_EQ(last_key(), c.last) << c.script;
    }
}

// The 11 digits fit the 12 cells but not 32 bits, so the number is held at 2147483647 instead of
// wrapping. That is above 100: the first ESC dismisses the notice and the second leaves the prompt
// with the refused number.
TEST_F(DialogsTest, HugeNumbersAreHeldTo32Bits) {
    start_screen("99999999999{RET}{ESC}{ESC}");
    std::int32_t value = 0;
    ask_number(0, 4, 12, value, 0, 100);
    EXPECT_EQ(value, INT32_MAX);
    bool seen = false;
    for (const std::string& r : message_rows()) seen = seen || r.find("2147483647:(0, 100)") != std::string::npos;
    EXPECT_TRUE(seen);
}

TEST_F(DialogsTest, AskText) {
    start_screen("Hi{RET}");
    char comment[21];
    std::snprintf(comment, sizeof comment, "%s", "old");
    pad_field(comment, 20);
    ask_text("Comment ? ", comment);
    EXPECT_STREQ(comment, "Hiold               ");
    EXPECT_EQ(row(23).substr(0, 15), "Comment ? Hiold");
}

TEST_F(DialogsTest, NoticeWaitsAndLeavesTheLastKey) {
    start_screen("a{F3}");
    EXPECT_EQ(wait_key(), 'a');
    int key = show_notice("limit is %d", 100);
    // F3 answers the notice and is returned, but it does not become the last key, so a caller can
    // still act on the key from before.
    EXPECT_EQ(key, 259);
    EXPECT_EQ(last_key(), 'a');
    EXPECT_EQ(message_rows().back().substr(0, 17), "limit is 100  O K");
    EXPECT_EQ(row(23), std::string(80, ' '));
}

// YES is selected at the start. ESC means no, y and n answer without RETURN, and other keys such
// as a, b, q and F1 are passed over.
TEST_F(DialogsTest, YesNo) {
    struct Case {
        const char* script;
        int answer;
    } cases[] = {
        {"{RET}", 1}, {"{RIGHT}{RET}", 0}, {"{LEFT}{LEFT}{RET}", 1}, {"{ESC}", 0}, {"y", 1},
        {"Y", 1},     {"N", 0},            {"n", 0},                 {"abq{F1}{RIGHT}{RET}", 0},
    };
    for (const Case& c : cases) {
        reset_machine();
        start_screen(c.script);
        int answer = -1;
        int status = run_catching_exit([&] { answer = ask_yes_no("Quit ?"); });
        EXPECT_EQ(status, kNoExit) << c.script;
        EXPECT_EQ(answer, c.answer) << c.script;
        EXPECT_EQ(row(23), std::string(80, ' ')) << c.script;
    }
}

TEST_F(DialogsTest, YesNoButtons) {
    start_screen("{RIGHT}");
    // The script ends after RIGHT, which leaves the buttons on the screen. The question takes
    // cells 0 to 9; YES with its spaces begins at 12 and NO at 17.
    run_catching_exit([] { ask_yes_no("Delete %d ?", 3); });
    EXPECT_EQ(message_rows()[0], "Delete 3 ?   YES  NO  " + std::string(58, ' '));
    EXPECT_EQ(attr(12, 23), 1);   // after RIGHT, NO selected
    EXPECT_EQ(attr(17, 23), 37);
    EXPECT_EQ(attr(10, 23), 1);
}

// QUIT is selected first and ends the program with status 1; CONT returns to the caller. ESC quits
// even with CONT selected.
TEST_F(DialogsTest, FatalMessage) {
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        {"{RET}", 1},   {"{RIGHT}{RET}", kNoExit}, {"{ESC}", 1},           {"{RIGHT}{ESC}", 1},
        {"x{RET}", 1}, {"{LEFT}{LEFT}{RET}", 1},  {"{RIGHT}x{F1}{RET}", kNoExit},
    };
    for (const Case& c : cases) {
        reset_machine();
        int status = run_catching_exit([&] {
            start_screen(c.script);
            fatal_message("too many game : %d", 10000);
        });
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(message_rows()[0].substr(0, 30), "too many game : 10000   QUIT C") << c.script;
        if (status == kNoExit) {
            EXPECT_EQ(row(23), std::string(80, ' ')) << c.script;
        }
    }
}

TEST_F(DialogsTest, FatalMessageButtonsAndLastKey) {
    start_screen("{RIGHT}");
    run_catching_exit([] { fatal_message("x"); });
    // Unlike show_notice, fatal_message does record its key as the last one.
    EXPECT_EQ(last_key(), kKeyRight);
    EXPECT_EQ(attr(4, 23), 1);   // QUIT in clr_fg once left
    EXPECT_EQ(attr(9, 23), 37);  // CONT selected
}

// No screen was started and no front-end is installed, so there is no dialog: the text goes out
// with the program's name in front and the program ends with status 1.
TEST_F(DialogsTest, FatalMessageWithoutScreenGoesToStandardError) {
    testing::internal::CaptureStderr();
    int status = run_catching_exit([] { fatal_message("can't open : %s", "A:\\X.kwz"); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "kegwise: can't open : A:\\X.kwz\n");
    EXPECT_EQ(row(23), std::string(80, ' '));
}

TEST_F(DialogsTest, AllocOrFatalGivesValueInitialisedMemory) {
    struct Block {
        int values[100];
    };
    auto p = alloc_or_fatal<Block>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->values[99], 0);
}

}  // namespace
