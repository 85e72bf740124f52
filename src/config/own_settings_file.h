#pragma once
// Kegwise's own settings in a text file beside the configuration file, named
// after it with ".kegwise" (KWZ.cfg.kegwise: no 8.3 name). Lines of a key, a
// TAB and a value, as the configuration file's: PINS 1 or 0 (pin entry),
// NOLOCK 1 (one Kegwise at a time: saves go on where no file lock can be
// had). Lines of keys this program does not know are kept as they are.
#include <string>

std::string own_settings_path();

// Reads the file beside settings.config_path (a missing or unreadable one
// leaves the defaults); pin entry and saving without a lock are on when
// stored or asked for this run.
void load_own_settings();
// Writes the stored settings by whole-file replace. False after the fatal
// message "can't write : %s" (and CONT).
bool save_own_settings();
