#pragma once
// Kegwise's own settings in a text file beside the configuration file, named
// after it with ".kegwise" (KWZ.cfg.kegwise: no 8.3 name). Lines of a key, a
// TAB and a value, as the configuration file's: PINS 1 or 0; NOLOCK 1 (one
// Kegwise at a time: saves go on where no file lock can be had); the terminal's
// PLANE braille|blocks|off, SPLITMARKS circled|plain and ESCWAIT (the ESC
// wait in milliseconds, 1 to 2000), which no screen changes. Lines of keys
// this program does not know, and the terminal's, are kept as they are.
#include <string>

std::string own_settings_path();

// Reads the file beside settings.config_path (a missing or unreadable one
// leaves the defaults); pin entry and saving without a lock are on when
// stored or asked for this run;
// the terminal's settings take effect, the command line's over the stored.
// A value that is not one of the names or numbers above leaves the default.
void load_own_settings();
// Writes the stored settings by whole-file replace. False after the fatal
// message "can't write : %s" (and CONT).
bool save_own_settings();
