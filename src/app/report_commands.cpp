#include "app/report_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/kept_copy.h"
#include "files/roster_file.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "platform/dos/environment.h"
#include "platform/dos/exit.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"
#include "report/export_games.h"
#include "report/import_games.h"
#include "report/report_figures.h"
#include "report/report_writer.h"
#include "state/current_player.h"

namespace {

// The player's games read from the data directory of the configuration
// file (or the first run's default). Missing when there is no game file.
GameFileRead read_games_of(const std::string& player, GameFileDamage* damage = nullptr) {
    load_settings_quietly(dos_program_path());
    form_roster_path();
    std::snprintf(current_player, sizeof current_player, "%s", player.c_str());
    game_file_path(current_game_path, sizeof current_game_path, current_player);
    return read_game_file(current_game_path, damage);
}

bool read_known_player(const std::string& player) {
    if (read_games_of(player) == GameFileRead::Missing) {
        host_write_stderr("kegwise: unknown player " + sjis_to_utf8(player) + ": no game file " +
                          sjis_to_utf8(current_game_path) + "\n");
        return false;
    }
    compute_statistics();
    return true;
}

// True when the roster has the player or room for it (as registering on
// the player screen needs).
bool roster_takes(const char* player) {
    load_roster();
    bool listed = false;
    for (int i = 0; i < player_roster.count; ++i) listed = listed || std::strcmp(player_roster.entries[i]->name, player) == 0;
    const bool room = listed || player_roster.count < kMaxPlayers;
    free_roster();
    return room;
}

void report_refusals(const std::string& file, const std::vector<ImportError>& errors) {
    std::string text;
    for (const ImportError& e : errors) {
        text += "kegwise: " + file;
        if (e.line > 0) text += " line " + std::to_string(e.line);
        text += ": " + e.reason + "\n";
    }
    host_write_stderr(text);
}

// save_games, and when it ends the program at a fatal message after the
// game file was written (the roster or the score sheet failed), a word that
// the games are in the file all the same, so that nobody imports them twice.
bool save_with_honest_report(int before) {
    const int after = game_table.count;
    try {
        return save_games();
    } catch (const ProgramExit&) {
        read_game_file(current_game_path);
        if (game_table.count == after)
            host_write_stderr("kegwise: the " + std::to_string(after - before) + " games were saved in " +
                              sjis_to_utf8(current_game_path) +
                              " all the same (only the roster or the score sheet failed): do not import them again\n");
        throw;
    }
}

}  // namespace

int print_report(const CommandLine& command) {
    if (!read_known_player(command.report)) return 1;
    ReportPage page{sjis_to_utf8(current_player), {command.since, command.until}, std::nullopt};
    if (command.handicap_basis) page.handicap = HandicapRule{*command.handicap_basis, *command.handicap_percent};
    const ReportFigures figures = compute_report(page.range);
    host_write_stdout(command.format == "json" ? report_json(figures, page) : report_text(figures, page));
    return 0;
}

int print_export(const CommandLine& command) {
    if (!read_known_player(command.export_player)) return 1;
    host_write_stdout(command.format == "json" ? export_json(sjis_to_utf8(current_player)) : export_csv());
    return 0;
}

int import_games_file(const CommandLine& command) {
    std::string text;
    if (!host_read_file(command.import_file, text)) {
        host_write_stderr("kegwise: can't read " + command.import_file + "\n");
        return 1;
    }
    GameFileDamage damage;
    const GameFileRead read = read_games_of(command.import_player, &damage);
    const int before = game_table.count;
    std::vector<ImportError> errors;
    if (!import_csv(text, errors)) {
        report_refusals(command.import_file, errors);
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    if (!roster_takes(current_player)) {
        host_write_stderr("kegwise: the roster is full (" + std::to_string(kMaxPlayers) + " players): " +
                          sjis_to_utf8(current_player) + " can't be registered; nothing imported\n");
        return 1;
    }
    compute_statistics();
    // A file holding what the save would not write back (damaged lines, games
    // past the table) is kept as it was first, as after a load on the screen.
    if ((damage.rewritten > 0 || read == GameFileRead::Stopped) && !keep_game_file(current_game_path)) return 1;
    if (!save_with_honest_report(before)) return 1;
    host_write_stdout(std::to_string(game_table.count - before) + " games imported into " + sjis_to_utf8(current_player) +
                      " (" + std::to_string(game_table.count) + " in all)\n");
    return 0;
}
