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

namespace {

// The player of one match of "*.kwz": the base name, when the name rules take it.
bool player_of(const DosFindData& found, std::string& name) {
    if (found.attrib & kDosDirectory) return false;
    char base[sizeof found.name];
    std::memcpy(base, found.name, sizeof base);
    if (char* dot = std::strchr(base, '.')) *dot = '\0';
    if (!is_acceptable_name(base)) return false;
    name = base;
    return true;
}

}  // namespace

int print_player_names() {
    load_settings_quietly(dos_program_path());
    char pattern[kGamePathBytes];
    game_file_path(pattern, sizeof pattern, "*");
    std::vector<std::string> names;
    DosFindData dta;
    for (int rc = dos_find_first(pattern, kDosHidden | kDosSystem, dta); rc == 0; rc = dos_find_next(dta)) {
        std::string name;
        if (player_of(dta, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const std::string& n : names) out += n + "\n";
    dos_write_stdout(out);
    return 0;
}
