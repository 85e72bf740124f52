// The data directory as the commands use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../program_run.h"

namespace {

std::string game_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "1996,3," + std::to_string(i + 1) + ",";
        for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
        s += "mine\r\n";
    }
    return s;
}

}  // namespace

// DATADIR C:\BOWL without its backslash: the game file, the roster, the
// score sheet and the lock all go in C:\BOWL\.
TEST(DataDirectory, WithoutItsBackslashHoldsEveryFile) {
    TempHome home;
    home.write("P1.kwz", game_lines(2));
    home.write("two.csv", run_kegwise(home, "--export P1").out);
    std::filesystem::create_directory(home / "BOWL");
    home.write("KWZ.cfg", "DATADIR\tC:\\BOWL\r\n");
    const ProgramRun r = run_kegwise(home, "--import '" + (home / "two.csv").string() + "' P1");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* file : {"BOWL/P1.kwz", "BOWL/player.dat", "BOWL/P1.prn", "BOWL/.kwlock"})
        EXPECT_TRUE(std::filesystem::exists(home / file)) << file;
    for (const char* file : {"BOWLP1.kwz", "BOWLplayer.dat", "BOWL.kwlock"})
        EXPECT_FALSE(std::filesystem::exists(home / file)) << file;
    const std::string games = home.read("BOWL/P1.kwz");
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 2) << games;
}
