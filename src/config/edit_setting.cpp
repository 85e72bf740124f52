#include <cstdio>
#include <cstring>
#include <string>

#include "config/config_choosers.h"
#include "config/config_screen.h"
#include "config/data_directory.h"
#include "state/own_settings.h"
#include "state/settings.h"
#include "config/settings_file.h"
#include "platform/dos/dos_dirs.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/line_edit.h"
#include "tui/paths.h"
#include "tui/screen.h"

namespace {

constexpr int kEditBuffer = 80;                   // the editor's text: up to 78 bytes
constexpr const char* kAskPath = "Input Full-path";
constexpr const char* kTextTooLong = "Too long : DATADIR holds at most 65 bytes";
constexpr const char* kPathTooLong = "Too long : the expanded DATADIR holds at most 79 bytes";

// Leading spaces would become part of every path formed from the directory.
void trim_left(char* text) {
    const std::size_t spaces = std::strspn(text, " ");
    std::memmove(text, text + spaces, std::strlen(text + spaces) + 1);
}

// A host directory typed into the field ("/home/me/bowling", "~/bowling")
// becomes the DOS path that names it, checked from then on as if typed so.
// The refusal when that path does not fit the field, else null.
const char* host_dir_as_dos(char* text, std::size_t size) {
    const std::string dos = dos_path_of_host_dir(text);
    if (dos.empty()) return nullptr;
    if (dos.size() >= sizeof settings.datadir_text || dos.size() + 1 >= size) return kTextTooLong;
    std::snprintf(text, size, "%s", dos.c_str());
    return nullptr;
}

// Stores a typed data directory text and its expansion; the refusal to show
// when either does not fit its setting (then nothing is stored).
const char* store_datadir(const char* text) {
    if (std::strlen(text) >= sizeof settings.datadir_text) return kTextTooLong;
    const std::string expanded = expand_env_names(text);
    if (expanded.size() >= sizeof settings.datadir) return kPathTooLong;
    std::snprintf(settings.datadir_text, sizeof settings.datadir_text, "%s", text);
    std::snprintf(settings.datadir, sizeof settings.datadir, "%s", expanded.c_str());
    return nullptr;
}

// Edited until the expanded data directory has a drive and a directory and
// can hold the files (a missing one is made on yes). A text too long for the
// setting, or a directory that cannot be used, is refused with a message that
// says why and edited again. ESC goes back to the text the edit began with.
void edit_data_directory() {
    char previous[sizeof settings.datadir_text];
    std::snprintf(previous, sizeof previous, "%s", settings.datadir_text);
    char text[kEditBuffer + 2];  // ensure_dir_separator may add one byte
    std::snprintf(text, sizeof text, "%s", previous);
    std::string prompt = kAskPath;
    for (;;) {
        show_message("%s", prompt.c_str());
        edit_scroll_field(kConfigValueCol, kConfigFirstRow, kDatadirShown, kEditBuffer, text);
        const bool escaped = last_key() == kKeyEsc;
        if (escaped) std::snprintf(text, sizeof text, "%s", previous);
        trim_left(text);
        trim_right(text);
        const char* too_long = host_dir_as_dos(text, sizeof text);
        ensure_dir_separator(text);
        if (!too_long) too_long = store_datadir(text);
        draw_setting_value(0);
        if (too_long) prompt = too_long;
        else if (!is_full_path(settings.datadir)) prompt = kAskPath;
        else if (escaped) return;
        else if ((prompt = refuse_data_directory(settings.datadir)).empty()) return;
    }
}

void edit_graph_choice() {
    static constexpr const char* texts[2] = {"TIMES", "DATE"};
    const int help = settings.panel_mode >= 4 ? 4 : 0;
    const int chosen = choose_option(kConfigValueCol, kConfigFirstRow + 7, 2, graph_choice(settings.panel_mode), texts);
    // The help stays as it was: only the graph behind it is chosen here.
    settings.panel_mode = static_cast<std::int16_t>(chosen + help);
}

// Pin entry on or off, for this run and the runs after it.
void edit_pins_choice() {
    static constexpr const char* texts[2] = {"OFF", "ON"};
    const int chosen = choose_option(kConfigValueCol, kOwnSettingsRow, 2, own_settings.pin_entry ? 1 : 0, texts);
    own_settings.pin_entry = own_settings.pin_entry_stored = chosen == 1;
}

}  // namespace

void edit_setting(int index) {
    show_message("Input");
    switch (index) {
    case 0: edit_data_directory(); break;
    case 1: choose_text_attr(settings.clr_fg); break;
    case 2: choose_text_attr(settings.clr_every_ave); break;
    case 3: choose_text_attr(settings.clr_total_ave); break;
    case 4: choose_graph_colour(settings.clr_bg); break;
    case 5: choose_graph_colour(settings.clr_title); break;
    case 6: choose_graph_colour(settings.clr_function); break;
    case 7: edit_graph_choice(); break;
    default: edit_pins_choice(); break;
    }
    draw_setting_value(index);
    show_message("%s", "");
}
