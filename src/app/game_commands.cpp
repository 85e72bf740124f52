#include "app/game_commands.h"

#include "config/config_screen.h"
#include "files/game_file.h"
#include "players/player_screen.h"
#include "view/game_keys.h"
#include "view/game_list.h"
#include "view/stats_panel.h"

void run_player_command() {
    player_screen();
    draw_game_screen();
    set_game_screen_keys();
    draw_statistics();
}

void run_config_command() {
    config_screen();
    draw_game_screen();
    load_games();
    draw_statistics();
}
