/*
 * Reads and rewrites a small text file of keys and values separated by a tab. Loading needs
 * config_path set and must come before saving: it fills the stored values, derives those in force
 * from them and the run's options, and keeps the other lines. Saving writes the whole file anew
 * from the stored values, so options given for one run stay out of it.
 */
#include "config/own_settings_file.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/leftovers.h"
#include "files/program_files.h"
#include "platform/dos/dos_files.h"
#include "platform/machine/display_options.h"
#include "saving/file_words.h"
#include "state/own_settings.h"
#include "state/settings.h"
#include "tui/dialogs.h"

namespace {

constexpr int kLineBuffer = 512;

// The lines of keys this program does not know, as read, for the next save.
std::vector<std::string> other_lines;

}  // namespace

std::string own_settings_path() { return std::string(settings.config_path) + kOwnSettingsEnd; }

namespace {

// A terminal setting's line: taken when its value is good, and kept for
// the next save in every case (no screen changes it).
void take_terminal_setting(const std::string& text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) return;
    const std::string key = text.substr(0, tab), value = text.substr(tab + 1);
    if (key == "PLANE") plane_style_named(value.c_str(), own_settings.plane_stored);
    if (key == "SPLITMARKS") split_marks_named(value.c_str(), own_settings.split_marks_stored);
    if (key == "ESCWAIT") {
        char* end = nullptr;
        const long ms = std::strtol(value.c_str(), &end, 10);
        // A number must be read, with nothing after it, and lie in 1..2000: "50" gives 50, while
        // "", "50ms" and "0" leave the 0 set before reading.
        if (end != value.c_str() && *end == 0 && ms >= 1 && ms <= 2000) own_settings.escape_wait_stored = static_cast<int>(ms);
    }
}

}  // namespace

void load_own_settings() {
    tell_stuck_leftover(remove_save_leftovers(own_settings_path().c_str()));
    // Set before the file is opened, so a missing file or line leaves these values and a second
    // load keeps nothing of the first.
    own_settings.pin_entry_stored = false;
    own_settings.no_lock_stored = false;
    own_settings.plane_stored = PlaneStyle::Braille;
    own_settings.split_marks_stored = SplitMarks::Circled;
    own_settings.escape_wait_stored = 0;
    other_lines.clear();
    if (DosFile f = dos_open(own_settings_path().c_str(), "r")) {
        char line[kLineBuffer];
        while (dos_read_line(*f, line, sizeof line)) {
            std::string text = line;
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // The prefix includes the tab, 5 bytes in all; any value but exactly "1" is off.
            if (text.rfind("PINS\t", 0) == 0) own_settings.pin_entry_stored = text.substr(5) == "1";
            else if (text.rfind("NOLOCK\t", 0) == 0) own_settings.no_lock_stored = text.substr(7) == "1";
            else if (!text.empty()) other_lines.push_back(text);
            take_terminal_setting(text);
        }
    }
    // The run's options can switch these two on but not off; for the plane and split marks below,
    // the run's choice replaces the stored one.
    own_settings.pin_entry = own_settings.pin_entry_stored || own_settings.pins_for_run;
    own_settings.no_lock = own_settings.no_lock_stored || own_settings.no_lock_for_run;
    kit_set_display_options(own_settings.plane_for_run.value_or(own_settings.plane_stored),
                            own_settings.split_marks_for_run.value_or(own_settings.split_marks_stored),
                            own_settings.escape_wait_stored);
}

bool save_own_settings() {
    const std::string path = own_settings_path();
    DosFile f = open_or_fatal(path.c_str(), "w");
    if (!f) return false;
    dos_printf(*f, "PINS\t%d\n", own_settings.pin_entry_stored ? 1 : 0);
    // A missing line loads as off, so only on is written.
    if (own_settings.no_lock_stored) dos_printf(*f, "NOLOCK\t1\n");
    // The PLANE, SPLITMARKS and ESCWAIT lines are among these, which is how they outlast a save.
    for (const std::string& line : other_lines) dos_printf(*f, "%s\n", line.c_str());
    if (!dos_close(std::move(f))) {
        fatal_message("can't write : %s", path.c_str());
        return false;
    }
    return true;
}
