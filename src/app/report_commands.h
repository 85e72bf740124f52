#pragma once
// The bowler's report, the export and the import from the command line.
#include "app/command_line.h"

// --report PLAYER: writes nothing but the file of --output. 1 for a player
// without a game file, or when that file cannot be written.
int print_report(const CommandLine& command);
// --export PLAYER: the same.
int print_export(const CommandLine& command);
// --import FILE PLAYER: the games appended and saved as every save does (game
// file, roster entry, score sheet), or nothing written at all and 1 with
// every refused row named on standard error.
int import_games_file(const CommandLine& command);
