#pragma once
// The game screen's function-key labels.

// Graph, Change, Delete and Sort only while there are games; F6 never.
void set_game_screen_keys();
