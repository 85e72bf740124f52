// A small program on the terminal front-end for the tmux checks: run as
// KEGWISE_TERM_DEMO=1 kegwise_tests --gtest_filter=TermDemo.Interactive.
// It shows a title bar, a row of circled digits and marks with a column
// marker after them, a raised box and a line on the plane, the last keys on
// the message line and a seconds counter; it polls with short waits as the
// game screen does. 'e' writes a line on standard error, 'q' or F10 quits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/frontend_terminal.h"
#include "platform/dos/sjis.h"

namespace {

TextScreen g_text;
std::unique_ptr<GraphicsPlane> g_plane = std::make_unique<GraphicsPlane>();
std::vector<std::string> g_keys;
bool g_quit = false, g_write_stderr = false;

constexpr std::uint8_t kPalette[16][3] = {
    {0, 0, 0},  {0, 0, 15},  {15, 0, 0},  {15, 0, 15}, {0, 15, 0},  {0, 15, 15}, {15, 15, 0},  {15, 15, 15},
    {7, 7, 7},  {0, 0, 10},  {10, 0, 0},  {10, 0, 10}, {0, 10, 0},  {0, 10, 10}, {10, 10, 0}, {10, 10, 10},
};

void put(int col, int row, const std::string& sjis, std::uint8_t attr) {
    for (std::size_t i = 0; i < sjis.size() && col < kTextCols; ++i) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        if (sjis_is_lead(b) && i + 1 < sjis.size()) {
            const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i]));
            g_text.cell[row][col++] = {code, attr, CellPart::Left};
            g_text.cell[row][col++] = {code, attr, CellPart::Right};
        } else {
            g_text.cell[row][col++] = {b, attr, CellPart::Single};
        }
    }
    ++g_text.generation;
}

void fill(int x1, int y1, int x2, int y2, std::uint8_t c) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) g_plane->pixel[y][x] = c;
    ++g_plane->generation;
}

void draw_screen() {
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k) g_plane->palette[i][k] = kPalette[i][k];
    g_plane->shown = true;
    for (auto& row : g_text.cell)
        for (auto& c : row) c = {' ', 1, CellPart::Single};
    fill(0, 0, 639, 15, 9);
    fill(0, 16, 639, 367, 15);
    fill(0, 368, 639, 382, 7);
    fill(0, 31, 639, 31, 8);                        // a groove's shade line under row 1
    fill(320, 96, 479, 97, 7);                      // a raised box: light top edge
    fill(320, 96, 321, 175, 7);                     // light left edge
    fill(320, 174, 479, 175, 8);                    // shade bottom edge
    fill(478, 96, 479, 175, 8);                     // shade right edge
    put(29, 0, "Kegwise terminal check", 225);
    put(0, 3, utf8_to_sjis("①②③ｶﾅ日本") + "\xEB\xA0\xEB\x9F", 1);
    put(20, 3, "|20", 65);
    put(0, 5, "reversed", 37);
}

void push_byte(std::uint8_t b, std::uint8_t mods, std::uint8_t /*key*/) {
    g_keys.push_back("byte " + std::to_string(b) + " mods " + std::to_string(mods));
    if (b == 'q') g_quit = true;
    if (b == 'e') g_write_stderr = true;
}
void push_key(PcKey k, std::uint8_t mods) {
    g_keys.push_back("key " + std::to_string(static_cast<int>(k)) + " mods " + std::to_string(mods));
    if (k == PcKey::F10) g_quit = true;
}

void show_keys() {
    std::string line;
    for (std::size_t i = g_keys.size() > 3 ? g_keys.size() - 3 : 0; i < g_keys.size(); ++i) line += g_keys[i] + "; ";
    line.resize(80, ' ');
    put(0, 23, line, 1);
}

}  // namespace

TEST(TermDemo, Interactive) {
    if (!std::getenv("KEGWISE_TERM_DEMO")) GTEST_SKIP() << "a tool for the tmux checks";
    draw_screen();
    std::string error;
    std::unique_ptr<Frontend> fe =
        make_terminal_frontend_for(TerminalOptions{}, g_text, *g_plane, TermKeySink{push_byte, push_key}, error);
    ASSERT_TRUE(fe) << error;
    const auto start = std::chrono::steady_clock::now();
    long shown_seconds = -1;
    while (!g_quit) {
        const long s = static_cast<long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
        if (s != shown_seconds) {
            shown_seconds = s;
            put(70, 0, "t=" + std::to_string(s) + "  ", 225);
        }
        const std::size_t before = g_keys.size();
        fe->present();
        fe->wait_input(0);
        if (g_keys.size() != before) show_keys();
        if (g_write_stderr) {
            std::fprintf(stderr, "demo: a line on standard error\n");
            g_write_stderr = false;
        }
    }
    fe->shutdown();
}
