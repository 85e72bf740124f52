#include "view/stats_panel.h"

#include "state/settings.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/marks.h"
#include "view/side_panel.h"

namespace {

// The cells of each column's figures: from column 2 up to the right column,
// from column 16 up to the box's edge (the side panel starts at column 31).
constexpr int kLeftColumn = 2, kLeftEnd = 16;
constexpr int kRightColumn = 16, kRightEnd = 30;

}  // namespace

void draw_statistics() {
    redraw_game_list();
    print_at(2, 15, 33, "%s", current_player);

    const PlayerStats& stats = current_games().stats;
    const StatsFigures f = stats_figures(stats, stats.games);
    const int fg = settings.clr_fg;
    // A figure wider than its format (a file's out-of-range values) may have
    // run past its field: the fields are cleared before they are written.
    clear_area(kLeftColumn, 16, kLeftEnd, 22);
    clear_area(kRightColumn, 16, kRightEnd, 22);  // row 21: the fouls, when shown
    // The games counted: practice games are in no figure of the panel.
    if (stats.games <= 9999) print_at(2, 16, fg, "Games :  %3d", stats.games);
    else print_at(2, 16, fg, "Games : %5d", stats.games);  // 10000 in the same 13 cells
    print_at(2, 17, fg, "Avg.  :  %3d", current_games().stats.average);
    print_at(2, 18, fg, "%s    :%5.2f", kStrikeText, f.strikes_per_game);
    print_at(2, 19, fg, "%s    :%5.2f", kSpareText, f.spares_per_game);
    print_at(2, 20, fg, "\x82\x66    :%5.2f", f.gutters_per_game);
    print_at(2, 21, fg, "Split :%5.2f", f.splits_per_game);

    print_at(16, 16, fg, "High   : %3d", current_games().stats.high);
    print_at(16, 17, fg, "Percent: %3d%%", f.percent);
    print_at(16, 18, fg, "After%s:%5.2f", kStrikeText, f.after_strike);
    print_at(16, 19, fg, "After%s:%5.2f", kSpareText, f.after_spare);
    print_at(16, 20, fg, "1st Pin:%5.2f", f.first_pin);
    // Fouls in the right column's free row, once the player has fouled: the
    // panel of a player without fouls is as it always was.
    if (stats.fouls > 0) print_at(16, 21, fg, "Foul   :%5.2f", f.fouls_per_game);

    draw_side_panel();
}
