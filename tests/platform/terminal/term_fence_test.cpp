#include "platform/terminal/term_fence.h"

#include <gtest/gtest.h>

#include <string>

// The answers are counted however the reads cut them; other reports and
// keys are passed over.
TEST(TermFence, CountsDeviceAttributesAnswersInPieces) {
    struct Case {
        std::string bytes;
        int answers;
    };
    const Case cases[] = {
        {"\x1b[?1;2c", 1},
        {"\x1b[?64;1;2;6;9;15;18;21;22c\x1b[?6c", 2},
        {"\x1b[?0u\x1b[2;3R\x1b[?1;2c", 1},       // kitty flags, a cursor report, then the answer
        {"abc\x1b[1;5A\x1b[c\x1b[>1;2c", 0},      // keys, an echo of the query, secondary attributes
        {"\x1b[?1;2\x1b[?6c", 1},                 // a cut-off answer, then a whole one
        {"\x1b\x1b[?1;2c", 1},
    };
    for (const Case& c : cases) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            ReplyFence f;
            f.feed(c.bytes.data(), cut);
            f.feed(c.bytes.data() + cut, c.bytes.size() - cut);
            EXPECT_EQ(f.seen, c.answers) << "case " << &c - cases << " cut at " << cut;
        }
    }
}
