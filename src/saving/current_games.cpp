#include "saving/current_games.h"

#include <cstdio>
#include <string>

#include "files/leftovers.h"
#include "files/program_files.h"
#include "saving/file_words.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/dialogs.h"
#include "tui/screen.h"
#include "view/list_cursor.h"

namespace {

// Whether the last load_games found damaged lines.
bool load_damaged = false;
// Whether the last load_games found the file there but unreadable.
bool load_unreadable = false;
// Whether the last reload found the game file deleted by another program.
bool load_deleted = false;

// The file name of a DOS path: what follows its last separator or drive colon.
const char* file_name_of(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return name;
}

}  // namespace

namespace {

// The words of what a load found beyond the games: lines after a Ctrl-Z, and
// the leaves file's lines that no game got, joined by "; ".
std::string load_findings(const GameFileLoad& load) {
    std::string words;
    auto add = [&words](const std::string& w) { words += (words.empty() ? "" : "; ") + w; };
    auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    const std::string leaves = std::string(file_name_of(current_game_path)) + kLeavesEnd;
    if (load.damage.after_ctrl_z > 0) add(count(load.damage.after_ctrl_z, "line", "lines") + " after a Ctrl-Z");
    if (load.leaves.other_version) add(leaves + " : another version");
    else if (load.leaves.damaged > 0) add(leaves + " : " + count(load.leaves.damaged, "damaged line", "damaged lines"));
    if (load.leaves.unmatched > 0) add(count(load.leaves.unmatched, "line matches", "lines match") + " no game");
    return words;
}

// load_games; with `register_new` false a missing game file registers no
// player (it was deleted by another program).
void load_current_games(bool register_new) {
    show_message("Loading... %s", current_player);
    // the file's: beside the file its links lead to
    tell_stuck_leftover(remove_save_leftovers(settings.datadir, current_game_path));
    const GameFileLoad load = read_player_games_file(register_new);
    if (load.read == GameFileRead::Stopped) tell_read_stop(load.stop);
    if (load.read == GameFileRead::Missing && register_new) show_message("Player %s is New", current_player);
    tell_roster(load.roster);
    tell_file(load.sheet);
    const GameFileDamage& damage = load.damage;
    load_damaged = damage.lines > 0 || damage.after_ctrl_z > 0 || load.leaves.lost > 0 || load.leaves.other_version;
    load_unreadable = load.read == GameFileRead::Unreadable;
    load_deleted = load.read == GameFileRead::Missing && !register_new;
    select_loaded_games();
    const std::string found = load_findings(load);
    if (load_unreadable)
        show_message("can't read : %s", current_game_path);
    else if (damage.lines > 0)
        show_message("%s : %d damaged line%s (first %d)%s%s", file_name_of(current_game_path), damage.lines,
                     damage.lines == 1 ? "" : "s", damage.first_line, found.empty() ? "" : "; ", found.c_str());
    else if (damage.after_ctrl_z > 0)
        show_message("%s : %s", file_name_of(current_game_path), found.c_str());
    else if (load_deleted)
        show_message("%s deleted by another program", current_player);
    else if (!found.empty())
        show_message("%s", found.c_str());
    else
        show_message("done");
}

}  // namespace

void load_games() { load_current_games(true); }

bool load_reported_damage() { return load_damaged || load_unreadable; }
bool load_found_unreadable() { return load_unreadable; }
bool load_found_deleted() { return load_deleted; }

void reload_games() {
    const int selected = list_cursor.selected;
    GameKey key{};
    const bool was_known = known_game_key(selected, key);
    const int top = list_cursor.top;
    // A game file that was there and is gone was deleted by another program
    // (the player screen's delete): the player is not registered again
    // until a game is entered and saved.
    load_current_games(!game_file_deleted_on_disk());
    list_cursor.top = static_cast<std::int16_t>(top);
    const int j = was_known ? find_game(key, selected) : -1;
    place_selection(j >= 0 ? j : selected);
}

SaveReport save_change(const GameChange& change) {
    SaveReport report = save_change_of_games(change);
    follow_saved_place(report.place);
    tell_save(report);
    return report;
}

bool save_games() { return save_change(GameChange{GameChangeKind::Whole, 0, 0}).result == SaveResult::Saved; }
