#pragma once
// Kegwise's own settings, which the original's configuration file cannot
// hold (config/own_settings_file keeps them beside it). Defined once in
// state/own_settings.cpp.

struct OwnSettings {
    bool pin_entry = false;         // the ball prompts take the pins left standing (this run)
    bool pin_entry_stored = false;  // the same as the settings file keeps it
    bool pins_for_run = false;      // --pins: pin entry on for this run, whatever is stored
    // One Kegwise at a time uses the data directory: saves go on where no
    // file lock can be had (NOLOCK 1 in the settings file, or --no-lock).
    bool no_lock = false;
    bool no_lock_stored = false;   // the same as the settings file keeps it
    bool no_lock_for_run = false;  // --no-lock: for this run, whatever is stored
};

extern OwnSettings own_settings;
