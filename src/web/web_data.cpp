/*
 * Loads the settings and the players' data for the web answers. web_data_start comes first, as it
 * reads the settings and forms the roster path; web_read_player then replaces the shared current
 * player and games on each call.
 */
#include "web/web_data.h"

#include <cstdio>

#include "config/own_settings_file.h"
#include "config/settings_file.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/save_lock.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "platform/dos/environment.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/dialogs.h"

bool web_data_start(std::string& failure) {
    load_settings_quietly(dos_program_path());
    load_own_settings();
    form_roster_path();
    if (const std::string unmapped = unmapped_drive_text(settings.datadir); !unmapped.empty()) {
        failure = unmapped + " (DATADIR " + settings.datadir + ")";
        return false;
    }
    return true;
}

void web_set_player(const std::string& player) {
    std::snprintf(current_player, sizeof current_player, "%s", player.c_str());
    // The path is formed from the name as copied, so a name cut to the buffer's size also decides
    // the file.
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    set_player_name(current_games(), current_player);
}

GameFileRead web_read_player(const std::string& player) {
    web_set_player(player);
    const DosLock reading = take_read_lock();  // the game file and its leaves as one state
    const GameFileRead read = read_game_file(current_game_path);
    if (read == GameFileRead::Loaded || read == GameFileRead::Stopped) {
        attach_leaves(current_game_path);
        attach_marks(current_game_path, current_game_list());
    }
    // Runs after a failed read as well, so the figures follow whatever games are now in memory.
    compute_statistics();
    return read;
}
