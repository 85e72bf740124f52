/*
 * Checks how JSON values are appended to a string: the escapes in strings, and numbers in the
 * fewest digits that read back exactly.
 */
#include <gtest/gtest.h>

#include "exchange/json_out.h"

TEST(JsonOut, StringsEscapedUtf8Kept) {
    // The control-character case passes its length, 3. DEL is escaped too, though JSON allows it
    // bare.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"7-10\" \\ split", "\"say \\\"7-10\\\" \\\\ split\""},
        {"tab\there\nline\r", "\"tab\\there\\nline\\r\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"日本 ⑦", "\"日本 ⑦\""},
    };
    for (const auto& [text, want] : cases) {
        std::string out;
        json_string(out, text);
        EXPECT_EQ(out, want);
    }
}

TEST(JsonOut, NumbersInTheShortestExactForm) {
    // A whole number gets no decimal point, and a missing value becomes null.
    const std::pair<std::optional<double>, const char*> cases[] = {
        {562.0 / 3, "187.33333333333334"}, {300.0, "300"}, {62.5, "62.5"}, {100.0 / 3 * 0, "0"},
        {0.1, "0.1"},                      {std::nullopt, "null"},
    };
    for (const auto& [v, want] : cases) {
        std::string out;
        json_number(out, v);
        EXPECT_EQ(out, want);
    }
}
