#pragma once
// The settings that survive from one run to the next (the configuration file),
// defined once in state/settings.cpp.
#include <cstdint>

struct Settings {
    char datadir_text[66];      // DATADIR as typed, %NAME% references kept; at most 65 bytes
    char datadir[80];           // the same expanded: every data file's path begins with it
    char config_path[80];       // the program's path with the extension "cfg"
    std::int16_t clr_fg;        // TextAttr of ordinary text
    std::int16_t clr_bg;        // graphics colour of the work area
    std::int16_t clr_title;     // graphics colour of the title bar
    std::int16_t clr_function;  // graphics colour inside enabled function-key labels
    std::int16_t clr_every_ave; // TextAttr of each game's final score in the list
    std::int16_t clr_total_ave; // TextAttr of the running average in the list
    std::int16_t clr_highlight; // TextAttr of selections; never stored
    std::int16_t panel_mode;    // 0 graph by game, 1 graph by date, +4 while the help shows
};

extern Settings settings;
