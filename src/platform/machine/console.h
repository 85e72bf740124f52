#pragma once
// The MS-DOS console's key input: a queue of bytes, each with the modifier
// state (SHIFT, CTRL, GRPH) that is held when the program reads it, and the
// programming of the function and editing keys.
//
// Console key numbers of the programmable keys: F1..F10 are 1..10,
// SHIFT+F1..SHIFT+F10 11..20, ROLL UP 21, ROLL DOWN 22, INS 23, DEL 24,
// UP 25, LEFT 26, RIGHT 27, DOWN 28, HOME/CLR 29, HELP 30, SHIFT+HOME/CLR 31.
// While the keys are programmed, key k sends the two bytes 127, k.
#include <cstdint>
#include <string_view>

constexpr std::uint8_t kModShift = 1;
constexpr std::uint8_t kModCtrl = 2;
constexpr std::uint8_t kModGrph = 4;

enum class PcKey : std::uint8_t {
    F1 = 1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    RollUp = 21, RollDown, Ins, Del, Up, Left, Right, Down, Home, Help,
};

// The key a byte came from, as the PC-98 keyboard reports a key number with
// every character: the main keyboard's digit row and the ten-key pad, whose
// keys the first-ball prompt tells apart from the character the layout gave.
// kKeyUnknown where the front-end cannot tell (a character from an input
// method, a pasted text, a terminal that reports no keys).
constexpr std::uint8_t kKeyUnknown = 0xFF;
// A key known to be none of the digit keys (a letter, a punctuation key):
// its character alone decides, and no digit key is guessed from it.
constexpr std::uint8_t kKeyOther = 0xFE;
constexpr std::uint8_t kKeyMain0 = 0x0A;      // the main keyboard's 0; 1..9 are 0x01..0x09
constexpr std::uint8_t kKeyPadMinus = 0x40;   // ten-key -
constexpr std::uint8_t kKeyPadSlash = 0x41;   // ten-key /
constexpr std::uint8_t kKeyPadStar = 0x45;    // ten-key *
constexpr std::uint8_t kKeyPadPlus = 0x49;    // ten-key +
constexpr std::uint8_t kKeyPadEqual = 0x4D;   // ten-key =
constexpr std::uint8_t kKeyPad0 = 0x4E;       // ten-key 0
constexpr std::uint8_t kKeyPadComma = 0x4F;   // ten-key ,
constexpr std::uint8_t kKeyPadPeriod = 0x50;  // ten-key .

// The key number of the main keyboard's digit d (0..9).
constexpr std::uint8_t main_digit_key(int d) { return d == 0 ? kKeyMain0 : static_cast<std::uint8_t>(d); }
// The key number of the ten-key pad's digit d (0..9), laid out as the PC-98's:
// 7 8 9 on 0x42..0x44, 4 5 6 on 0x46..0x48, 1 2 3 on 0x4A..0x4C, 0 on 0x4E.
constexpr std::uint8_t pad_digit_key(int d) {
    return d == 0 ? kKeyPad0 : static_cast<std::uint8_t>(d >= 7 ? 0x42 + d - 7 : d >= 4 ? 0x46 + d - 4 : 0x4A + d - 1);
}
// The key number of a character the ten-key pad types (0..9 * + - / = , .),
// kKeyUnknown for any other character.
constexpr std::uint8_t pad_key_number(char c) {
    if (c >= '0' && c <= '9') return pad_digit_key(c - '0');
    switch (c) {
    case '*': return kKeyPadStar;
    case '+': return kKeyPadPlus;
    case '-': return kKeyPadMinus;
    case '/': return kKeyPadSlash;
    case '=': return kKeyPadEqual;
    case ',': return kKeyPadComma;
    case '.': return kKeyPadPeriod;
    default: return kKeyUnknown;
    }
}
// The characters of the JIS keyboard's digit row with SHIFT, from the 1 key to
// the 9 key (consecutive ASCII codes, '!' on 1 .. ')' on 9).
constexpr std::string_view kJisShiftedDigitRow = "!\"#$%&'()";
// The digit 0..9 of a main-keyboard or ten-key digit key, -1 for any other key.
int key_digit(std::uint8_t key);

// Front-ends feed the console with these.
void console_push_byte(std::uint8_t byte, std::uint8_t mods, std::uint8_t key = kKeyUnknown);
// A special key: with SHIFT, F1..F10 become keys 11..20 and HOME/CLR key 31.
void console_push_key(PcKey key, std::uint8_t mods);
// The next poll finds no key waiting, once.
void console_push_idle();
bool console_has_input();
// Whether the next poll finds a key, without waiting: the front-end first
// gives what was typed already (take_typed_input).
bool console_key_waiting();

// The next byte, 0..255. With wait false, -1 when none is waiting. When the
// queue is empty the front-end is asked to show the state and deliver input.
int console_read_byte(bool wait);
// The same, waiting up to timeout_ms for a byte (-1: as long as it takes);
// -1 when none came. An idle marker makes it find nothing at once. A screen
// that waits for a key with something to do at the next second (the clock,
// a look at the files) waits here, and sleeps until then.
int console_read_byte_within(int timeout_ms);
// The modifier state at this moment: that of the byte last read.
std::uint8_t console_modifiers();
// The key number of the byte last read (kKeyUnknown when none is known).
std::uint8_t console_key_number();

// Whether a text field is being edited: the program says so while it edits
// one, and a front-end with an input method lets it compose only then (on
// the other screens keys are keys).
void kit_text_field(bool editing);
bool console_text_field();

void kit_break_off();
void kit_program_keys();
void kit_unprogram_keys();
bool kit_keys_programmed();

void console_reset();
