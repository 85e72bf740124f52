#include "entry/ball_entry.h"

#include <cstdint>
#include <cstring>

#include "state/settings.h"
#include "entry/practice_key.h"
#include "game/current_games.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/side_panel.h"

namespace {

constexpr const char* kSplitCountSet = "45678=";
constexpr const char* kSecondBallSet = "-0123456789/fF";
// Characters that mean a first ball of their own, with or without SHIFT: the
// digits, the gutter ('g', 'G' and '-', as score sheets write it), the strike,
// the foul ('f', 'F') and '=' before a split count.
constexpr const char* kFirstBallOwnMeaning = "0123456789gG-xX*=fF";

bool in_set(KeyCode key, const char* set) {
    return key > 0 && key < 128 && std::strchr(set, key) != nullptr;
}

// The digit key 4..9 of a character the JIS digit row types with SHIFT there
// ('$' 4 .. ')' 9), read as that key where the front-end does not tell the
// key; -1 for any other character.
int jis_shifted_digit(KeyCode key) {
    if (key <= 0 || key >= 128) return -1;
    const std::size_t at = kJisShiftedDigitRow.find(static_cast<char>(key));
    return at != std::string_view::npos && at >= 3 ? static_cast<int>(at) + 1 : -1;
}

bool is_printable(KeyCode key) { return key >= 0x20 && key <= 0x7E; }

// HELP during a ball prompt: the input help of the side panel in or out, as
// HELP does on the game screen.
void toggle_input_help() {
    settings.panel_mode = static_cast<std::int16_t>(settings.panel_mode >= 4 ? settings.panel_mode - 4
                                                                              : settings.panel_mode + 4);
    draw_side_panel();
}

BallHelp ball_help = toggle_input_help;

// What a key means at a first-ball prompt.
struct FirstBall {
    enum class Kind : std::uint8_t { Ignored, Navigation, SplitCount, Ball };
    Kind kind = Kind::Ignored;
    std::int16_t pins = 0;  // Ball: 0..10
    bool split = false;     // Ball: the split flag it stores
    bool foul = false;      // Ball: a foul (0 pins)
};

FirstBall ball(int pins, bool split) { return {FirstBall::Kind::Ball, static_cast<std::int16_t>(pins), split}; }
FirstBall foul_ball() { return {FirstBall::Kind::Ball, 0, false, true}; }

bool is_split_count(int pins) { return pins >= 4 && pins <= 8; }

// A ball of a character that means one of its own: a digit (with SHIFT a
// split of 4..8, another count is no split key), the gutter, the strike.
FirstBall ball_of_character(KeyCode key, bool shift) {
    if (key == '=') return {FirstBall::Kind::SplitCount};
    if (key == '*' || key == 'x' || key == 'X') return ball(10, false);
    if (key == 'g' || key == 'G' || key == '-') return ball(0, false);
    if (key == 'f' || key == 'F') return foul_ball();
    const int digit = key - '0';
    if (!shift) return ball(digit, false);
    return is_split_count(digit) ? ball(digit, true) : FirstBall{};
}

// A character without a meaning of its own: the key that typed it decides,
// SHIFT with the key 4..8 of either keyboard a split of that count, whatever
// the layout made of it. Where the key is not known, the JIS keyboard's
// characters of those keys stand for them ('$' 4 .. '(' 8, ')' 9 without SHIFT).
FirstBall ball_of_key(KeyCode key, bool shift, std::uint8_t key_number) {
    int digit = key_digit(key_number);
    if (key_number == kKeyUnknown) digit = jis_shifted_digit(key);
    if (digit < 0) return {};
    if (!shift) return ball(digit, false);
    return is_split_count(digit) ? ball(digit, true) : FirstBall{};
}

// The meaning of the key just read (its modifiers and key number are the
// console's for that byte).
FirstBall first_ball_of(KeyCode key) {
    if (is_navigation_key(key)) return {FirstBall::Kind::Navigation};
    if (!is_printable(key)) return {};
    const bool shift = (console_modifiers() & kModShift) != 0;
    if (in_set(key, kFirstBallOwnMeaning)) return ball_of_character(key, shift);
    return ball_of_key(key, shift, console_key_number());
}

// Waits at (col, row) for a key that `accept` takes or, with navigation_ends,
// a navigation key; HELP toggles the input help, and with a game (index >= 0)
// the practice key marks it practice or not. The key comes back widened from
// a signed 8-bit character code.
template <typename Accept>
KeyCode read_key_where(int col, int row, bool navigation_ends, Accept accept, int index = -1) {
    cursor_mode(3);
    KeyCode key;
    for (;;) {
        kit_set_cursor(col, row);
        kit_cursor_thin(false);
        kit_cursor_show(true);
        key = wait_key();
        if (key == kKeyHelp) {
            if (ball_help) ball_help();
            continue;
        }
        if (index >= 0 && is_practice_key(key)) {
            toggle_practice(index);
            continue;
        }
        if (navigation_ends && is_navigation_key(key)) break;
        if (accept(key)) break;
    }
    cursor_restore();
    return static_cast<KeyCode>(static_cast<std::int8_t>(key & 0xFF));
}

// The first ball read at (col, row): a ball with its split flag, or the
// navigation key that ended the prompt with no ball typed. '=' then a count
// is a split of that count; '=' twice clears the frame's split flag and the
// prompt starts over.
FirstBall read_first_ball(int index, int frame, int col, int row, KeyCode& key) {
    for (;;) {
        key = read_key_where(col, row, true,
                             [](KeyCode k) { return first_ball_of(k).kind != FirstBall::Kind::Ignored; }, index);
        const FirstBall got = first_ball_of(key);
        if (got.kind != FirstBall::Kind::SplitCount) return got;
        show_message("split");
        key = read_key_from_set(col, row, kSplitCountSet, true);
        if (key == '=') {
            set_split_flag(index, frame, 0);
            continue;
        }
        if (!is_printable(key)) return {FirstBall::Kind::Navigation};
        return ball(key - '0', true);
    }
}

}  // namespace

