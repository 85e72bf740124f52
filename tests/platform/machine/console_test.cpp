/*
 * Checks the console's input queue: bytes, special keys and idle marks are pushed, then read back
 * one byte at a time. The modifiers and the key number belong to the byte last read, so they are
 * asked for after the read they describe. The queue and the programmed state of the keys are
 * shared by the whole process, and the fixture resets the console before each test.
 */
#include "platform/machine/console.h"

#include <gtest/gtest.h>

#include "platform/dos/exit.h"
#include "platform/machine/frontend.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_frontend(nullptr);
        console_reset();
    }
};

TEST_F(ConsoleTest, ModifiersTravelWithEachByte) {
    console_push_byte('a', kModShift);
    console_push_key(PcKey::Up, kModCtrl);
    EXPECT_EQ(console_read_byte(true), 'a');
    EXPECT_EQ(console_modifiers(), kModShift);
    // A special key is read as two bytes, 127 and then its code, which is 25 for Up.
    EXPECT_EQ(console_read_byte(true), 127);
    EXPECT_EQ(console_read_byte(true), 25);
    EXPECT_EQ(console_modifiers(), kModCtrl);
}

TEST_F(ConsoleTest, KeyNumberTravelsWithEachByte) {
    console_push_byte('&', kModShift, main_digit_key(7));
    console_push_byte('7', kModShift, pad_digit_key(7));
    console_push_byte('x', 0);
    EXPECT_EQ(console_read_byte(true), '&');
    EXPECT_EQ(key_digit(console_key_number()), 7);
    EXPECT_EQ(console_read_byte(true), '7');
    EXPECT_EQ(console_key_number(), 0x42);
    EXPECT_EQ(console_read_byte(true), 'x');
    // A byte pushed without a key number must not inherit the 0x42 of the byte before it.
    EXPECT_EQ(console_key_number(), kKeyUnknown);
    EXPECT_EQ(key_digit(kKeyUnknown), -1);
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(key_digit(main_digit_key(d)), d);
        EXPECT_EQ(key_digit(pad_digit_key(d)), d);
    }
}

TEST_F(ConsoleTest, ShiftTurnsFunctionKeysAndHome) {
    console_push_key(PcKey::F3, kModShift);
    console_push_key(PcKey::Home, kModShift);
    console_push_key(PcKey::F10, 0);
    // SHIFT adds 10 to a function key's code, so F3 gives 3 + 10 = 13, and makes Home 31; F10
    // without SHIFT stays 10.
    int expected[] = {127, 13, 127, 31, 127, 10};
    for (int e : expected) EXPECT_EQ(console_read_byte(true), e);
}

TEST_F(ConsoleTest, IdleMakesOnePollFindNothing) {
    console_push_idle();
    console_push_byte('x', 0);
    // Asking does not use up the idle mark: the poll after it still returns -1.
    EXPECT_TRUE(console_has_input());
    EXPECT_EQ(console_read_byte(false), -1);
    EXPECT_EQ(console_read_byte(false), 'x');
    console_push_idle();
    console_push_byte('y', 0);
    EXPECT_EQ(console_read_byte(true), 'y');  // a waiting read passes over it
}

TEST_F(ConsoleTest, WithoutFrontEndPollFindsNothingAndWaitEnds) {
    EXPECT_EQ(console_read_byte(false), -1);
    try {
        console_read_byte(true);
        FAIL() << "a waiting read with nothing to read returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
}

TEST_F(ConsoleTest, KeyProgrammingAndItsUndoing) {
    EXPECT_FALSE(kit_keys_programmed());
    kit_program_keys();
    EXPECT_TRUE(kit_keys_programmed());
    kit_unprogram_keys();
    // Undoing twice in a row must leave the same state as undoing once.
    kit_unprogram_keys();
    EXPECT_FALSE(kit_keys_programmed());
}

}  // namespace
