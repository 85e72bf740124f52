// A whole screen drawn by the toolkit and written as a picture through the
// headless front-end: frame, title, labels, a raised box, text and a dialog.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/render/png.h"
#include "screen_fixture.h"
#include "tui/dialogs.h"
#include "tui/draw.h"
#include "tui/fkeys.h"

namespace {

using ScreenPicture = ScreenFixture;

// Ends in fatal_message, which leaves by the ProgramExit exception here, so the caller must catch
// it and nothing placed after that call would run.
void draw_demo_screen() {
    const std::uint8_t strike[32] = {0, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF, 0xFE, 0xFC,
                                     0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0, 1, 3, 7, 0x0F, 0x1F,
                                     0x3F, 0x7F, 0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 7, 3, 1};
    // Code 0xEBA0 is the byte pair \xeb\xa0 in the Strike line below, which shows this glyph.
    kit_define_char(0xEBA0, strike);
    set_fkey_label(1, "1 Player");
    set_fkey_label(2, "2 Config");
    set_fkey_label(5, "5 NewData");
    set_fkey_label(10, "10 Quit");
    draw_groove(0, 31, 640, 31);
    // Fill and box share one rectangle, so the fill comes first; afterwards it would paint over
    // the border.
    fill_box(40, 64, 399, 199, 15);
    draw_raised_box(40, 64, 399, 199);
    print_at(7, 5, 1, "Player  %s", "\x82\xe0\x82\xbf\x82\xe0\x82\xbf");  // もちもち
    print_at(7, 7, 33, "Average %6.2f", 187.25);
    print_at(7, 9, 65, "Strike \xeb\xa0 x %d   \x87\x40\x87\x41\x87\x42", 3);  // ①②③
    print_at(7, 10, 5, "reversed black");
    print_at(30, 10, 229, " white reversed ");
    highlight_area(7, 11, 20, 1, 1);
    print_at(7, 11, 37, "%s", "selected row");
    print_at(52, 5, 1, "\xb6\xde\xdd\xca\xde\xda");  // ｶﾞﾝﾊﾞﾚ
    fatal_message("can't open : %s", "A:\\BOWL\\P1.kwz");
}

TEST_F(ScreenPicture, DemoScreenAsPng) {
    std::string path = ::testing::TempDir() + "kegwise_demo_screen.png";
    // A picture left by an earlier run would satisfy the check for the file below.
    std::remove(path.c_str());
    std::string error;
    auto fe = make_headless_frontend("", "", path, error);
    ASSERT_TRUE(fe) << error;
    // The exit hooks are not run here, since they would restore the earlier screen before it is
    // compared below.
    int status = run_catching_exit([&] {
        screen_start();
        screen_frame("Kegwise ver 1.20");
        set_frontend(fe.get());
        draw_demo_screen();
    });
    // TearDown runs the exit hooks before it clears the front-end, so the pointer must go before
    // fe is destroyed.
    set_frontend(nullptr);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(row(23).substr(0, 30), "can't open : A:\\BOWL\\P1.kwz   ");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    // The same screen as text, against the recorded snapshot.
    std::ifstream golden(KEGWISE_TEST_DATA "/screen/demo_screen.txt", std::ios::binary);
    std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text_snapshot(), expected);
    // The comparison above has already used the old snapshot, so a run that rewrites it can still
    // fail.
    if (std::getenv("KEGWISE_WRITE_GOLDEN") != nullptr) {
        std::ofstream out(KEGWISE_TEST_DATA "/screen/demo_screen.txt", std::ios::binary);
        out << text_snapshot();
    }
}

}  // namespace
