// Two terminal sessions on one data directory, one showing player X while
// the other deletes X: the first says so and does not register X again; X
// entered there anew and deleted a second time keeps both backups' games.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

std::string game_lines(int n, const std::string& comment) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "1996,3," + std::to_string(i + 1) + ",";
        for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
        s += comment + " " + std::to_string(i) + "\r\n";
    }
    return s;
}

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Waits until `done` holds, for up to five seconds.
template <class Done>
bool wait_until(Done done) {
    for (int wait = 0; wait < 50; ++wait) {
        if (done()) return true;
        ::usleep(100000);
    }
    return done();
}

}  // namespace

TEST(DoubleDeleteTmux, BothBackupsKeepTheirGames) {
    SKIP_WITHOUT_TMUX();
    TempDir home("kegwise-e2e");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
    home.write("X.kwz", game_lines(3, "first"));
    home.write("Y.kwz", game_lines(1, "other"));
    home.write("player.dat", "X,3,90,90,1996,3,3\r\nY,1,90,90,1996,3,1\r\n");
    const std::string run = "env KEGWISE_HOME=" + home.dir.string() + " " KEGWISE_BINARY " --clock '2026-12-20 10:00:00' ";
    TmuxPane b(run + "X");
    ASSERT_TRUE(b.wait_for("first 2")) << b.capture();
    TmuxPane a(run + "Y");
    ASSERT_TRUE(a.wait_for("other 0")) << a.capture();

    // A deletes X on its player screen (Y is its current player).
    a.keys({"P"});
    ASSERT_TRUE(a.wait_for("7 Delete")) << a.capture();
    a.keys({"Up", "F7"});
    ASSERT_TRUE(a.wait_for("Delete X. OK ?")) << a.capture();
    a.keys({"y"});
    ASSERT_TRUE(a.wait_for("deleted")) << a.capture();
    a.keys({"Escape"});
    EXPECT_EQ(read_file(home / "X.bak"), game_lines(3, "first"));

    // B, still on X, says so and does not put X back on the roster.
    EXPECT_TRUE(b.wait_for("X deleted by another program")) << b.capture();
    EXPECT_EQ(read_file(home / "player.dat").find("X,"), std::string::npos) << read_file(home / "player.dat");
    EXPECT_FALSE(std::filesystem::exists(home / "X.kwz"));

    // A game entered on B registers X again, with that game.
    b.keys({"N", "Enter", "Enter", "Enter"});
    for (int frame = 0; frame < 10; ++frame) b.keys({"9", "-"});
    b.keys({"Enter"});
    EXPECT_TRUE(wait_until([&] { return lines_of(read_file(home / "X.kwz")) == 1; })) << b.capture();
    EXPECT_TRUE(wait_until([&] { return read_file(home / "player.dat").find("X,1,") != std::string::npos; }))
        << read_file(home / "player.dat");

    // A deletes X again: the older backup, with X's first games, is kept.
    a.keys({"P"});
    ASSERT_TRUE(a.wait_for("7 Delete")) << a.capture();
    a.keys({"Down", "F7"});
    ASSERT_TRUE(a.wait_for("Delete X. OK ?")) << a.capture();
    a.keys({"y"});
    ASSERT_TRUE(a.wait_for("deleted")) << a.capture();
    EXPECT_EQ(read_file(home / "X.bak.orig1"), game_lines(3, "first"));
    EXPECT_EQ(lines_of(read_file(home / "X.bak")), 1);
    a.keys({"Escape"});
    a.keys({"q", "y"});
    b.keys({"q", "y"});
    EXPECT_TRUE(a.wait_for("AFTER-MARK 0")) << a.capture();
    EXPECT_TRUE(b.wait_for("AFTER-MARK 0")) << b.capture();
}
