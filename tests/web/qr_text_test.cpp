// The QR code of the pairing address as the terminal shows it.
#include <gtest/gtest.h>

#include "web/qr_text.h"

TEST(QrText, TwoModuleRowsALineInsideTheQuietZone) {
    // A 3 x 3 code: a dark top row, a dark middle module, a light bottom row.
    const QrModules code{3, {true, true, true, false, true, false, false, false, false}};
    const std::string text = qr_text(code, false);
    // 7 x 7 modules with the quiet zone: 4 lines of 7 cells.
    const std::string blank = "       \n";
    EXPECT_EQ(text, blank +
                        "  \u2580\u2588\u2580  \n"  // rows 2 and 3: the top row over the middle module
                        "       \n" + blank);
    const std::string coloured = qr_text(code, true);
    EXPECT_EQ(coloured.rfind("\x1b[30;107m", 0), 0u);
    EXPECT_NE(coloured.find("\x1b[0m\n"), std::string::npos);
}

TEST(QrText, TheAddressEncodes) {
    QrModules code;
    const std::string url = "http://192.168.100.200:65535/pair?token=0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(qr_encode(url, code));
    EXPECT_EQ((code.width - 21) % 4, 0);  // a version's side: 21 + 4 (version - 1)
    EXPECT_LE(code.width, 41);            // version 6 at most: small enough for 80 columns and a phone
    // The three finder patterns: dark corners, light where the top-right one has none.
    const auto dark = [&](int x, int y) { return static_cast<bool>(code.dark[static_cast<std::size_t>(y * code.width + x)]); };
    EXPECT_TRUE(dark(0, 0));
    EXPECT_TRUE(dark(code.width - 1, 0));
    EXPECT_TRUE(dark(0, code.width - 1));
    EXPECT_FALSE(dark(7, 7));
    const std::string text = qr_text(code, false);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), (code.width + 2 * kQrQuietModules + 1) / 2);
}
