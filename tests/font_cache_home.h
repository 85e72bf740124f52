#pragma once
// A cache folder of a test's own for the kept copies of the fonts
// (XDG_CACHE_HOME), put back as it was at the end, and the glyphs of a few
// codes of every kind (ASCII, half-width kana, kana, kanji, a NEC special)
// read through it as one text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/font.h"

struct FontCacheHome {
    std::filesystem::path dir;
    bool was_set;
    std::string was;
    explicit FontCacheHome(const std::string& name)
        : dir(::testing::TempDir() + name + "_" + std::to_string(::getpid())) {
        std::filesystem::remove_all(dir);
        const char* v = std::getenv("XDG_CACHE_HOME");
        was_set = v != nullptr;
        if (was_set) was = v;
        ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    }
    ~FontCacheHome() {
        if (was_set) ::setenv("XDG_CACHE_HOME", was.c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        font_set_dirs(nullptr, nullptr);
        std::filesystem::remove_all(dir);
    }
    FontCacheHome(const FontCacheHome&) = delete;
    FontCacheHome& operator=(const FontCacheHome&) = delete;
};

// The fonts opened anew, as at a start, and the sample codes' glyphs.
inline std::string sample_glyphs() {
    font_set_dirs(nullptr, nullptr);
    std::string all;
    for (const std::uint16_t c : {std::uint16_t{'A'}, std::uint16_t{0xB1}, std::uint16_t{0x82A0},
                                  std::uint16_t{0x889F}, std::uint16_t{0x8754}}) {
        Glyph16 g;
        EXPECT_TRUE(font_glyph(c, g)) << std::hex << c;
        all.append(reinterpret_cast<const char*>(g.row), sizeof g.row);
    }
    return all;
}
