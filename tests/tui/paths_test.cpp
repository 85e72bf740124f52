/*
 * Checks two path helpers against tables of inputs and expected results, above all that a 0x5C
 * which is the second byte of a two-byte character is not taken for a backslash.
 */
#include "tui/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(Paths, EnsureDirSeparator) {
    struct Case {
        const char* path;
        const char* result;
    } cases[] = {
        {"", ".\\"},
        {"A:", "A:"},
        {"A:\\BOWL", "A:\\BOWL\\"},
        {"A:\\BOWL\\", "A:\\BOWL\\"},
        {"A:/BOWL/", "A:/BOWL/\\"},
        {"C:\\\x95\x5c", "C:\\\x95\x5c\\"},  // 表: its second byte 0x5C ends no directory
        {"C:\\\x95\x5c\\", "C:\\\x95\x5c\\"},
    };
    for (const Case& c : cases) {
        // A writable copy with room to grow: the longest result, A:/BOWL/\, takes 9 characters and
        // the terminator.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s", c.path);
        EXPECT_STREQ(ensure_dir_separator(buf), c.result) << c.path;
    }
}

TEST(Paths, IsFullPath) {
    struct Case {
        const char* path;
        int full;
    } cases[] = {
        {"A:\\", 1},        {"A:\\BOWL\\DATA\\", 1}, {"A:\\BOWL", 1},  {"A:BOWL\\", 1},
        {"  A:\\", 1},      {"Z:/home/me/", 1},      {"A:", 0},        {"A:BOWL", 0},
        {"\\BOWL\\", 0},    {"BOWL\\", 0},           {"", 0},          {"C:\x95\x5c", 0},
        {"C:\x95\x5c\\", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(is_full_path(c.path), c.full) << c.path;
    // 2 + 78 bytes put the backslash at index 80, so the path does not count as full.
    std::string far = "C:" + std::string(78, 'x') + "\\";  // the separator lies past byte 80
    EXPECT_EQ(is_full_path(far.c_str()), 0);
}

}  // namespace
