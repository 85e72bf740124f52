/*
 * Loads and saves the program's settings as lines of key, TAB and value. A load derives the file's
 * path from the program path, resets what the file may hold, then passes each line through
 * split_setting_line and apply_setting into the shared settings and current_player. A bad line
 * ends the program in settings_error, so the parsing code returns no error codes. save_settings
 * writes to the path a load has set, so a load has to come first.
 */
#include "config/settings_file.h"

#include <cstdio>
#include <cstring>

#include "config/data_directory.h"
#include "config/first_run.h"
#include "state/settings.h"
#include "text/control_bytes.h"
#include "text/decimal.h"
#include "files/leftovers.h"
#include "files/player_name.h"
#include "saving/file_words.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/environment.h"
#include "platform/dos/exit.h"
#include "state/current_player.h"
#include "tui/dialogs.h"
#include "tui/keys.h"
#include "tui/screen.h"

namespace {

constexpr int kLineBuffer = 512;

// Empties the strings by their first byte, so a file without DATADIR or PLAYER leaves none from an
// earlier load.
void clear_player_and_directory() {
    settings.datadir_text[0] = '\0';
    settings.datadir[0] = '\0';
    current_player[0] = '\0';
    current_game_path[0] = '\0';
}

// A text value into a field, or a bad line when it does not fit.
// The text into a field of `size` bytes; one too long is a bad line, reported
// with the value as the file holds it.
void store_text(char* field, std::size_t size, const std::string& text, const std::string& key,
                const std::string& value) {
    // The test is >= because the terminator needs a byte too: a field of 8 holds 7 characters.
    // settings_error does not return, so the copy is reached only when the text fits.
    if (text.size() >= size) settings_error(key.c_str(), value.c_str());
    std::memcpy(field, text.c_str(), text.size() + 1);
}

// PLAYER: upper-cased; a name the name rules refuse counts as no player.
void apply_player(const std::string& value) {
    // An overlong value is never copied, so the name stays empty and the player is cleared, not
    // cut short. Unlike other bad values, this one does not end the program.
    char name[sizeof current_player] = {};
    if (value.size() < sizeof name) {
        std::memcpy(name, value.c_str(), value.size() + 1);
        upcase_name(name);
    }
    if (!is_acceptable_name(name)) name[0] = '\0';
    std::memcpy(current_player, name, sizeof name);
}

// Keys match exactly, case included, and an unknown key is fatal. When a key is repeated, the last
// line wins.
void apply_setting(const std::string& key, const std::string& value) {
    struct Colour {
        const char* key;
        std::int16_t* field;
    };
    const Colour colours[] = {
        {"CLR_FG", &settings.clr_fg},           {"CLR_BG", &settings.clr_bg},
        {"CLR_TITLE", &settings.clr_title},     {"CLR_FUNCTION", &settings.clr_function},
        {"CLR_EVERY_AVE", &settings.clr_every_ave}, {"CLR_TOTAL_AVE", &settings.clr_total_ave},
    };
    for (const Colour& c : colours) {
        if (key == c.key) {
            *c.field = decimal_low16(value.c_str());
            return;
        }
    }
    if (key == "DATADIR") {
        // The raw text is kept for save_settings, so a %NAME% reference survives a save; only
        // datadir gets the expanded form. Expansion can lengthen the text, so it has its own
        // length check.
        store_text(settings.datadir_text, sizeof settings.datadir_text, value, key, value);
        store_text(settings.datadir, sizeof settings.datadir, as_data_directory(expand_env_names(value.c_str())), key,
                   value);
    } else if (key == "PLAYER") {
        apply_player(value);
    } else if (key == "GRAPH") {
        // Only the first character counts: "0" gives 0, while "1" or an empty value gives 1.
        settings.panel_mode = value.c_str()[0] == '0' ? 0 : 1;
    } else {
        settings_error(key.c_str(), value.c_str());
    }
}

void read_settings(DosStream& f) {
    char line[kLineBuffer];
    std::string key, value;
    while (dos_read_line(f, line, sizeof line)) {
        std::size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
        // Blank lines and those starting with ';' are skipped before the split, which would reject
        // them for having no TAB. save_settings does not write them back.
        if (line[0] == '\0' || line[0] == ';') continue;
        split_setting_line(line, key, value);
        apply_setting(key, value);
    }
}

// Steps before the file: the defaults of the settings it may hold, and its path.
void prepare(const char* program_path) {
    settings.panel_mode = 1;
    settings.clr_every_ave = 65;
    settings.clr_total_ave = 33;
    clear_player_and_directory();
    // The path must be set before any line is read, because settings_error prints it.
    replace_extension(program_path, "cfg", settings.config_path, sizeof settings.config_path);
    tell_stuck_leftover(remove_save_leftovers(settings.config_path));
}

}  // namespace

