#include "app/game_screen.h"

#include "app/game_commands.h"
#include "entry/game_editor.h"
#include "state/settings.h"
#include "game/date_stamp.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "saving/file_words.h"
#include "platform/dos/clock.h"
#include "platform/machine/text_screen.h"
#include "tui/dialogs.h"
#include "tui/fkeys.h"
#include "tui/keys.h"
#include "tui/screen.h"
#include "view/game_keys.h"
#include "view/game_list.h"
#include "view/list_cursor.h"
#include "view/side_panel.h"
#include "view/stats_panel.h"

namespace {

ListCursor& t = list_cursor;

void highlight_selected(int on) {
    if (game_count() > 0) highlight_area(0, game_mark_row(t.selected), 3, 2, on);
}

void move_up() {
    if (t.selected <= 0) return;
    highlight_selected(0);
    if (t.selected == t.top) {
        --t.top;
        kit_roll_down();
        kit_roll_down();
        --t.selected;
        draw_game_row(t.selected, 13);
    } else {
        --t.selected;
    }
}

void move_down() {
    if (t.selected >= game_count() - 1) return;
    highlight_selected(0);
    if (t.selected == t.top + t.page_size - 1) {
        ++t.top;
        kit_roll_up();
        kit_roll_up();
        ++t.selected;
        draw_game_row(t.selected, 13);
    } else {
        ++t.selected;
    }
}

std::int16_t page_forward(int value) {
    const int last = game_count() - 1;
    return static_cast<std::int16_t>(value + t.page_size < last ? value + t.page_size : last);
}

std::int16_t page_back(int value) {
    return static_cast<std::int16_t>(value - t.page_size > 0 ? value - t.page_size : 0);
}

void sort_by_date() {
    set_sort_callbacks(compare_by_date, move_record);
    sort_records(game_count());
    compute_running_values(current_games());  // a new order changes no score and no figure
    draw_statistics();
    const SaveReport saved = save_change({GameChangeKind::Sort, 0, 0});
    if (saved.result != SaveResult::Saved) {
        // What is on screen is what the file holds now, or the sort not saved.
        set_game_screen_keys();
        draw_statistics();
    }
    if (saved.result == SaveResult::Partly) show_save_end(saved);
}

void toggle_graph() {
    if (settings.panel_mode == 0) {
        settings.panel_mode = 1;
    } else if (settings.panel_mode == 1) {
        settings.panel_mode = 0;
    }
    draw_side_panel();
}

void toggle_help() {
    settings.panel_mode = static_cast<std::int16_t>(settings.panel_mode >= 4 ? settings.panel_mode - 4
                                                                              : settings.panel_mode + 4);
    draw_side_panel();
}

// Waits for a key with the clock going; games another program saved in the
// meantime are shown as they come. The clock is drawn before the first wait,
// so the screen shown while the program waits is complete from its first
// picture; a key typed already (a key script's) is read first, as the poll
// would read it. Between keys the program sleeps until the clock's next
// second: the clock and the look at the game file then, once a second.
KeyCode wait_with_clock() {
    if (!key_waiting()) show_clock(10, 15, settings.clr_fg);
    KeyCode key;
    while ((key = poll_key_within(clock_ms_to_next_second())) == kKeyNone) {
        if (games_changed_on_disk()) {
            highlight_selected(0);
            show_games_reloaded();
            highlight_selected(1);
        }
        show_clock(10, 15, settings.clr_fg);
    }
    return key;
}

// Runs one key's command; false when the loop is to end.
bool dispatch(KeyCode key) {
    switch (key) {
    case kKeyUp: move_up(); break;
    case kKeyDown: move_down(); break;
    case kKeyRollUp:
        if (game_count() == 0) break;
        t.selected = page_forward(t.selected);
        t.top = page_forward(t.top);
        redraw_game_list();
        break;
    case kKeyRollDown:
        t.selected = page_back(t.selected);
        t.top = page_back(t.top);
        redraw_game_list();
        break;
    case 23: t.selected = t.top = 0; redraw_game_list(); break;           // SHIFT+ROLL DOWN
    case 26: select_last_game(); redraw_game_list(); break;               // SHIFT+ROLL UP
    case kKeyEsc: case 'Q': return false;
    case 'q': case kKeyF10: return !ask_yes_no("Quit ?");
    case 'P': case 'p': case kKeyF1: run_player_command(); break;
    case 'F': case 'f': case key_fn(2): run_config_command(); break;
    case 'G': case 'g': case key_fn(3): if (fkey_enabled(3)) toggle_graph(); break;
    case 'H': case 'h': case kKeyHelp: case key_fn(9): toggle_help(); break;
    case 'C': case 'c': case key_fn(4): if (fkey_enabled(4)) change_game(); break;
    case 'N': case 'n': case key_fn(5): new_game(); break;
    case kKeyDel: case 'D': case 'd': case key_fn(7): if (fkey_enabled(7)) delete_game(); break;
    case 'S': case 's': case key_fn(8): if (fkey_enabled(8)) sort_by_date(); break;
    default: break;
    }
    return true;
}

}  // namespace


void show_clock(int col, int row, int attr) {
    DateStamp now{};
    datestamp_now(now);
    print_at(col, row, attr, "%4d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
             now.second);
}

void game_screen_loop() {
    for (;;) {
        highlight_selected(1);
        const KeyCode key = wait_with_clock();
        show_message("%s", "");
        if (!dispatch(key)) return;
    }
}
