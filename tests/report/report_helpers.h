#pragma once
// Fixtures of the report tests: a player's games from tests/data/report, and
// the program run as a command.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../program_run.h"
#include "files/game_file.h"
#include "game/statistics.h"

inline std::string report_fixture(const std::string& name) {
    std::ifstream in(std::string(KEGWISE_TEST_DATA) + "/report/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixture game file as player `name`'s games, read and scored.
inline void load_fixture_games(const TempHome& home, const std::string& file, const char* name) {
    home.write(std::string(name) + ".kwz", report_fixture(file));
    choose_player(name);
    read_game_file(current_game_path);
    compute_statistics();
}

using CommandRun = ProgramRun;

// Every file of the home with its size and content, to see that nothing was written.
inline std::vector<std::string> home_files(const TempHome& home) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(home.dir))
        v.push_back(e.path().filename().string() + ":" + home.read(e.path().filename().string()));
    std::sort(v.begin(), v.end());
    return v;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}