void settings_set_defaults() {
    // Assigns the whole struct, config_path included, so this belongs before a load, not after it.
    settings = Settings{{}, {}, {}, 1, 15, 9, 6, 65, 33, 37, 1};
    clear_player_and_directory();
}

bool load_settings_quietly(const char* program_path) {
    prepare(program_path);
    DosFile f = dos_open(settings.config_path, "r");
    if (!f) {
        first_run_defaults(program_path);
        return false;
    }
    read_settings(*f);
    dos_close(std::move(f));
    return true;
}

void load_settings(const char* program_path) {
    prepare(program_path);
    DosFile f = dos_open(settings.config_path, "r");
    if (!f) {
        run_first_run();
        return;
    }
    read_settings(*f);
    dos_close(std::move(f));
}

void first_run_defaults(const char* program_path) {
    const char* cut = std::strrchr(program_path, '\\');
    // The + 1 keeps the backslash: "C:\KW\KWZ.EXE" gives n = 6 and "C:\KW\". With no backslash,
    // "C:KWZ.EXE" gives "C:".
    std::size_t n = cut ? static_cast<std::size_t>(cut - program_path + 1) : 0;
    if (!cut && program_path[0] && program_path[1] == ':') n = 2;
    // A directory too long for the field becomes empty, since a cut path would name another
    // directory.
    if (n >= sizeof settings.datadir_text) n = 0;
    std::memcpy(settings.datadir_text, program_path, n);
    settings.datadir_text[n] = '\0';
    std::memcpy(settings.datadir, settings.datadir_text, n + 1);
}

bool save_settings() {
    DosFile f = open_or_fatal(settings.config_path, "w");
    if (!f) return false;
    dos_printf(*f, "DATADIR\t%s\n", settings.datadir_text);
    dos_printf(*f, "CLR_TITLE\t%d\n", settings.clr_title);
    dos_printf(*f, "CLR_FUNCTION\t%d\n", settings.clr_function);
    dos_printf(*f, "CLR_FG\t%d\n", settings.clr_fg);
    dos_printf(*f, "CLR_BG\t%d\n", settings.clr_bg);
    dos_printf(*f, "CLR_EVERY_AVE\t%d\n", settings.clr_every_ave);
    dos_printf(*f, "CLR_TOTAL_AVE\t%d\n", settings.clr_total_ave);
    // The graph choice without the help: the help is not shown at start-up.
    dos_printf(*f, "GRAPH\t%d\n", settings.panel_mode >= 4 ? settings.panel_mode - 4 : settings.panel_mode);
    dos_printf(*f, "PLAYER\t%s\n", current_player);
    // The single writes are not checked; success is decided by the close.
    if (!dos_close(std::move(f))) {
        file_fatal("can't write", settings.config_path);
        return false;
    }
    return true;
}

std::string expand_env_names(const char* text) {
    std::string out, name;
    bool in_reference = false;
    for (const char* p = text; *p && *p != '\n'; ++p) {
        char c = *p;
        if (!in_reference) {
            if (c == '%') in_reference = true;
            else out += c;
        } else if (c == '%') {
            // An empty name, as in "%%", is not looked up and adds nothing. With DIR set to C:\K,
            // "%dir%\X" becomes "C:\K\X".
            if (const char* value = name.empty() ? nullptr : dos_getenv(name.c_str())) out += value;
            name.clear();
            in_reference = false;
        } else {
            name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return out;
}

void split_setting_line(const char* line, std::string& key, std::string& value) {
    const char* tab = std::strchr(line, '\t');
    if (!tab) settings_error(line, "");  // the whole line stands as its key
    key.assign(line, static_cast<std::size_t>(tab - line));
    // Only the first TAB separates; later ones stay in the value, which may also be empty.
    value.assign(tab + 1);
}

// Callers rely on this not returning: split_setting_line uses its TAB pointer right after the
// check.
void settings_error(const char* key, const char* value) {
    char buf[1200];
    // The file's bytes as they are, but for control bytes (an ESC would be a
    // terminal's control sequence).
    std::snprintf(buf, sizeof buf, "Illegal Config File : %s,%s:%s\n", escape_control_bytes(key).c_str(),
                  escape_control_bytes(value).c_str(), escape_control_bytes(settings.config_path).c_str());
    dos_write_stderr(buf);
    dos_write_stderr("Remove Config File and Retry\n");
    // With the screen up the report stays readable until a key is pressed.
    if (screen_is_up()) wait_key();
    kit_exit(1);
}
