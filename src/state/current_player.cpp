/*
 * Storage for the shared player name and path; zero-filled, so both start as empty strings.
 */
#include "state/current_player.h"

char current_player[15] = {};
char current_game_path[104] = {};
