/*
 * Passes a label or null for all ten function keys on each call, so it has to run again when the
 * game count leaves or reaches zero.
 */
#include "view/game_keys.h"

#include "game/current_games.h"
#include "tui/fkeys.h"

void set_game_screen_keys() {
    const bool games = game_count() > 0;
    set_fkey_label(1, "1 Player");
    set_fkey_label(2, "2 conFig");
    set_fkey_label(3, games ? "3 Graph" : nullptr);
    set_fkey_label(4, games ? "4 Change" : nullptr);
    set_fkey_label(5, "5 NewData");
    set_fkey_label(6, nullptr);
    set_fkey_label(7, games ? "7 Delete" : nullptr);
    set_fkey_label(8, games ? "8 Sort" : nullptr);
    set_fkey_label(9, "9 Help");
    set_fkey_label(10, "10 Quit");
}
