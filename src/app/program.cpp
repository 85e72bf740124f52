// The program's entry: the command line and what it asks for.
#include <string>

#include "app/command_line.h"
#include "app/league_commands.h"
#include "app/player_names.h"
#include "app/report_commands.h"
#include "app/reports.h"
#include "app/screens.h"
#include "platform/dos/clock.h"
#include "platform/dos/environment.h"
#include "messages/messages.h"
#include "platform/dos/sjis.h"
#include "platform/terminal/term_input.h"
#include "state/own_settings.h"
#include "web/web_serve.h"

// Returns the process's exit status. The tests run top to bottom and the first that matches
// returns, so their order is the precedence: with both want_sheet and want_report set, only the
// score sheet is printed.
int kegwise_main(int argc, char** argv) {
    CommandLine command;
    std::string error;
    // Usage errors give 2, where the commands here that fail at their work give 1. The message is
    // built in UTF-8 and converted, since the DOS console writers take Shift-JIS.
    if (!parse_command_line(argc, argv, command, error)) {
        dos_write_stderr(utf8_to_sjis("kegwise: " + error + "\nTry 'kegwise --help'.\n"));
        return 2;
    }
    if (command.help) {
        dos_write_stdout(usage_text());
        dos_write_stdout("\n" + terminal_keys_help());
        return 0;
    }
    if (command.version) {
        dos_write_stdout("Kegwise " KEGWISE_VERSION "\n");
        return 0;
    }
    // Set before any command runs, so that their messages follow it. An empty lang takes the
    // system's language, "ja" Japanese, and any other value English.
    set_language(command.lang.empty() ? system_language()
                                      : command.lang == "ja" ? Language::Japanese : Language::English);
    if (command.list_players) return print_player_names();
    // Must precede the commands below, which then run under the fixed clock; the player list above
    // returns without it.
    if (!command.clock.empty()) clock_fix(command.clock.c_str());
    own_settings.no_lock_for_run = command.no_lock;
    own_settings.no_lock = command.no_lock;  // and NOLOCK 1, once the settings file is read
    if (command.want_sheet) return print_score_sheet(command.sheet.c_str());
    if (command.want_stats) return print_statistics(command.stats.c_str());
    if (command.want_report) return print_report(command);
    if (command.want_export) return print_export(command);
    if (command.want_import) return import_games_file(command);
    if (command.want_league_new) return make_league(command);
    if (command.want_league_import) return import_league(command);
    if (command.want_league_export) return export_league(command);
    if (command.want_recap) return print_recap(command);
    if (command.want_standings) return print_standings(command);
    if (command.want_league_week) return change_league_week(command);
    // The pins setting is copied here because run_screens, which copies it for the screens, is not
    // reached. An empty listen keeps the default of ServeOptions.
    if (command.serve) {
        own_settings.pins_for_run = command.pins;
        ServeOptions options;
        if (!command.listen.empty()) options.listen = command.listen;
        options.token_file = command.token_file;
        return serve(options);
    }
    return run_screens(command);
}
