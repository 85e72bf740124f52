#pragma once
// The player screen reached through the program's start-up: a configuration
// without PLAYER and a roster file in a temporary Kegwise home.
#include <string>

#include "../app/game_screen_fixture.h"
#include "files/roster_file.h"
#include "tui/fkeys.h"

class PlayerScreenFixture : public GameScreenFixture {
protected:
    // A roster line of a player with games (average and high as given) or without.
    static std::string roster_line(const std::string& name, int games = 0, int average = 0) {
        if (games == 0) return name + ",0,0,0,0,0,0\r\n";
        return name + "," + std::to_string(games) + "," + std::to_string(average) + "," + std::to_string(average + 20) +
               ",1996,3,17\r\n";
    }
    // Players P0 .. P(n-1), each with an empty game file.
    void roster_of(int n) {
        std::string lines;
        for (int i = 0; i < n; ++i) {
            lines += roster_line("P" + std::to_string(i));
            home().write("P" + std::to_string(i) + ".kwz", "");
        }
        home().write("player.dat", lines);
    }
    // The last message shown before the program waited for a key.
    std::string last_message() const {
        auto rows = message_rows();
        return rows.empty() ? "" : trimmed(rows.back());
    }
    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    // The entry numbers shown in the list's first column, first and last row.
    static std::string list_index(int row) {
        std::string s = trimmed(screen_text(2, row, 3));
        return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    }
    static bool labelled(int key) { return current_fkeys().enabled[key - 1] != 0; }
};