BallHelp set_ball_help(BallHelp help) {
    const BallHelp before = ball_help;
    ball_help = help;
    return before;
}

KeyCode read_key_from_set(int col, int row, const char* set, bool navigation_ends) {
    return read_key_where(col, row, navigation_ends, [set](KeyCode key) { return in_set(key, set); });
}

KeyCode enter_first_ball(int index, int frame, int column) {
    KeyCode key = 0;
    const FirstBall got = read_first_ball(index, frame, column + 1, game_mark_row(index), key);
    if (got.kind == FirstBall::Kind::Ball) {
        set_foul(game_record(index), frame, 0, got.foul);
        set_split_flag(index, frame, got.split ? 1 : 0);
        const std::int16_t pins = set_first_ball(index, frame, got.pins);
        if (pins == 10 || pins + second_ball(index, frame) > 10) set_second_ball(index, frame, 0);
        if (pins == 10) key = '*';
    }
    draw_ball_marks(index, frame, column, 1);
    return key;
}

KeyCode enter_second_ball(int index, int frame, int column) {
    const int row = game_mark_row(index);
    KeyCode key;
    for (;;) {
        key = read_key_where(column + 1, row, true, [](KeyCode k) { return in_set(k, kSecondBallSet); }, index);
        // A foul counts 0 pins; any other ball clears the frame's foul mark.
        const bool foul = key == 'f' || key == 'F';
        if (key == '/') {
            set_second_ball(index, frame, static_cast<std::int16_t>(10 - first_ball(index, frame)));
        } else if (key == '-' || foul) {
            set_second_ball(index, frame, 0);
        } else if (key >= '0' && key <= '9') {
            const int pins = key - '0';
            if (first_ball(index, frame) + pins > 10) continue;
            set_second_ball(index, frame, static_cast<std::int16_t>(pins));
        } else {
            break;  // a navigation key stores nothing
        }
        set_foul(game_record(index), frame, 1, foul);
        break;
    }
    draw_ball_marks(index, frame, column - 3, 2);
    return key;
}
