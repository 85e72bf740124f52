#include "app/reports.h"

#include <cstdio>
#include <string>

#include "config/own_settings_file.h"
#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/game_walk.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/leftovers.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "text/control_bytes.h"
#include "files/score_sheet.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "platform/dos/environment.h"
#include "platform/dos/host_files.h"
#include "saving/file_words.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "tui/dialogs.h"

namespace {

// Callers cast their integers to long long because a plain int converts equally well to this
// overload and to the double one, and such a call would not compile.
void line(std::string& out, const char* name, long long value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %lld\n", name, value);
    out += buf;
}

// Rates are rounded to two decimals: 1.5 is written as 1.50 and 2.346 as 2.35.
void line(std::string& out, const char* name, double value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %.2f\n", name, value);
    out += buf;
}

}  // namespace

namespace {

// What a command does before it reads a player's games: the settings, the
// player's game file path, the leftovers of interrupted saves swept. False
// after telling why the games cannot be read.
bool ready_to_read(const char* player) {
    load_settings_quietly(dos_program_path());
    load_own_settings();  // NOLOCK: whether a save may go on without a lock
    form_roster_path();
    std::snprintf(current_player, sizeof current_player, "%s", player);
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    if (const std::string unmapped = unmapped_drive_text(settings.datadir); !unmapped.empty()) {
        dos_write_stderr("kegwise: " + unmapped + " (DATADIR " + settings.datadir + ")\n");
        return false;
    }
    // What interrupted saves left is swept as the screens sweep it.
    tell_stuck_leftover(remove_save_leftovers(settings.datadir, current_game_path));
    return true;
}

void tell_unknown_player(const char* player) {
    std::string msg = escape_control_bytes(std::string("kegwise: unknown player ") + player + ": no game file " +
                                           current_game_path) + "\n";
    dos_write_stderr(msg);
}

// The player's games, read as read_player_games says. Only a read that a
// save will follow notes the file's games for that save (each formatted
// again): a command that only shows them skips that work.
GameFileRead read_games_of(const char* player, GameFileDamage* damage, bool for_a_save) {
    if (!ready_to_read(player)) return GameFileRead::Unreadable;
    GameFileStop stop;
    const DosLock reading = take_read_lock();  // the game file and its leaves as one state
    GameFileRead read = for_a_save ? read_current_games(damage, &stop) : read_game_file(current_game_path, damage, nullptr, &stop);
    if (read == GameFileRead::Unreadable) file_refusal("can't read", current_game_path);
    if (read == GameFileRead::Stopped) {
        // A command never goes on with part of a player's games.
        tell_read_stop(stop, Telling::Command);
        return GameFileRead::Unreadable;
    }
    if (read == GameFileRead::Loaded) {
        attach_leaves(current_game_path);
        attach_marks(current_game_path, current_game_list());
    }
    return read;
}

}  // namespace

GameFileRead read_player_games(const char* player, GameFileDamage* damage) {
    return read_games_of(player, damage, true);
}

bool open_known_player(const char* player, GameWalk& walk, WalkReading how) {
    if (!ready_to_read(player)) return false;
    const GameFileRead read = walk.open(current_game_path, nullptr, how);
    if (read == GameFileRead::Unreadable) file_refusal("can't read", current_game_path);
    if (read == GameFileRead::Missing) tell_unknown_player(player);
    return read == GameFileRead::Loaded;
}

bool walk_ended_whole(GameWalk& walk) {
    GameFileStop stop;
    if (walk.finish(&stop) == GameFileRead::Loaded) return true;
    // A command never goes on with part of a player's games.
    tell_read_stop(stop, Telling::Command);
    return false;
}

bool read_known_player(const char* player, Figures figures) {
    const GameFileRead read = read_games_of(player, nullptr, false);
    if (read == GameFileRead::Unreadable) return false;
    if (read == GameFileRead::Missing) {
        tell_unknown_player(player);
        return false;
    }
    if (figures == Figures::All) compute_statistics();
    else compute_scores(current_games());
    return true;
}

int print_score_sheet(const char* player) {
    if (!read_known_player(player, Figures::Scores)) return 1;
    // The header holds the player's name (Shift-JIS); the rows after it are
    // ASCII and go out as they are.
    bool header = true;
    format_score_sheet(current_player, [&header](std::string_view piece) {
        if (header) dos_write_stdout(piece);
        else host_write_stdout(piece);
        header = false;
    });
    return 0;
}

int print_statistics(const char* player) {
    // The games are summed as they are read: none is held.
    // The figures are written once every game is read: the file is read as
    // the walk goes, no copy of it held.
    GameWalk walk;
    if (!open_known_player(player, walk, WalkReading::AsItGoes)) return 1;
    StatsTally tally;
    GameRecord game;
    while (walk.next(game)) add_to_statistics(tally, game);
    if (!walk_ended_whole(walk)) return 1;
    const PlayerStats s = finish_statistics(tally);
    StatsFigures f = stats_figures(s, s.games);
    std::string out;
    line(out, "games", static_cast<long long>(s.games));
    line(out, "high", static_cast<long long>(s.high));
    line(out, "strikes", static_cast<long long>(s.strikes));
    line(out, "spares", static_cast<long long>(s.spares));
    line(out, "splits", static_cast<long long>(s.splits));
    line(out, "gutters", static_cast<long long>(s.gutters));
    line(out, "fouls", static_cast<long long>(s.fouls));
    line(out, "racks", static_cast<long long>(s.racks));
    line(out, "total_pins", static_cast<long long>(s.total_pins));
    line(out, "first_ball_pins", static_cast<long long>(s.first_ball_pins));
    line(out, "average", static_cast<long long>(s.average));
    line(out, "after_strike_pins", static_cast<long long>(s.after_strike_pins));
    line(out, "after_spare_pins", static_cast<long long>(s.after_spare_pins));
    line(out, "after_strike_frames", static_cast<long long>(s.after_strike_frames));
    line(out, "after_spare_frames", static_cast<long long>(s.after_spare_frames));
    line(out, "strikes_per_game", f.strikes_per_game);
    line(out, "spares_per_game", f.spares_per_game);
    line(out, "gutters_per_game", f.gutters_per_game);
    line(out, "fouls_per_game", f.fouls_per_game);
    line(out, "splits_per_game", f.splits_per_game);
    line(out, "percent", static_cast<long long>(f.percent));
    line(out, "after_strike", f.after_strike);
    line(out, "after_spare", f.after_spare);
    line(out, "first_pin", f.first_pin);
    line(out, "practice_games", static_cast<long long>(s.practice_games));
    line(out, "practice_average", static_cast<long long>(average_of(s.practice_pins, s.practice_games)));
    dos_write_stdout(out);
    return 0;
}
