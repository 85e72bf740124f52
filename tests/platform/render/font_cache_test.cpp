// The kept uncompressed copies of the fonts: once checked and left alone a
// while, a copy is known by its stamp and not checked again, and a copy
// written to after that is checked again and, damaged, not used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/font.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FontCache, ACopyChangedAfterItsStampIsCheckedAgain) {
    const fs::path cache = ::testing::TempDir() + "kegwise_font_stamps_" + std::to_string(::getpid());
    fs::remove_all(cache);
    const char* was = std::getenv("XDG_CACHE_HOME");
    const std::string saved = was != nullptr ? was : "";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::uint16_t codes[] = {'A', 0xB1, 0x82A0, 0x889F, 0x8754};
    auto glyphs = [&] {
        font_set_dirs(nullptr, nullptr);
        std::string all;
        for (const std::uint16_t c : codes) {
            Glyph16 g;
            EXPECT_TRUE(font_glyph(c, g)) << std::hex << c;
            all.append(reinterpret_cast<const char*>(g.row), sizeof g.row);
        }
        return all;
    };
    auto entries = [](const fs::path& dir) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) found.push_back(e.path());
        return found;
    };
    const std::string first = glyphs();
    EXPECT_TRUE(entries(cache / "kegwise/fonts-stamps").empty()) << "copies just written are not stamped";
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(glyphs(), first);
    EXPECT_EQ(entries(cache / "kegwise/fonts-stamps").size(), 2u) << "checked and left alone: stamped";
    EXPECT_EQ(glyphs(), first) << "known by the stamps";
    const std::vector<fs::path> kept = entries(cache / "kegwise/fonts");
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& path : kept) {  // the same length, other bytes, in the same file
        std::string bytes = read_all(path);
        bytes.replace(bytes.size() / 2, 4, "XXXX");
        std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
    }
    EXPECT_EQ(glyphs(), first) << "a copy written to since its stamp is checked, and not used damaged";
    for (const auto& path : kept) EXPECT_EQ(read_all(path).find("XXXX"), std::string::npos) << path;
    if (was != nullptr) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");
    font_set_dirs(nullptr, nullptr);
    fs::remove_all(cache);
}

}  // namespace
