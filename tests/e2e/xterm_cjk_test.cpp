// Kegwise in xterm with cjkWidth on (characters of ambiguous width two
// columns wide), under Xvfb, read back from a screenshot: xterm draws such a
// character with a narrow glyph and paints only the glyph's width, so the
// right cell of ×, ± and § must have been painted with the row's colours
// before, never left black. Skipped where xterm or Xvfb is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// A program started in the background by the shell, ended at the end of the test.
struct Background {
    int pid = 0;
    explicit Background(const std::string& command) {
        pid = std::atoi(run_output(command + " >/dev/null 2>&1 & echo $!").c_str());
    }
    ~Background() {
        if (pid > 0) ::kill(pid, SIGTERM);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
};

// A screenshot as xwd writes it (ZPixmap, 24 or 32 bits a pixel, any byte order).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixel;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return pixel[static_cast<std::size_t>(y) * width + x]; }
};

std::uint32_t be32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
           static_cast<unsigned char>(s[at + 3]);
}

int shift_of(std::uint32_t mask) {
    int s = 0;
    while (mask != 0 && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

bool parse_xwd(const std::string& s, Picture& out) {
    if (s.size() < 100 || be32(s, 4) != 7 || be32(s, 8) != 2) return false;  // version 7, ZPixmap
    const std::uint32_t header = be32(s, 0), width = be32(s, 16), height = be32(s, 20), byte_order = be32(s, 28);
    const std::uint32_t bpp = be32(s, 44), line = be32(s, 48);
    const std::uint32_t masks[3] = {be32(s, 56), be32(s, 60), be32(s, 64)};
    const std::uint32_t colours = be32(s, 76);
    const std::size_t data = header + colours * 12;
    if ((bpp != 24 && bpp != 32) || s.size() < data + static_cast<std::size_t>(line) * height) return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixel.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t p = data + static_cast<std::size_t>(y) * line + x * (bpp / 8);
            std::uint32_t v = 0;
            for (std::uint32_t b = 0; b < bpp / 8; ++b) {
                const std::uint32_t byte = static_cast<unsigned char>(s[p + b]);
                v |= byte_order == 0 ? byte << (8 * b) : byte << (8 * (bpp / 8 - 1 - b));
            }
            std::uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) rgb = rgb << 8 | ((v & masks[c]) >> shift_of(masks[c]) & 0xFF);
            out.pixel[static_cast<std::size_t>(y) * width + x] = rgb;
        }
    return true;
}

bool dark(std::uint32_t rgb) { return (rgb >> 16 & 0xFF) < 40 && (rgb >> 8 & 0xFF) < 40 && (rgb & 0xFF) < 40; }

// The share of dark pixels in one text cell of an 80 x 25 window.
double dark_share(const Picture& p, int col, int row) {
    const int cw = p.width / 80, ch = p.height / 25;
    int n = 0, all = 0;
    for (int y = row * ch + 1; y < (row + 1) * ch - 1; ++y)
        for (int x = col * cw + 1; x < (col + 1) * cw - 1; ++x, ++all) n += dark(p.at(x, y));
    return all ? static_cast<double>(n) / all : 1.0;
}

}  // namespace

TEST(XtermCjk, AmbiguousWideCharactersAreDrawnWhole) {
    if (!have("xterm") || !have("Xvfb") || !have("xwd"))
        GTEST_SKIP() << "xterm, Xvfb or xwd is not installed (packages xterm, xvfb, x11-apps)";
    // Xvfb picks a free display and writes its number to the file.
    const TempDir dir{"kegwise-xterm"};
    const std::filesystem::path& home = dir.dir;
    const std::filesystem::path number = home / "display";
    Background x("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" + number.string());
    std::string display;
    for (int i = 0; i < 50 && display.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(number);
        int n = -1;
        if (in >> n && n >= 0) display = ":" + std::to_string(n);
    }
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";

    // One game whose comment is × ± § × then | x: the right cells 71, 73, 75, 77.
    std::ofstream(home / "KWZ.cfg", std::ios::binary) << "DATADIR\tC:\\\r\nGRAPH\t0\r\n";
    std::ofstream(home / "AMB.kwz", std::ios::binary)
        << "1996,3,2,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,10,0,0,"
           "\x81\x7e\x81\x7d\x81\x98\x81\x7e|x\r\n";
    const std::string program = "env KEGWISE_HOME=" + home.string() + " COLORTERM=truecolor " KEGWISE_BINARY
                                " --clock '2026-12-20 10:00:00' AMB; sleep 60";
    Background term("DISPLAY=" + display + " LANG=C.UTF-8 xterm -xrm 'XTerm*cjkWidth: true' -bg black -fg white -b 0 "
                    "-u8 -fa Monospace -fs 11 -geometry 80x25+0+0 -T kegwise-cjk -e sh -c \"" + program + "\"");

    Picture shot;
    bool drawn = false;
    for (int i = 0; i < 60 && !drawn; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The title bar's dark blue over the first row is the screen drawn.
        drawn = parse_xwd(run_output("xwd -display " + display + " -name kegwise-cjk -silent 2>/dev/null"), shot) &&
                shot.width >= 80 && shot.at(shot.width / 2 - 40, 2) == 0x0000AA &&
                !dark(shot.at(79 * (shot.width / 80) + 1, 2 * (shot.height / 25) + 1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the rest of the first frame
    ASSERT_TRUE(parse_xwd(run_output("xwd -display " + display + " -name kegwise-cjk -silent 2>/dev/null"), shot));
    ASSERT_TRUE(drawn) << "the game screen did not appear";
    for (int col : {71, 73, 75, 77})
        EXPECT_LT(dark_share(shot, col, 2), 0.3) << "the right cell of the character at column " << col - 1;
    EXPECT_LT(dark_share(shot, 69, 2), 0.3) << "the cell before the comment";
}
