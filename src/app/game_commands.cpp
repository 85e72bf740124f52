#include "app/game_commands.h"

#include <cstdio>
#include <cstring>

#include "config/config_screen.h"
#include "files/game_file.h"
#include "files/roster_file.h"
#include "players/player_screen.h"
#include "saving/current_games.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/screen.h"
#include "view/game_keys.h"
#include "view/game_list.h"
#include "view/stats_panel.h"

void run_player_command() {
    player_screen();  // reads the chosen player's games as it closes
    draw_game_screen();
    set_game_screen_keys();
    draw_statistics();
}

void run_config_command() {
    char before[sizeof settings.datadir];
    std::snprintf(before, sizeof before, "%s", settings.datadir);
    config_screen();
    if (std::strcmp(before, settings.datadir) != 0) {
        // A new data directory applies at once: the roster and the current
        // player's games are those of the new directory from now on.
        form_roster_path();
        game_file_path(current_game_path, sizeof current_game_path, current_player);
    }
    show_games_anew();
}

void show_games_anew() {
    draw_game_screen();
    load_games();
    set_game_screen_keys();
    draw_statistics();
}

void show_games_reloaded() {
    reload_games();
    set_game_screen_keys();
    draw_statistics();
    if (!load_reported_damage() && !load_found_deleted()) show_message("games changed by another program : reloaded");
}
