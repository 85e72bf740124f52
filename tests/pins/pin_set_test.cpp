#include <gtest/gtest.h>

#include "pins/pin_set.h"

namespace {

PinSet pins(const char* name) { return *parse_leave_name(name); }

}  // namespace

TEST(PinSet, SplitsByRule) {
    struct Case {
        const char* leave;
        bool split;
    };
    const Case cases[] = {
        // a pin down between standing pins, across one row or across rows
        {"7-10", true}, {"7-9", true}, {"4-6", true}, {"3-10", true}, {"4-7-10", true}, {"2-7", true},
        {"4-9", true}, {"6-7", true}, {"4-6-7-10", true}, {"2-10", true}, {"8-10", true}, {"5-7", true},
        // a pin down just ahead of two neighbours of one row
        {"5-6", true}, {"4-5", true}, {"9-10", true}, {"7-8", true},
        // pins that touch or stand one behind the other
        {"2-8", false}, {"3-6-10", false}, {"10", false}, {"2-4-5-8", false}, {"3-9", false}, {"5-8", false},
        {"2-4-7", false}, {"6-10", false}, {"4-7", false}, {"5", false}, {"", false},
        // nothing is a split while the headpin stands
        {"1-7-10", false}, {"1-2-10", false}, {"1-5-6", false}, {"1-2-4-6-7-10", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_split_leave(pins(c.leave)), c.split) << c.leave;
}

TEST(PinSet, LeaveNames) {
    EXPECT_EQ(leave_name(pin_bit(7) | pin_bit(10)), "7-10");
    EXPECT_EQ(leave_name(kNoPins), "");
    EXPECT_EQ(leave_name(kFullRack), "1-2-3-4-5-6-7-8-9-10");
    EXPECT_EQ(pin_count(kFullRack), 10);
    for (const char* bad : {"0", "11", "7-", "-7", "10-7", "7-7", "07", "7--10", "a", "7 10", "100"})
        EXPECT_FALSE(parse_leave_name(bad)) << bad;
    EXPECT_EQ(parse_leave_name("1-2-3-4-5-6-7-8-9-10"), kFullRack);
}
