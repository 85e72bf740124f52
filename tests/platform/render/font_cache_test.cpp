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

#include "../../font_cache_home.h"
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
    const FontCacheHome home("kegwise_font_stamps");
    const fs::path& cache = home.dir;
    auto glyphs = sample_glyphs;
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
}

}  // namespace
