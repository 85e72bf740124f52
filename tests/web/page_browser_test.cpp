// The page of --serve in a real browser: headless Chromium at 390 x 844
// with touch, driven by tests/web/page_driver.py through its DevTools
// protocol; the screenshots are left in the build tree (web-shots/) to be
// looked at. A terminal open on the same player meanwhile.
#include <gtest/gtest.h>

#include <filesystem>

#include "../e2e/tmux_pane.h"
#include "serve_run.h"

namespace {

namespace fs = std::filesystem;

bool have(const char* program) { return run_command(std::string("command -v ") + program + " >/dev/null 2>&1").status == 0; }

// Debian's python3 with python3-websocket, whatever python3 the PATH finds first.
const char* kPython = "/usr/bin/python3";

#define SKIP_WITHOUT_BROWSER()                                                                                     \
    if (!have("chromium") || run_command(std::string(kPython) + " -c 'import websocket' 2>/dev/null").status != 0) \
    GTEST_SKIP() << "chromium or python3-websocket is missing (scripts/install-deps.sh installs them)"

void with_player(const TempHome& home) {
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
}

fs::path shots(const std::string& name) {
    const fs::path dir = fs::current_path() / "web-shots" / name;
    fs::create_directories(dir);
    return dir;
}

CommandOutput drive(const std::string& args) {
    return run_command(std::string("timeout 240 ") + kPython + " '" KEGWISE_TEST_DATA "/../web/page_driver.py' " + args +
                       " 2>&1");
}

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

TEST(PageBrowser, AWholeGameByTapsThenALeaveOnTheDeck) {
    SKIP_WITHOUT_BROWSER();
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    const CommandOutput r = drive("game --url '" + s.base + "/pair?token=" + s.token + "' --out '" + shots("game").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ok   no console error"), std::string::npos) << r.out;
    std::printf("%s", r.out.c_str());
    // The game is on disk as the screens save it; the leave entered on the deck was discarded.
    const std::string file = home.read("P1.kwz");
    EXPECT_EQ(lines_of(file), 4);
    EXPECT_NE(file.find(",10,0,0,7,3,1,9,0,0,10,0,0,10,0,0,8,1,0,6,4,0,10,0,0,0,10,0,10,0,0,10,0,0,10,0,0,"), std::string::npos)
        << file;
    EXPECT_NE(home.read("player.dat").find("P1,4,"), std::string::npos);
    EXPECT_EQ(s.stop(), 130);
}

TEST(PageBrowser, TheGameArrivesOnceAfterTheServerWasAway) {
    SKIP_WITHOUT_BROWSER();
    TempHome home;
    with_player(home);
    // A free port, the same for both runs (the page's storage belongs to its address).
    const CommandOutput port = run_command(std::string(kPython) +
                                           " -c 'import socket; s = socket.socket(); s.bind((\"127.0.0.1\", 0)); "
                                           "print(s.getsockname()[1])'");
    ASSERT_EQ(port.status, 0);
    const CommandOutput r = drive("offline --out '" + shots("offline").string() + "' --serve '" KEGWISE_BINARY "' '" +
                                  home.dir.string() + "' " + port.out.substr(0, port.out.size() - 1) + " '" +
                                  (home.dir / "token").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    std::printf("%s", r.out.c_str());
    EXPECT_EQ(lines_of(home.read("P1.kwz")), 4);
}

TEST(PageBrowser, ATerminalOpenOnThePlayerShowsThePagesGameAndThePageTheTerminals) {
    SKIP_WITHOUT_BROWSER();
    SKIP_WITHOUT_TMUX();
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    TmuxPane pane("env KEGWISE_HOME=" + home.dir.string() + " " KEGWISE_BINARY " --clock '2026-12-20 10:00:00' P1");
    ASSERT_TRUE(pane.wait_for(" 300")) << pane.capture();
    const CommandOutput r = drive("enter --url '" + s.base + "/pair?token=" + s.token + "' --out '" + shots("tmux").string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    // The screen shows the page's game (its ninth and tenth frames) without a key typed.
    EXPECT_TRUE(pane.wait_for("Ｇ ／ Ｘ Ｘ Ｘ", 8000)) << pane.capture();
    // A game typed in the terminal meanwhile: nine and a miss ten times.
    pane.keys({"N", "Enter", "Enter", "Enter"});
    for (int frame = 0; frame < 10; ++frame) pane.keys({"9", "-"});
    pane.keys({"Enter"});
    EXPECT_TRUE(wait_until([&] { return lines_of(home.read("P1.kwz")) == 5; }, 8000)) << pane.capture();
    // The page, opened again, shows both, the terminal's newest.
    const CommandOutput list = drive("list --scores 90,194 --url '" + s.base + "/pair?token=" + s.token + "' --out '" +
                                     shots("tmux").string() + "'");
    EXPECT_EQ(list.status, 0) << list.out;
    pane.keys({"q", "y"});
    EXPECT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
    EXPECT_EQ(s.stop(), 130);
}
