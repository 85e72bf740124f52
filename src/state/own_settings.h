#pragma once
// Kegwise's own settings, which the original's configuration file cannot
// hold (config/own_settings_file keeps them beside it). Defined once in
// state/own_settings.cpp.
#include <optional>

#include "platform/machine/display_options.h"

struct OwnSettings {
    bool pin_entry = false;         // the ball prompts take the pins left standing (this run)
    bool pin_entry_stored = false;  // the same as the settings file keeps it
    bool pins_for_run = false;      // --pins: pin entry on for this run, whatever is stored
    // One Kegwise at a time uses the data directory: saves go on where no
    // file lock can be had (NOLOCK 1 in the settings file, or --no-lock).
    bool no_lock = false;
    bool no_lock_stored = false;   // the same as the settings file keeps it
    bool no_lock_for_run = false;  // --no-lock: for this run, whatever is stored
    // How the terminal shows the plane and the split marks, and its ESC wait
    // in milliseconds (0: its own), as stored (PLANE, SPLITMARKS, ESCWAIT)
    // and as the command line asks for this run (--plane, --split-marks).
    PlaneStyle plane_stored = PlaneStyle::Braille;
    SplitMarks split_marks_stored = SplitMarks::Circled;
    int escape_wait_stored = 0;
    std::optional<PlaneStyle> plane_for_run;
    std::optional<SplitMarks> split_marks_for_run;
};

extern OwnSettings own_settings;
