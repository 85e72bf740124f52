#include "saving/current_games.h"

#include <cstdio>

#include "messages/messages.h"
#include "files/leftovers.h"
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

// The file name of a DOS path: what follows its last separator or drive colon.
const char* file_name_of(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return name;
}

}  // namespace

void load_games() {
    show_message("Loading... %s", current_player);
    // the file's: beside the file its links lead to
    tell_stuck_leftover(remove_save_leftovers(settings.datadir, current_game_path));
    const GameFileLoad load = read_player_games_file();
    if (load.read == GameFileRead::Stopped) tell_read_stop(load.stop);
    if (load.read == GameFileRead::Missing) {
        show_message("Player %s is New", current_player);
        tell_roster(load.roster);
    }
    const GameFileDamage& damage = load.damage;
    load_damaged = damage.lines > 0 || damage.after_ctrl_z > 0;
    load_unreadable = load.read == GameFileRead::Unreadable;
    select_loaded_games();
    char lost[64] = "";
    if (load.leaves_lost > 0)
        std::snprintf(lost, sizeof lost, load.leaves_lost == 1 ? tr("%d game lost its leaves") : tr("%d games lost their leaves"),
                      load.leaves_lost);
    char after[48] = "";
    if (damage.after_ctrl_z > 0)
        std::snprintf(after, sizeof after, "%d line%s after a Ctrl-Z", damage.after_ctrl_z,
                      damage.after_ctrl_z == 1 ? "" : "s");
    if (load_unreadable)
        show_message("can't read : %s", current_game_path);
    else if (damage.lines > 0)
        show_message("%s : %d damaged line%s (first %d)%s%s%s%s", file_name_of(current_game_path), damage.lines,
                     damage.lines == 1 ? "" : "s", damage.first_line, after[0] ? "; " : "", after, lost[0] ? "; " : "",
                     lost);
    else if (after[0])
        show_message("%s : %s%s%s", file_name_of(current_game_path), after, lost[0] ? "; " : "", lost);
    else if (lost[0])
        show_message("%s", lost);
    else
        show_message("done");
}

bool load_reported_damage() { return load_damaged || load_unreadable; }
bool load_found_unreadable() { return load_unreadable; }

void reload_games() {
    const int selected = list_cursor.selected;
    GameKey key{};
    const bool was_known = known_game_key(selected, key);
    const int top = list_cursor.top;
    load_games();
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
