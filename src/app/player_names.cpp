/*
 * Finds the players by searching the data directory for game files and prints each name once.
 */
#include "app/player_names.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/player_name.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/environment.h"

int print_player_names() {
    load_settings_quietly(dos_program_path());
    char pattern[kGamePathBytes];
    // The asterisk stands where a player's name would, which turns the path into a search pattern;
    // the settings come first because they hold the data directory.
    game_file_path(pattern, sizeof pattern, "*");
    std::vector<std::string> names;
    DosFindData dta;
    for (int rc = dos_find_first(pattern, kDosHidden | kDosSystem, dta); rc == 0; rc = dos_find_next(dta)) {
        std::string name = player_of_found_file(dta);
        if (!name.empty()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring repeats, so the sort has to come before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const std::string& n : names) out += n + "\n";
    dos_write_stdout(out);
    return 0;
}
