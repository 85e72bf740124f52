#pragma once
// The names of the players that have a game file in the configured data
// directory, for the shell's completion. Writes nothing.

// One name a line, sorted, in UTF-8 on standard output; 0.
int print_player_names();
