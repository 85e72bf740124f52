#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "../temp_home.h"
#include "app/command_line.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status;
    std::string out;
};

// Runs the program with the arguments (shell-quoted by the caller), drive C: in home.
RunResult run(const TempHome& home, const std::string& args) {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER KEGWISE_HOME='" + home.dir.string() + "' '" KEGWISE_BINARY "' " + args + " 2>" +
                      (home.dir / "stderr.log").string();
    RunResult r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    fs::remove(home.dir / "stderr.log");
    return r;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KEGWISE_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string without_cr(std::string s) {
    std::erase(s, '\r');
    return s;
}

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())));
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(CommandLine, SheetAndStatsOnlyRead) {
    TempHome home;
    home.write("P1.kwz", fixture("sheet/P1.kwz"));
    auto before = listing(home.dir);
    RunResult sheet = run(home, "--sheet p1");
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.out, without_cr(fixture("sheet/P1.prn")));
    RunResult stats = run(home, "--stats P1");
    EXPECT_EQ(stats.status, 0);
    EXPECT_EQ(stats.out.substr(0, 17), "games 3\nhigh 300\n");
    for (const char* line : {"average 189\n", "percent ", "first_pin ", "after_strike ", "strikes_per_game "})
        EXPECT_NE(stats.out.find(line), std::string::npos) << line;
    EXPECT_EQ(run(home, "--stats NOBODY").status, 1);
    EXPECT_EQ(run(home, "--sheet NOBODY").status, 1);
    EXPECT_EQ(listing(home.dir), before);  // no roster, no sheet, no configuration written
}

TEST(CommandLine, DataDirectoryFromTheConfigurationFile) {
    TempHome home;
    fs::create_directory(home / "data");
    home.write("data/P1.kwz", fixture("sheet/P1.kwz"));
    home.write("KWZ.cfg", "DATADIR\tC:\\DATA\\\r\n");
    EXPECT_EQ(run(home, "--stats P1").status, 0);
    home.write("KWZ.cfg", "BAD LINE\r\n");
    EXPECT_EQ(run(home, "--stats P1").status, 1);
}

TEST(CommandLine, ExitStatusOfEachForm) {
    TempHome home;
    const std::pair<const char*, int> cases[] = {
        {"--help", 0}, {"--version", 0}, {"", 1}, {"--clock '1996-03-02 10:00:00' --version", 0},
        {"--bogus", 2}, {"'a b'", 2}, {"ABCDEFGHI", 2}, {"'..\\\\X'", 2}, {"A B", 2}, {"--sheet", 2},
        {"--sheet 'x/y'", 2}, {"--clock 1996-03-02", 2}, {"--keyboard dvorak", 2}, {"--screen s.txt", 2},
        {"--keys a --keys-file b", 2}, {"--sheet A --stats A", 2}, {"--help=x", 2},
        {"--window", 1}, {"--window --clock '1996-03-02 10:00:00' --keyboard jis --scale 3", 1},  // no display
        {"--scale 2", 2}, {"--window --scale 0", 2}, {"--window --scale 17", 2}, {"--window --scale x", 2},
        {"--window --scale", 2}, {"--window=1", 2}, {"--window --keys a", 2}, {"--window --sheet A", 2},
    };
    for (auto [args, status] : cases) EXPECT_EQ(run(home, args).status, status) << args;
    EXPECT_NE(run(home, "--version").out.find("1.20"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--stats PLAYER"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--window"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--scale N"), std::string::npos);
}

TEST(CommandLine, WindowWithScaleClockAndKeyboard) {
    CommandLine c;
    std::string error;
    std::string a[] = {"kegwise", "--window", "--scale=3", "--clock", "1996-03-02 10:00:00", "--keyboard", "jis", "P1"};
    char* argv[8];
    for (int i = 0; i < 8; ++i) argv[i] = a[i].data();
    ASSERT_TRUE(parse_command_line(8, argv, c, error)) << error;
    EXPECT_TRUE(c.window);
    EXPECT_EQ(c.scale, 3);
    EXPECT_FALSE(c.has_keys);
    EXPECT_EQ(c.player, "P1");
}

TEST(CommandLine, ParsedFields) {
    CommandLine c;
    std::string error;
    std::string a[] = {"kegwise", "--keys", "{F1}", "--screen=s.txt", "--png", "p.png", "--keyboard", "us", "ｐ１"};
    char* argv[9];
    for (int i = 0; i < 9; ++i) argv[i] = a[i].data();
    ASSERT_TRUE(parse_command_line(9, argv, c, error)) << error;
    EXPECT_EQ(c.keys_script, "{F1}");
    EXPECT_TRUE(c.has_keys);
    EXPECT_EQ(c.screen_path, "s.txt");
    EXPECT_EQ(c.png_path, "p.png");
    EXPECT_EQ(c.keyboard, "us");
    EXPECT_EQ(c.player, "\x82\x6f\x82\x50");  // full-width P1, upper-cased
}

TEST(CommandLine, BlankPlayerCountsAsNoPlayer) {
    for (const char* arg : {"", " ", " SMITH"}) {
        CommandLine c;
        std::string error;
        char prog[] = "kegwise";
        std::string a = arg;
        char* argv[] = {prog, a.data()};
        EXPECT_TRUE(parse_command_line(2, argv, c, error)) << "'" << arg << "': " << error;
        EXPECT_TRUE(c.player.empty()) << "'" << arg << "'";
    }
}
