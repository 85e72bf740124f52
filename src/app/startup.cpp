#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/game_commands.h"
#include "app/game_screen.h"
#include "view/game_keys.h"
#include "config/own_settings_file.h"
#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/league_file.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "night/league_screen.h"
#include "night/night_screen.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"
#include "platform/dos/environment.h"
#include "platform/dos/exit.h"
#include "platform/machine/text_screen.h"
#include "state/current_player.h"
#include "players/player_screen.h"
#include "saving/file_words.h"
#include "text/field_text.h"
#include "tui/dialogs.h"
#include "tui/keys.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/list_cursor.h"
#include "view/marks.h"
#include "view/stats_panel.h"

namespace {

// The glyphs are blank once the program has ended.
void blank_glyphs() {
    constexpr std::uint8_t blank[32] = {};
    kit_define_char(kStrikeGlyph, blank);
    kit_define_char(kSpareGlyph, blank);
}

// The ListWindow: the list area of the game screen in text cells (bounds
// exclusive), also the text scroll window while the game screen shows.
struct ListWindow {
    int left, top, right, bottom;
};
constexpr ListWindow kListCells = {0, 2, 80, 14};

void set_list_scroll_window() {
    kit_set_scroll_window(kListCells.left, kListCells.top, kListCells.right - 1, kListCells.bottom - 1);
}

}  // namespace

void init_game_list() {
    list_cursor.page_size = 6;
    kit_define_char(kStrikeGlyph, kStrikePattern);
    kit_define_char(kSpareGlyph, kSparePattern);
    kit_on_exit(blank_glyphs);
    games_free_all();
    list_cursor.top = 0;
    set_list_scroll_window();
}

namespace {

// The league asked for on the message line, read; false (told on the
// message line) when none is given or it does not read.
bool league_from_message_line(std::string& path, League& league, DosFileStamp& known) {
    char name[kMaxNameBytes + 1] = {};
    pad_field(name, kMaxNameBytes);
    ask_text("League :", name);
    if (last_key() == kKeyEsc) {
        show_message("abort");
        return false;
    }
    upcase_name(trim_right(name));
    if (!is_acceptable_league_name(name)) {
        show_message("Illegal League-name");
        return false;
    }
    path = league_file_path(name);
    LeagueFileError error;
    const LeagueRead read = read_league_file(path.c_str(), league, error, &known);
    if (read == LeagueRead::Missing) show_message("no league : %s", path.c_str());
    else if (read != LeagueRead::Loaded) show_message("can't read : %s line %d", path.c_str(), error.line);
    return read == LeagueRead::Loaded;
}

// N on the player screen: the league asked for on the message line, its
// night screen on the week it opens.
void night_from_player_screen() {
    std::string path;
    League league;
    DosFileStamp known;
    if (!league_from_message_line(path, league, known)) return;
    std::string why;
    std::size_t index = 0;
    if (!open_night_week(league, std::nullopt, index, why)) show_message("%s", utf8_to_sjis(why).c_str());
    else night_screen(league, path, known, index);
}

// G on the player screen: the league asked for on the message line, its
// league screen.
void league_from_player_screen() {
    std::string path;
    League league;
    DosFileStamp known;
    if (league_from_message_line(path, league, known)) league_screen(league, path, known);
}

}  // namespace

int run_game_screen(const char* player) {
    char title[81];
    std::snprintf(title, sizeof title, "Kegwise ver %s", "1.20");
    screen_start();
    screen_frame(title);
    set_rebuild_progress(show_rebuild_progress);
    load_settings(dos_program_path());
    load_own_settings();
    init_game_list();
    form_roster_path();
    set_player_screen_night(night_from_player_screen);
    set_player_screen_league(league_from_player_screen);
    if (player != nullptr) {  // a PLAYER argument, a blank one too, replaces the configured player
        std::snprintf(current_player, sizeof current_player, "%s", player);
        upcase_name(current_player);
    }
    while (is_empty_name(current_player)) {
        show_message("Select Player");
        player_screen();
    }
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    show_games_anew();
    game_screen_loop();
    screen_end();
    return 0;
}

namespace {

// The screen and settings both league screens start from.
void start_league_screens() {
    char title[81];
    std::snprintf(title, sizeof title, "Kegwise ver %s", "1.20");
    screen_start();
    screen_frame(title);
    load_settings(dos_program_path());
    load_own_settings();
}

// What follows the league file's path when it could not be read.
std::string league_fault_text(const LeagueFileError& error) {
    return (error.line ? " line " + std::to_string(error.line) : std::string()) + ": " + error.reason +
           " (the file is left as it is)";
}

}  // namespace

int run_night_screens(const char* league_name, std::optional<int> week) {
    start_league_screens();
    init_game_list();
    form_roster_path();
    const std::string path = league_file_path(league_name);
    League league;
    LeagueFileError error;
    std::string why;
    std::size_t index = 0;
    DosFileStamp known;
    const LeagueRead read = read_league_file(path.c_str(), league, error, &known);
    if (read == LeagueRead::Loaded && open_night_week(league, week, index, why)) {
        night_screen(league, path, known, index);
        screen_end();
        return 0;
    }
    screen_end();
    std::string text = "kegwise: " + sjis_to_utf8(path);
    if (read == LeagueRead::Missing) text += ": no such league";
    else if (read == LeagueRead::Loaded) text += ": " + why;
    else text += league_fault_text(error);
    host_write_stderr(text + "\n");
    return 1;
}

int run_league_screens(const char* league_name) {
    start_league_screens();
    const std::string path = league_file_path(league_name);
    League league;
    LeagueFileError error;
    DosFileStamp known;
    const LeagueRead read = read_league_file(path.c_str(), league, error, &known);
    if (read == LeagueRead::Loaded) {
        league_screen(league, path, known);
        screen_end();
        return 0;
    }
    screen_end();
    std::string text = "kegwise: " + sjis_to_utf8(path);
    if (read == LeagueRead::Missing) text += ": no such league";
    else text += league_fault_text(error);
    host_write_stderr(text + "\n");
    return 1;
}
