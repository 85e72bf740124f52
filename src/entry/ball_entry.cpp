#include "entry/ball_entry.h"

#include <cstdint>
#include <cstring>

#include "state/settings.h"
#include "game/game_table.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/side_panel.h"

namespace {

constexpr const char* kFirstBallSet = "gG0123456789*$%&'()=";
constexpr const char* kSplitCountSet = "45678=";
constexpr const char* kShiftSplitKeys = "45678$%&'(";
constexpr const char* kSecondBallSet = "-0123456789/";

bool in_set(KeyCode key, const char* set) {
    return key > 0 && key < 128 && std::strchr(set, key) != nullptr;
}

bool is_printable(KeyCode key) { return key >= 0x20 && key <= 0x7E; }

bool shift_held() { return (console_modifiers() & kModShift) != 0; }

// HELP during a ball prompt: the input help of the side panel in or out, as
// HELP does on the game screen.
void toggle_input_help() {
    settings.panel_mode = static_cast<std::int16_t>(settings.panel_mode >= 4 ? settings.panel_mode - 4
                                                                              : settings.panel_mode + 4);
    draw_side_panel();
}

// The pins a first-ball key stands for: '*' 10, 'g'/'G' 0, a digit its value,
// another printable character its code - 32 ('$' 4 .. ')' 9).
std::int16_t first_ball_pins(KeyCode key) {
    if (key == '*') return 10;
    if (key == 'g' || key == 'G') return 0;
    if (key >= '0' && key <= '9') return static_cast<std::int16_t>(key - '0');
    return static_cast<std::int16_t>(key - 32);
}

// The first key of a first-ball prompt with the split flag decided, or 0 to
// start the prompt over.
KeyCode read_first_ball_key(int index, int frame, int col, int row) {
    KeyCode key = read_key_from_set(col, row, kFirstBallSet, true);
    if (key == '=') {
        show_message("split");
        key = read_key_from_set(col, row, kSplitCountSet, true);
        if (key == '=') {
            set_split_flag(index, frame, 0);
            return 0;
        }
        if (is_printable(key)) {
            set_split_flag(index, frame, 1);
            return key;
        }
    }
    if (!shift_held()) {
        set_split_flag(index, frame, 0);
        return key;
    }
    if (in_set(key, kShiftSplitKeys)) {
        set_split_flag(index, frame, 1);
        return key;
    }
    return is_navigation_key(key) ? key : 0;
}

}  // namespace

KeyCode read_key_from_set(int col, int row, const char* set, bool navigation_ends) {
    cursor_mode(3);
    KeyCode key;
    for (;;) {
        kit_set_cursor(col, row);
        kit_cursor_thin(false);
        kit_cursor_show(true);
        key = wait_key();
        if (key == kKeyHelp) {
            toggle_input_help();
            continue;
        }
        if (navigation_ends && is_navigation_key(key)) break;
        if (in_set(key, set)) break;
    }
    cursor_restore();
    return static_cast<KeyCode>(static_cast<std::int8_t>(key & 0xFF));
}

KeyCode enter_first_ball(int index, int frame, int column) {
    const int row = game_mark_row(index);
    KeyCode key;
    do {
        key = read_first_ball_key(index, frame, column + 1, row);
    } while (key == 0);
    if (!is_navigation_key(key)) {
        const std::int16_t pins = set_first_ball(index, frame, first_ball_pins(key));
        if (key == '*' || pins + second_ball(index, frame) > 10) set_second_ball(index, frame, 0);
    }
    draw_ball_marks(index, frame, column, 1);
    return key;
}

KeyCode enter_second_ball(int index, int frame, int column) {
    const int row = game_mark_row(index);
    KeyCode key;
    for (;;) {
        key = read_key_from_set(column + 1, row, kSecondBallSet, true);
        if (key == '/') {
            set_second_ball(index, frame, static_cast<std::int16_t>(10 - first_ball(index, frame)));
        } else if (key == '-') {
            set_second_ball(index, frame, 0);
        } else if (key >= '0' && key <= '9') {
            const int pins = key - '0';
            if (first_ball(index, frame) + pins > 10) continue;
            set_second_ball(index, frame, static_cast<std::int16_t>(pins));
        }
        break;
    }
    draw_ball_marks(index, frame, column - 3, 2);
    return key;
}
