#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "../program_run.h"

namespace fs = std::filesystem;

namespace {

// `kegwise --list-players` with drive C: in home and the extra environment; stdout.
std::string list_players(const TempHome& home, const std::string& env = "") {
    const ProgramRun r = run_kegwise(home, "--list-players", env);
    return r.status == 0 ? r.out : r.out + "[status " + std::to_string(r.status) + "]";
}

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::recursive_directory_iterator(dir)) v.push_back(e.path().string());
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The names of the game files in the data directory that KWZ.cfg names,
// found as a run finds them (references expanded, any case), sorted, in
// UTF-8; nothing else in the directory, and nothing written.
TEST(PlayerNames, FromTheConfiguredDataDirectoryWritingNothing) {
    TempHome home;
    fs::create_directories(home / "league" / "SUB.KWZ");
    home.write("KWZ.cfg", "DATADIR\tC:\\%WHERE%\\\r\n");
    for (const char* f : {"league/smith.kwz", "league/P1.KWZ", "league/\xE5\xB1\xB1\xE7\x94\xB0.kwz", "league/OLD.bak",
                          "league/player.dat", "league/SMITH.prn", "ELSE.kwz"})
        home.write(f, "");
    const auto before = listing(home.dir);
    EXPECT_EQ(list_players(home, "WHERE=league"), "P1\nSMITH\n\xE5\xB1\xB1\xE7\x94\xB0\n");
    EXPECT_EQ(listing(home.dir), before);

    // Without a configuration file the first run's data directory, C:\, and still nothing written.
    fs::remove(home / "KWZ.cfg");
    EXPECT_EQ(list_players(home), "ELSE\n");
    EXPECT_FALSE(fs::exists(home / "KWZ.cfg"));
}
