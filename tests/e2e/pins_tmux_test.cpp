// Pin entry in a real terminal: Kegwise started with --pins on a fresh
// Kegwise home in an 80 x 25 tmux pane; the deck read back from the pane.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tmux_pane.h"

namespace {

struct FreshHome {
    std::filesystem::path dir;
    FreshHome() {
        char tmpl[] = "/tmp/kegwise-e2e-XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::ofstream(dir / "KWZ.cfg", std::ios::binary) << "DATADIR\tC:\\\r\nGRAPH\t0\r\n";
    }
    ~FreshHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST(PinsTmux, DeckInTheTerminal) {
    SKIP_WITHOUT_TMUX();
    FreshHome home;
    TmuxPane pane("env KEGWISE_HOME=" + home.dir.string() + " " KEGWISE_BINARY " --clock '2026-12-20 10:00:00' --pins P1");
    ASSERT_TRUE(pane.wait_for("Kegwise ver 1.20")) << pane.capture();
    pane.keys({"N", "Enter", "Enter", "Enter", "7", "0", "Enter"});
    ASSERT_TRUE(pane.wait_for("Frame 1  ball 2")) << pane.capture();
    std::vector<std::string> rows = pane.lines();
    ASSERT_GE(rows.size(), 23u);
    // The 7 and the 10 stand; the pins the first ball took are dots.
    EXPECT_NE(rows[15].find(" 7  ・  ・  10"), std::string::npos) << pane.capture();
    EXPECT_NE(rows[17].find("・  ・  ・"), std::string::npos) << pane.capture();
    EXPECT_NE(rows[21].find("・"), std::string::npos) << pane.capture();
    pane.keys({"7", "Enter"});
    ASSERT_TRUE(pane.wait_for("Frame 2  ball 1")) << pane.capture();
    for (int f = 2; f <= 10; ++f) pane.keys({"*"});
    pane.keys({"*", "*", "Enter"});  // the tenth frame's two more strikes, the comment
    ASSERT_TRUE(pane.wait_for(" 279")) << pane.capture();
    pane.keys({"Q"});
    ASSERT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
    EXPECT_EQ(home.read("P1.kwz.leaves").substr(0, 18 + 10 + 12), "KEGWISE LEAVES 1\r\n2026-12-20 7-10 7 * . ");
}
