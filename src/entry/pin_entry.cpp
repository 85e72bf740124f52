#include "entry/pin_entry.h"

#include <cstdint>
#include <cstdio>

#include "messages/messages.h"
#include "entry/practice_key.h"
#include "game/current_games.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "state/own_settings.h"
#include "state/settings.h"
#include "tui/screen.h"
#include "view/deck_panel.h"
#include "view/game_list.h"

namespace {

constexpr const char* kCountRefused = N_("pins: mark the pins left standing (1-9, 0) and RETURN");

// The ball's name above the deck: its frame and its number in the frame.
void ball_title(BallSpot spot, char* out, std::size_t size) {
    const int frame = spot.entry > 10 ? 10 : spot.entry;
    int ball = spot.slot + 1;
    if (spot.entry == 11) ball = 2 + spot.slot;
    if (spot.entry == 12) ball = 3;
    std::snprintf(out, size, tr("Frame %d  ball %d"), frame, ball);
}

// A digit typed with SHIFT, whatever character the layout made of it.
bool is_shifted_count(KeyCode key) {
    // Modifiers and key number belong to the key just read, so this must run before the next
    // wait_key.
    if ((console_modifiers() & kModShift) == 0) return false;
    if (key >= '0' && key <= '9') return true;
    return key_digit(console_key_number()) >= 0;
}

bool moves_on(KeyCode key) { return is_navigation_key(key) && key != kKeyShiftLeft && key != kKeyLeft && key != kKeyEsc; }

// Stores the ball with `standing` left and says what it was.
KeyCode take_ball(int index, BallSpot spot, PinSet standing) {
    // The count is read back after the throw, so the returned character matches the record: a
    // first_ball of 7 gives '7'.
    throw_ball(index, spot, standing);
    const BallPair& b = game_record(index).ball[spot.entry];
    if (spot.slot == 0) return b.first_ball == 10 ? '*' : static_cast<KeyCode>('0' + b.first_ball);
    return standing == kNoPins ? '/' : static_cast<KeyCode>('0' + b.second_ball);
}

// The ball a key stands for with `marked` on the deck, or -1 for a key that
// takes no ball.
int standing_of_key(KeyCode key, BallSpot spot, PinSet before, PinSet marked) {
    if (key == kKeyReturn) return marked;
    if (spot.slot == 0 && (key == '*' || key == 'x' || key == 'X')) return kNoPins;
    if (spot.slot == 1 && key == '/') return kNoPins;
    // No pin fell, so the set left standing is the set before the ball.
    if (key == '-' || (spot.slot == 0 && (key == 'g' || key == 'G'))) return before;
    return -1;
}

}  // namespace

bool enters_pins(int index) { return own_settings.pin_entry && (index >= game_count() || has_leaves(index)); }

KeyCode enter_ball_by_pins(int index, BallSpot spot, int column) {
    const PinSet before = standing_before(index, spot);
    PinSet marked = static_cast<PinSet>(ball_leave(index, spot).value_or(kNoPins) & before);
    char title[32];
    ball_title(spot, title, sizeof title);
    const int row = game_mark_row(index);
    KeyCode result;
    cursor_mode(3);
    for (;;) {
        draw_deck(before, marked, title, spot.slot == 0);
        kit_set_cursor(column + 1, row);
        kit_cursor_thin(false);
        kit_cursor_show(true);
        const KeyCode key = wait_key();
        if (key == kKeyHelp) {
            settings.panel_mode = static_cast<std::int16_t>(settings.panel_mode >= 4 ? settings.panel_mode - 4
                                                                                      : settings.panel_mode + 4);
            continue;
        }
        if (is_practice_key(key)) {
            toggle_practice(index);
            continue;
        }
        // A foul takes no pin: the deck stands as it was before the ball.
        if (key == 'f' || key == 'F') {
            result = take_ball(index, spot, before);
            set_foul(game_record(index), spot.entry, spot.slot, true);
            break;
        }
        // The keys of their own meaning first: '*' is SHIFT with a digit key on some layouts.
        if (const int standing = standing_of_key(key, spot, before, marked); standing >= 0) {
            result = take_ball(index, spot, static_cast<PinSet>(standing));
            set_foul(game_record(index), spot.entry, spot.slot, false);
            break;
        }
        if (key == '=' || (key > ' ' && key < 127 && is_shifted_count(key))) {
            show_message("%s", tr(kCountRefused));
            continue;
        }
        if (key >= '0' && key <= '9') {
            const int pin = key == '0' ? 10 : key - '0';
            if (has_pin(before, pin)) marked = static_cast<PinSet>(marked ^ pin_bit(pin));
            continue;
        }
        if (moves_on(key)) {
            if (!ball_leave(index, spot)) {
                take_ball(index, spot, marked);
                set_foul(game_record(index), spot.entry, spot.slot, false);
            }
            result = key;
            break;
        }
        if (key == kKeyEsc || key == kKeyShiftLeft || key == kKeyLeft) {
            result = key;
            break;
        }
    }
    cursor_restore();
    draw_ball_marks(index, spot.entry, spot.slot == 0 ? column : column - 3, spot.slot + 1);
    return result;
}
