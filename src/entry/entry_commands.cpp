#include <algorithm>
#include <cstdint>
#include <memory>

#include "entry/game_editor.h"
#include "files/game_file.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "saving/current_games.h"
#include "saving/file_words.h"
#include "tui/dialogs.h"
#include "tui/screen.h"
#include "view/game_keys.h"
#include "view/game_list.h"
#include "view/list_cursor.h"
#include "view/stats_panel.h"

namespace {

ListCursor& t = list_cursor;

// The message after a command's save: "done", "not saved", or the files
// that were not written. A refusal or a change by another program has told
// its own words.
void report_save(const SaveReport& saved) { show_save_end(saved); }

// The games as they are after a save: the keys, the statistics and the list.
void show_saved_games() {
    set_game_screen_keys();
    draw_statistics();
}

// After another program changed the game this command changed: the typed
// game is offered as a new game, so that nothing typed is lost unasked.
void offer_unsaved_game() {
    std::unique_ptr<GameRecord> typed = take_unsaved_game();
    if (!typed) return;
    show_saved_games();
    if (game_count() >= kMaxGames || !ask_yes_no("changed by another program : add as GAME %d ?", game_count())) {
        show_message("abort");
        return;
    }
    const int index = game_count();
    current_game_list().slot[index] = std::move(typed);
    ++current_game_list().count;
    compute_statistics();
    const SaveReport saved = save_change({GameChangeKind::Append, index, 1});
    show_saved_games();
    report_save(saved);
}

}  // namespace

void change_game() {
    show_message("Input Data:");
    if (edit_game(t.selected) == 1) {
        compute_statistics();
        const SaveReport saved = save_change({GameChangeKind::Replace, t.selected, 1});
        show_saved_games();
        report_save(saved);
        if (saved.result == SaveResult::Changed) offer_unsaved_game();
    } else {
        show_message("abort");
        redraw_game_list();
    }
}

void new_game() {
    const std::int16_t kept_selected = t.selected, kept_top = t.top;
    if (game_count() >= kMaxGames) {
        show_notice("limit is %d", kMaxGames);
        return;
    }
    const int index = game_count();
    t.selected = static_cast<std::int16_t>(index);
    t.top = static_cast<std::int16_t>(std::max(0, index - (t.page_size - 1)));
    redraw_game_list();
    current_game_list().slot[index] = game_alloc();
    if (current_game_list().slot[index]) {
        game_init_blank(index);
        draw_game_number(index, 1);
        highlight_area(0, game_mark_row(index), 3, 2, 1);  // the selection, as for a changed game
        if (edit_game(index) == 1) {
            ++current_game_list().count;
            compute_statistics();
            const SaveReport saved = save_change({GameChangeKind::Append, index, 1});
            show_saved_games();
            if (saved.result != SaveResult::Saved) report_save(saved);
            return;
        }
        current_game_list().slot[index].reset();
    }
    t.selected = kept_selected;
    t.top = kept_top;
    redraw_game_list();
}

void delete_game() {
    if (!ask_yes_no("Delete GAME %d", t.selected)) {
        show_message("abort");
        return;
    }
    const int removed = t.selected;
    remove_game(current_game_list(), removed);
    if (t.selected == game_count() && game_count() > 0) --t.selected;
    // The view follows a selection that moved above its first row.
    if (t.selected < t.top) t.top = static_cast<std::int16_t>(std::max(0, t.selected - t.page_size + 1));
    compute_statistics();
    const SaveReport saved = save_change({GameChangeKind::Remove, removed, 1});
    show_saved_games();
    report_save(saved);
}
