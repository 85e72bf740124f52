// Stand-in until the screens exist: shows PLAYER's score sheet, or how to
// name a player.
#include "app/screens.h"

#include "app/reports.h"
#include "platform/environment.h"

int run_screens(const CommandLine& command) {
    if (command.player.empty()) {
        dos_write_stdout("Kegwise " KEGWISE_VERSION ": no player given.\n"
                         "Name one to see their score sheet: kegwise PLAYER (kegwise --help for more).\n");
        return 0;
    }
    return print_score_sheet(command.player.c_str());
}
