#pragma once
// The configuration file: lines of KEY, TAB and value beside the program.
#include <string>

// The defaults, the configuration file path from the program's path, then
// the file, or the first run when there is none. A bad line ends the
// program with exit status 1 (settings_error).
void load_settings(const char* program_path);
// As load_settings, but without a file only the first run's defaults are
// set: nothing is drawn or written. False when there was no file.
bool load_settings_quietly(const char* program_path);
// The first run's data directory: the program's path up to and including
// its last backslash (its drive and colon when it has none).
void first_run_defaults(const char* program_path);
// Replaces the file with the nine settings. False when it was not written.
bool save_settings();

// The text up to its end or a line feed with every %NAME% replaced by that
// environment variable (names upper-cased; unset names and a reference left
// open give nothing).
std::string expand_env_names(const char* text);
// Splits at the first TAB; a line without one is reported by settings_error.
void split_setting_line(const char* line, std::string& key, std::string& value);
// "Illegal Config File" on standard error, then exit status 1.
[[noreturn]] void settings_error(const char* key, const char* value);

// Every setting at the value it has when the program starts (the screen
// colours included), the data directory and the current player empty.
void settings_set_defaults();
