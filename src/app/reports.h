#pragma once
// The commands that print a player's data and write nothing.

// The score sheet as the .prn file holds it. 1 for a player without a game file.
int print_score_sheet(const char* player);
// The statistics as "name value" lines. 1 for a player without a game file.
int print_statistics(const char* player);
