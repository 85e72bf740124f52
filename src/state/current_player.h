#pragma once
// The current player: whose games are the current games (game/current_games.h). Defined once in
// state/current_player.cpp.

// Up to 14 bytes of Shift-JIS and a terminator; empty while no player is chosen.
extern char current_player[15];
// The current player's game file path, "%s%s.kwz" of the data directory and the name.
extern char current_game_path[104];
