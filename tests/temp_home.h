/*
 * Gives a test an empty directory as its home and resets the settings, games and roster, which are
 * globals of the process. Tests therefore construct TempHome first, then choose a player or write
 * files, and keep one alive at a time.
 */
#pragma once
// A fresh Kegwise home (drive C:) in a temporary directory for one test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "state/settings.h"
#include "config/settings_file.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "state/current_player.h"
#include "view/list_cursor.h"

struct TempHome {
    std::filesystem::path dir;
    TempHome() {
        char tmpl[] = "/tmp/kegwise-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        ::setenv("KEGWISE_HOME", dir.c_str(), 1);
        ::unsetenv("KEGWISE_DRIVE_C");
        settings_set_defaults();
        std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
        form_roster_path();
        games_free_all();
        free_roster();
    }
    ~TempHome() {
        games_free_all();
        free_roster();
        std::error_code ec;
        // Owner rights come back first, so a directory the test made read-only can still be
        // emptied; the error code keeps the destructor from throwing.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The current player set to name with its game file on drive C:.
inline void choose_player(const char* name) {
    // Sets the two globals only and reads no file: "P1" gives C:\P1.kwz.
    std::snprintf(current_player, sizeof current_player, "%s", name);
    std::snprintf(current_game_path, sizeof current_game_path, "C:\\%s.kwz", name);
}
