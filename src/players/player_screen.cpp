/*
 * Runs the player list as a modal loop: the roster is loaded, one key at a time goes to dispatch,
 * and the loop ends when dispatch returns false. The handlers share the roster's selected, top and
 * count, with top never above selected, and draw through the helpers in player_screen_parts.h.
 * player_screen puts the highlight on before each wait, so handlers that move the selection by one
 * row take it off first. The games are released on entry and loaded again at closing, by then for
 * the player chosen here.
 */
#include "players/player_screen.h"

#include <cstdio>

#include "config/settings_file.h"
#include "files/game_file.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "platform/machine/text_screen.h"
#include "state/current_player.h"
#include "players/player_screen_parts.h"
#include "saving/current_games.h"
#include "saving/file_words.h"
#include "state/settings.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/keys.h"
#include "tui/screen.h"
#include "view/list_cursor.h"

namespace {

PlayerRoster& r = player_roster;

// Applied to selected and top alike, so the highlight keeps its row until the end of the list
// stops one of them. With 50 entries, selected 24 and top 21 become 45 and 42, and the next page
// puts both on 49. An empty roster has last = -1, which becomes 0.
std::int16_t page_forward(int value) {
    const int last = r.count - 1;
    const int v = value + kPlayerPageSize < last ? value + kPlayerPageSize : last;
    return static_cast<std::int16_t>(v > 0 ? v : 0);
}

// Stops at 0: selected 24 and top 21 become 3 and 0.
std::int16_t page_back(int value) {
    return static_cast<std::int16_t>(value - kPlayerPageSize > 0 ? value - kPlayerPageSize : 0);
}

void highlight_selected(int on) {
    if (r.count > 0) highlight_area(2, player_row(r.selected), 3, 1, on);
}

// The highlight goes off while selected and top still give its old row. On the top row the list is
// rolled and just the uncovered entry is drawn; top must be lowered before that, since player_row
// counts from it.
void move_up() {
    if (r.selected <= 0) return;
    highlight_selected(0);
    if (r.selected == r.top) {
        --r.top;
        kit_roll_down();
        --r.selected;
        draw_player_row(r.selected);
    } else {
        --r.selected;
    }
}

void move_down() {
    if (r.selected >= r.count - 1) return;
    highlight_selected(0);
    // The bottom row holds entry top + 20. With top 0 and selected 20, top becomes 1 and entry 21
    // is drawn on row 2 + 21 - 1 = 22.
    if (r.selected >= r.top + kPlayerPageSize - 1) {
        ++r.top;
        kit_roll_up();
        ++r.selected;
        draw_player_row(r.selected);
    } else {
        ++r.selected;
    }
}

void sort_by_average() {
    set_sort_callbacks(compare_by_average, move_entry);
    sort_records(r.count);
    tell_roster(save_roster_change(RosterChange::Sort, ""));
    redraw_player_list();
}

// The selected entry becomes the current player, remembered as PLAYER.
void choose_selected() {
    // Needs a roster that is not empty. Name and path are copied because the roster is freed
    // before the games are loaded.
    const PlayerEntry& e = *r.entries[r.selected];
    std::snprintf(current_player, sizeof current_player, "%s", e.name);
    std::snprintf(current_game_path, sizeof current_game_path, "%s", e.game_path);
    save_settings();
}

// The leave keys close the screen only with a player to go back to.
bool may_leave() {
    // An empty roster refuses even when a current player is set. Deleting the current player
    // clears the name, so another must then be selected before leaving.
    if (r.count == 0) show_message("Account Player");
    else if (is_empty_name(current_player)) show_message("Select Player");
    else return true;
    return false;
}

PlayerScreenNight night_from_here = nullptr;
PlayerScreenNight league_from_here = nullptr;

// A league night or the league screen from the player screen, which is
// drawn again afterwards.
void run_from_here(PlayerScreenNight screen) {
    if (!screen) return;
    screen();
    // The other screen may have drawn anywhere, so text and background are cleared before the
    // frame. The highlight comes back at the next turn of the main loop.
    clear_area(0, 1, 80, 23);
    fill_box(0, 16, 640, 368, settings.clr_bg);
    draw_player_frame();
    redraw_player_list();
    set_player_screen_keys();
}

// Runs one key; false when the screen is to close.
bool dispatch(KeyCode key) {
    switch (key) {
    case kKeyUp: move_up(); break;
    case kKeyDown: move_down(); break;
    case kKeyRollUp: r.selected = page_forward(r.selected); r.top = page_forward(r.top); redraw_player_list(); break;
    case kKeyRollDown: r.selected = page_back(r.selected); r.top = page_back(r.top); redraw_player_list(); break;
    case 23: r.selected = r.top = 0; redraw_player_list(); break;  // SHIFT+ROLL DOWN
    case 26:                                                         // SHIFT+ROLL UP
        if (r.count > 0) {
            // top starts at the last entry and scroll_to_selected lowers it by up to 20: with 50
            // entries it goes from 49 to 29, which puts entry 49 on the bottom row.
            r.selected = r.top = static_cast<std::int16_t>(r.count - 1);
            scroll_to_selected();
        }
        redraw_player_list();
        break;
    case kKeyReturn:
        if (r.count == 0) {
            show_message("Account Player ( push F5)");
            break;
        }
        choose_selected();
        return false;
    case kKeyEsc: case 'Q': case 'q': case kKeyF10: return !may_leave();
    case key_fn(5): case 'A': case 'a': register_player(); break;
    case kKeyF1: case 'L': case 'l': tell_roster(rebuild_roster()); redraw_player_list(); set_player_screen_keys(); break;
    // delete_player reads the selected entry without looking at the count, so the letter and DEL
    // also depend on F7 being enabled.
    case key_fn(7): case kKeyDel: case 'D': case 'd': if (fkey_enabled(7)) delete_player(); break;
    case key_fn(8): case 'S': case 's': if (fkey_enabled(8)) sort_by_average(); break;
    case 'N': case 'n': run_from_here(night_from_here); break;
    case 'G': case 'g': run_from_here(league_from_here); break;
    default: break;
    }
    return true;
}

// Waits for a key; a roster another program saved meanwhile is shown as it
// comes, looked for once a second.
KeyCode wait_key_showing_roster() {
    constexpr int kLookEveryMs = 1000;
    KeyCode key;
    while ((key = poll_key_within(kLookEveryMs)) == kKeyNone) {
        if (!roster_changed_on_disk()) continue;
        // Taken off before the reload, which may change the values that give its row.
        highlight_selected(0);
        tell_roster(reload_roster());
        redraw_player_list();
        set_player_screen_keys();
        highlight_selected(1);
    }
    return key;
}

}  // namespace

void player_screen() {
    // The scroll window of the screen underneath (the game list) comes back at closing.
    const ScrollWindow underneath = text_screen.scroll;
    // scroll_to_selected goes by this page size.
    r.page_size = kPlayerPageSize;
    r.count = r.selected = r.top = 0;
    // The list bounds are exclusive, the scroll window's inclusive, hence the - 1.
    kit_set_scroll_window(kPlayerListLeft, kPlayerListTop, kPlayerListRight - 1, kPlayerListBottom - 1);
    games_free_all();
    tell_roster(load_roster());
    push_fkeys();
    draw_player_frame();
    set_player_screen_keys();
    redraw_player_list();
    for (;;) {
        highlight_selected(1);
        const KeyCode key = wait_key_showing_roster();
        show_message("%s", "");
        if (!dispatch(key)) break;
    }
    free_roster();
    load_games();
    kit_set_scroll_window(underneath.left, underneath.top, underneath.right, underneath.bottom);
    pop_fkeys();
    // A damage report from load_games stays on the message line.
    if (!load_reported_damage()) show_message("%s", "");
}

void set_player_screen_night(PlayerScreenNight night) { night_from_here = night; }
void set_player_screen_league(PlayerScreenNight league) { league_from_here = league; }
