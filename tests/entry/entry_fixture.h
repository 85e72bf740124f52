#pragma once
// Whole games typed through the game screen: the game file line expected for
// a list of frames, and sessions that start from a fresh player.
#include <filesystem>
#include <string>
#include <vector>

#include "../app/game_screen_fixture.h"
#include "game/current_games.h"

class EntryFixture : public GameScreenFixture {
protected:
    static inline const std::string kBlankComment = std::string(20, ' ');
    // The keys that take a new game over its date unchanged.
    static inline const std::string kNewGame = "N{RET}{RET}{RET}";
    // Nine frames of 9 and a miss.
    static inline const std::string kNineMisses = "9-9-9-9-9-9-9-9-9-";

    // One game file line: the date "Y,M,D", entries 1..12 (missing ones 0, 0, 0), the comment.
    static std::string game_line(const std::string& date, std::vector<BallMarks> frames,
                                 const std::string& comment = kBlankComment) {
        frames.resize(12, BallMarks{0, 0, 0});
        std::string out = date + ",";
        for (const BallMarks& f : frames)
            out += std::to_string(f.first_ball) + "," + std::to_string(f.second_ball) + "," + std::to_string(f.split) + ",";
        return out + comment + "\r\n";
    }

    // Nine frames of 9, 0 followed by the tenth frame's entries.
    static std::vector<BallMarks> nine_misses_then(std::vector<BallMarks> tenth) {
        std::vector<BallMarks> frames(9, BallMarks{9, 0, 0});
        frames.insert(frames.end(), tenth.begin(), tenth.end());
        return frames;
    }

    // A fresh machine and player P1 with the given game file ("" for none);
    // the script typed; the exit status.
    int session(const std::string& games, const std::string& script) {
        reset_machine();
        for (const char* name : {"P1.kwz", "P1.prn", "player.dat"}) std::filesystem::remove(home() / name);
        configure(0);
        if (!games.empty()) home().write("P1.kwz", games);
        return run("P1", script);
    }

    std::string game_file() { return home().read("P1.kwz"); }
};
