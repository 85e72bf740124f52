#pragma once
// The game screen run in-process on a temporary Kegwise home: a player's game
// file and a configuration in, a key script typed, the screen and files read.
#include <optional>
#include <string>

#include "../temp_home.h"
#include "../tui/screen_fixture.h"
#include "app/startup.h"
#include "platform/dos/clock.h"
#include "platform/dos/sjis.h"

inline std::string read_test_data(const std::string& name) {
    std::ifstream in(std::string(KEGWISE_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameScreenFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        home_.emplace();
        clock_fix("2026-12-20 10:00:00");
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        clock_unfix();
        home_.reset();
    }

    TempHome& home() { return *home_; }

    // The text of n cells from (col, row) in UTF-8; a full-width character
    // counts two cells.
    static std::string screen_text(int col, int row, int n) {
        std::string sjis;
        for (int c = col; c < col + n && c < kTextCols; ++c) {
            const TextCell& cell = text_screen.cell[row][c];
            if (cell.part == CellPart::Right) continue;
            if (cell.code == 0xEBA0 || cell.code == 0xEB9F) {  // the strike and spare glyphs
                sjis += cell.code == 0xEBA0 ? "\x82\x77" : "\x81\x5E";
                continue;
            }
            if (cell.part == CellPart::Left) sjis += static_cast<char>(cell.code >> 8);
            sjis += static_cast<char>(cell.code & 0xFF);
        }
        return sjis_to_utf8(sjis);
    }

    // The configuration file with the data directory C:\ and the graph mode.
    void configure(int graph = 1) {
        home().write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t" + std::to_string(graph) + "\r\n");
    }

    // Starts the program's screens for `player`, types `script`; the exit status
    // (3 when the script was used up first). `meanwhile` runs once, after the
    // start-up and before the script's first key is taken.
    int run(const char* player, const std::string& script, std::function<void()> meanwhile = {}) {
        keys(script);
        if (meanwhile) before_first_key(std::move(meanwhile));
        int returned = 0;
        const int status = run_catching_exit([&] { returned = run_game_screen(player); });
        return status == kNoExit ? returned : status;
    }

    // A game file of n games of 9-0 frames, dated 1996-01-01 onwards, one day each.
    static std::string nine_zero_games(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += "1996,1," + std::to_string(i + 1) + ",";
            for (int f = 1; f <= 12; ++f) out += f <= 10 ? "9,0,0," : "0,0,0,";
            out += "game " + std::to_string(i) + "\r\n";
        }
        return out;
    }

private:
    std::optional<TempHome> home_;
};
