/*
 * Types keys through the key script, or pushes raw bytes, and checks the codes that come out of
 * the reading functions. Ordinary keys give their byte and function keys start at 257. wait_key
 * and poll_key are the calls a program uses; poll_key also records what it returned for last_key,
 * while kit_poll_key does not.
 */
#include "tui/keys.h"

#include "screen_fixture.h"

namespace {

using KeysTest = ScreenFixture;

// Each editing key in each modifier row, typed through the key script.
TEST_F(KeysTest, EditingKeyTableWithEveryModifierRow) {
    // CTRL adds 512 to the plain code and GRPH adds 768: ROLLUP is 3, 515 and 771. HOME and HELP
    // are the exceptions and give 256 there, as does any combination of two or more modifiers.
    struct Row {
        const char* name;
        KeyCode none, shift, ctrl, grph;
    } rows[] = {
        {"ROLLUP", 3, 26, 515, 771},  {"ROLLDOWN", 18, 23, 530, 786}, {"INS", 22, 0, 534, 790},
        {"DEL", 7, 20, 519, 775},     {"UP", 5, 18, 517, 773},        {"LEFT", 19, 1, 531, 787},
        {"RIGHT", 4, 6, 516, 772},    {"DOWN", 24, 3, 536, 792},      {"HOME", 25, 0, 256, 256},
        {"HELP", 256, 256, 256, 256},
    };
    for (const Row& r : rows) {
        std::string n = r.name;
        reset_machine();
        keys("{" + n + "}{S-" + n + "}{C-" + n + "}{G-" + n + "}{S-C-" + n + "}{S-G-" + n + "}{C-G-" + n +
             "}{S-C-G-" + n + "}");
        KeyCode expected[] = {r.none, r.shift, r.ctrl, r.grph, 256, 256, 256, 256};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(wait_key(), expected[i]) << n << " case " << i;
    }
}

TEST_F(KeysTest, ShiftHomeIsKey31WithNoMeaning) {
    EXPECT_EQ(editing_key_code(31, 0), 0);
    EXPECT_EQ(editing_key_code(31, kModCtrl), 0);
    keys("{S-HOME}");
    EXPECT_EQ(wait_key(), 0);
}

TEST_F(KeysTest, FunctionKeysAndBytes) {
    // あ is typed as UTF-8 but arrives as its two Shift-JIS bytes. Byte 7F announces a special key;
    // a following byte outside the editing and function keys gives 256 plus itself, so 20 hex
    // becomes 288.
    keys("{F1}{F10}{S-F1}{S-F10}a{ESC}\xe3\x81\x82{BYTE:7F}{BYTE:20}{BYTE:7F}{BYTE:38}");
    KeyCode expected[] = {257, 266, 267, 276, 'a', 27, 0x82, 0xA0, 288, 312};
    for (KeyCode e : expected) EXPECT_EQ(wait_key(), e);
}

TEST_F(KeysTest, ModifiersAreSampledWhenTheKeyIsRead) {
    console_push_byte(127, kModShift);  // SHIFT held when the key went in
    // With SHIFT still counted, UP would read as 18 instead of 5.
    console_push_byte(25, 0);           // and released when it is read
    EXPECT_EQ(kit_read_key(), kKeyUp);
}

TEST_F(KeysTest, PollAndLastKey) {
    EXPECT_EQ(last_key(), 0);
    // Each {IDLE} makes one poll find no key. poll_key records that -1 as well.
    keys("{IDLE}x{IDLE}");
    EXPECT_EQ(poll_key(), -1);
    EXPECT_EQ(last_key(), -1);
    EXPECT_EQ(poll_key(), 'x');
    EXPECT_EQ(last_key(), 'x');
    EXPECT_EQ(kit_poll_key(), -1);  // records nothing
    EXPECT_EQ(last_key(), 'x');
    EXPECT_EQ(run_catching_exit([] { poll_key(); }), 3);  // the script is used up
}

TEST_F(KeysTest, NavigationKeysAreExactlyThirteen) {
    const KeyCode nav[] = {1, 3, 4, 5, 6, 9, 13, 18, 19, 24, 25, 27, 256};
    int count = 0;
    // The scan starts at the no-key answer -1 and runs past the highest GRPH code, 792, so no
    // modified key slips in as navigation.
    for (int k = -1; k <= 1000; ++k) {
        bool expected = std::find(std::begin(nav), std::end(nav), k) != std::end(nav);
        EXPECT_EQ(is_navigation_key(static_cast<KeyCode>(k)), expected) << k;
        count += is_navigation_key(static_cast<KeyCode>(k));
    }
    EXPECT_EQ(count, 13);
}

}  // namespace
