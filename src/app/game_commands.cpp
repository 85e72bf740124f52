#include "app/game_commands.h"

// Stand-ins until the player and configuration screens exist: their keys do nothing yet.
void run_player_command() {}
void run_config_command() {}
