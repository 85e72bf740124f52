#include <cstdio>
#include <cstring>
#include <string>

#include "state/settings.h"
#include "files/kept_copy.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/player_name.h"
#include "files/program_files.h"
#include "files/score_sheet.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "platform/dos/dos_files.h"
#include "state/current_player.h"
#include "players/player_screen_parts.h"
#include "saving/file_words.h"
#include "tui/dialogs.h"
#include "tui/screen.h"

namespace {

PlayerRoster& r = player_roster;

// Entries after `index` move one slot earlier; the last slot is released.
void close_gap(int index) {
    for (int i = index; i < r.count; ++i) entry_copy(*r.entries[i], *r.entries[i + 1]);
    r.entries[r.count].reset();
}

}  // namespace

bool backup_game_file(const char* path, FileOutcome* kept) {
    char backup[kGamePathBytes];
    replace_extension(path, kBackupExtension, backup, sizeof backup);
    // The leaves and the marks go with their games: a player registered
    // again under the name starts without them, and the backup keeps them.
    const std::string leaves = leaves_file_path(path), backup_leaves = leaves_file_path(backup);
    const std::string marks = marks_file_path(path), backup_marks = marks_file_path(backup);
    // An older backup is a player deleted before: kept as it is, not replaced.
    for (const std::string& older : {std::string(backup), backup_leaves, backup_marks}) {
        const FileOutcome copy = keep_game_file(older.c_str());
        if (not_written(copy)) {
            if (kept) *kept = copy;
            return false;
        }
    }
    dos_delete(backup);
    dos_delete(backup_leaves.c_str());
    dos_rename(leaves.c_str(), backup_leaves.c_str());
    dos_delete(backup_marks.c_str());
    dos_rename(marks.c_str(), backup_marks.c_str());
    return dos_rename(path, backup);
}

void delete_player() {
    const int index = r.selected;
    const PlayerEntry& e = *r.entries[index];
    if (!ask_yes_no("Delete %s. OK ? ", e.name)) {
        show_message("abort");
        return;
    }
    // The game file is moved aside while no other process saves into it.
    SaveLock lock = take_save_lock();
    tell_lock(lock.state);
    if (!lock.ok) return;
    FileOutcome kept;
    if (!backup_game_file(e.game_path, &kept) && not_written(kept)) {
        tell_file(kept);
        show_message("%s : not deleted", e.name);
        return;
    }
    show_message("deleted");
    dos_delete(score_sheet_path(e.name).c_str());
    --r.count;
    if (std::strcmp(e.name, current_player) == 0) {
        current_player[0] = '\0';
        current_game_path[0] = '\0';
    }
    const std::string name = e.name;
    close_gap(index);
    if (r.selected == r.count && r.selected > 0) --r.selected;
    if (r.top > r.selected) r.top = r.selected;
    tell_roster(save_roster_change(RosterChange::Remove, name.c_str()));
    redraw_player_list();
    set_player_screen_keys();
}
