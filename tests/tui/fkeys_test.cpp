/*
 * Checks the ten function-key labels on row 24 along with their stored bytes, their enabled state
 * and the boxes drawn behind them. Key n owns eight text columns from 8(n-1) and 64 pixels from
 * 64(n-1). push_fkeys saves the labels and clears the row, and pop_fkeys brings them back. Only
 * one set can be saved, so a second push, or a pop without a push, ends in the fatal message, and
 * CONT carries on from there.
 */
#include "tui/fkeys.h"

#include <cstring>

#include "state/settings.h"
#include "screen_fixture.h"
#include "tui/dialogs.h"
#include "tui/keys.h"

namespace {

using FkeysTest = ScreenFixture;

TEST_F(FkeysTest, LabelsAreExactlyEightBytes) {
    start_screen();
    set_fkey_label(5, "5 NewData");
    set_fkey_label(10, "10 Quit");
    set_fkey_label(1, "1");
    // Key 5 starts at column 32 and key 10 at column 72. "5 NewData" has nine bytes and loses the
    // last one, while "10 Quit" has seven and gains a space.
    EXPECT_EQ(row(24).substr(32, 8), "5 NewDat");
    EXPECT_EQ(row(24).substr(72, 8), "10 Quit ");
    EXPECT_EQ(row(24).substr(0, 8), "1       ");
    EXPECT_EQ(std::string(current_fkeys().label[4]), "5 NewDat");
    EXPECT_EQ(fkey_enabled(5), 1);
    EXPECT_EQ(fkey_enabled(2), 0);
    EXPECT_EQ(attr(32, 24), 1);
    // frame in magenta, inside in clr_function for a key with a label, black without
    EXPECT_EQ(pixel(256, 384), 3);
    EXPECT_EQ(pixel(319, 399), 3);
    EXPECT_EQ(pixel(257, 385), 6);
    EXPECT_EQ(pixel(318, 398), 6);
    // Column 65 is just inside the box of key 2, which has no label.
    EXPECT_EQ(pixel(65, 385), 0);
}

TEST_F(FkeysTest, LabelWhoseEighthByteStartsAFullWidthCharacter) {
    start_screen();
    // Fills the cells with a visible character first, so that a cell left alone can be told from
    // one overwritten with a space.
    kit_put_text(0, 24, "########", 1);
    set_fkey_label(1, "1234567\x82\xa0");  // 1234567あ
    EXPECT_EQ(std::string(current_fkeys().label[0]), "1234567");
    EXPECT_EQ(row(24).substr(0, 8), "1234567#");  // the eighth cell keeps what it showed
    set_fkey_label(2, "123456\x82\xa0");   // the character fits whole
    EXPECT_EQ(row(24).substr(8, 9), "123456あ");
    // The label is exactly eight bytes. Its seventh, 0x9f, could also start a character, so only
    // stepping through from the beginning shows that x stands alone and stays.
    set_fkey_label(3, "12345\x88\x9f" "x");  // 亜: its second byte looks like a lead byte
    EXPECT_EQ(std::string(current_fkeys().label[2]), "12345\x88\x9f" "x");
    set_fkey_label(4, "1234567\x82");  // a lead byte with nothing after it
    EXPECT_EQ(std::string(current_fkeys().label[3]), "1234567");
}

TEST_F(FkeysTest, PushClearsAndPopBringsBack) {
    start_screen();
    set_fkey_label(1, "1 Player");
    set_fkey_label(3, "3 Graph");
    // Keys 1 and 3 are already drawn in the earlier colour. Popping draws the boxes anew instead
    // of bringing old pixels back, so key 1 returns in colour 4.
    settings.clr_function = 4;
    set_fkey_label(4, "4 Change");
    std::string labels = row(24);
    push_fkeys();
    EXPECT_EQ(row(24), std::string(80, ' '));
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(fkey_enabled(n), 0) << n;
        EXPECT_EQ(pixel(64 * (n - 1) + 10, 390), 0) << n;
    }
    // A label set after the push belongs to the temporary set, and the pop discards it.
    set_fkey_label(2, "2 Other");
    pop_fkeys();
    EXPECT_EQ(row(24), labels);
    EXPECT_EQ(fkey_enabled(1), 1);
    EXPECT_EQ(fkey_enabled(2), 0);
    EXPECT_EQ(pixel(10, 390), 4);   // colours as clr_function is now
    EXPECT_EQ(pixel(74, 390), 0);
}

TEST_F(FkeysTest, PushPopErrorsGoToTheFatalMessage) {
    struct Case {
        const char* script;
        bool twice_push;  // else a pop without push
        int status;
        const char* message;
    } cases[] = {
        {"{RET}", true, 1, "can't push Function-key"},
        {"{ESC}", true, 1, "can't push Function-key"},
        {"{RIGHT}{RET}", true, kNoExit, "can't push Function-key"},
        {"{RET}", false, 1, "undef flow function poped"},
        {"{RIGHT}{RET}", false, kNoExit, "undef flow function poped"},
    };
    for (const Case& c : cases) {
        reset_machine();
        std::string message;
        int status = run_catching_exit([&] {
            start_screen(c.script);
            set_fkey_label(1, "1 First");
            if (c.twice_push) {
                // The first push saves "1 First" and clears the keys. The second finds a set
                // already saved and asks; after CONT it saves "2 Second" over "1 First", which is
                // then lost.
                push_fkeys();
                set_fkey_label(2, "2 Second");
                push_fkeys();
            } else {
                pop_fkeys();
            }
        });
        // Calling front on an empty list is undefined, so the test has to stop here when no
        // message was shown.
        ASSERT_FALSE(message_rows().empty());
        message = message_rows().front();
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(message.substr(0, std::strlen(c.message)), c.message) << c.script;
        if (status == kNoExit) {
            EXPECT_EQ(row(23), std::string(80, ' '));
            if (c.twice_push) {  // the saved set was replaced by the current labels
                pop_fkeys();
                EXPECT_EQ(row(24).substr(8, 8), "2 Second");
                EXPECT_EQ(fkey_enabled(1), 0);
            } else {             // nothing was pushed: all keys without labels
                EXPECT_EQ(row(24), std::string(80, ' '));
            }
        }
    }
}

TEST_F(FkeysTest, BadKeyNumberAfterContWritesNothing) {
    // 0 and 11 lie just outside the valid 1 to 10; -5 and 1000 lie far out, where an unchecked
    // index would miss the label array altogether.
    for (int n : {0, 11, -5, 1000}) {
        reset_machine();
        std::string screen, message;
        int status = run_catching_exit([&] {
            start_screen("{RIGHT}{RET}");
            set_fkey_label(1, "1 First");
            // Taken after the valid label and before the bad call, so any difference comes from
            // the bad call or its dialog.
            screen = text_snapshot();
            set_fkey_label(n, "bad");
        });
        ASSERT_FALSE(message_rows().empty());
        message = message_rows().front();
        EXPECT_EQ(status, kNoExit) << n;
        EXPECT_EQ(message.substr(0, 27), "illegal set of Function-Key") << n;
        EXPECT_EQ(text_snapshot(), screen) << n;  // the dialog cleared row 23 again
        // Asking about a key number out of range is allowed and answers 0.
        EXPECT_EQ(fkey_enabled(n), 0);
    }
}

}  // namespace
