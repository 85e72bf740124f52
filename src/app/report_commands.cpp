#include "app/report_commands.h"

#include <string>

#include "app/reports.h"
#include "files/game_file.h"
#include "files/roster_file.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "platform/dos/exit.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"
#include "report/export_games.h"
#include "report/import_games.h"
#include "report/report_figures.h"
#include "report/report_writer.h"
#include "state/current_player.h"

namespace {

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
// The games from `before` on are the new ones, appended to what is on disk
// when the save comes.
bool save_with_honest_report(int before) {
    const int added = game_table.count - before;
    try {
        return save_change({GameChangeKind::Append, before, added}) == SaveResult::Saved;
    } catch (const ProgramExit&) {
        if (last_save_wrote_game_file())
            host_write_stderr("kegwise: the " + std::to_string(added) + " games were saved in " +
                              sjis_to_utf8(current_game_path) +
                              " all the same (only the roster or the score sheet failed): do not import them again\n");
        throw;
    }
}

// The page to --output's file, else to the standard output; false after
// telling why the file could not be written.
bool put_page(const CommandLine& command, const std::string& page) {
    if (command.output_file.empty()) {
        host_write_stdout(page);
        return true;
    }
    if (host_write_file(command.output_file, page)) return true;
    host_write_stderr("kegwise: can't write " + command.output_file + "\n");
    return false;
}

std::string report_in_format(const std::string& format, const ReportFigures& figures, const ReportPage& page) {
    if (format == "json") return report_json(figures, page);
    if (format == "html") return report_html(figures, page);
    return report_text(figures, page);
}

}  // namespace

int print_report(const CommandLine& command) {
    if (!read_known_player(command.report.c_str())) return 1;
    ReportPage page{sjis_to_utf8(current_player), {command.since, command.until}, std::nullopt};
    if (command.handicap_basis) page.handicap = HandicapRule{*command.handicap_basis, *command.handicap_percent};
    const ReportFigures figures = compute_report(page.range);
    return put_page(command, report_in_format(command.format, figures, page)) ? 0 : 1;
}

int print_export(const CommandLine& command) {
    if (!read_known_player(command.export_player.c_str())) return 1;
    return put_page(command, command.format == "json" ? export_json(sjis_to_utf8(current_player)) : export_csv()) ? 0 : 1;
}

int import_games_file(const CommandLine& command) {
    std::string text;
    if (!host_read_file(command.import_file, text)) {
        host_write_stderr("kegwise: can't read " + command.import_file + "\n");
        return 1;
    }
    GameFileDamage damage;
    const GameFileRead read = read_player_games(command.import_player.c_str(), &damage);
    if (read == GameFileRead::Unreadable) {
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    const int before = game_table.count;
    std::vector<ImportError> errors;
    if (!import_csv(text, errors)) {
        report_refusals(command.import_file, errors);
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    if (!roster_has_room_for(current_player)) {
        host_write_stderr("kegwise: the roster is full (" + std::to_string(kMaxPlayers) + " players): " +
                          sjis_to_utf8(current_player) + " can't be registered; nothing imported\n");
        return 1;
    }
    compute_statistics();
    keep_before_next_save(read, damage);  // a damaged file is kept as it was, as after a load on the screen
    const int added = game_table.count - before;
    if (!save_with_honest_report(before)) return 1;
    host_write_stdout(std::to_string(added) + " games imported into " + sjis_to_utf8(current_player) +
                      " (" + std::to_string(game_table.count) + " in all)\n");
    return 0;
}
