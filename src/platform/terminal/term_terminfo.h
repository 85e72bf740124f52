#pragma once
// The terminal's terminfo entry (ncursesw's terminfo layer, a library loaded
// by the first terminfo_load), read once.
#include <string>

// Loads the entry named by TERM for the terminal on fd. False (with a
// message in `error`) when TERM is unset or unknown, or the library can't be
// loaded.
bool terminfo_load(int fd, std::string& error);
// A string capability ("kf1", "smcup" ...), or null when the entry has none.
const char* terminfo_string(const char* capname);
// A numeric capability, or -1.
int terminfo_number(const char* capname);
// A boolean capability ("RGB", "Tc" ...): false when absent or unknown.
bool terminfo_flag(const char* capname);
