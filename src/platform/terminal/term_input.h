#pragma once
// Terminal key input decoded into the PC-9801 keyboard's events. Pure
// functions over the byte stream: no terminal is needed, tests feed strings.
//
// What is understood: the key strings the terminal's terminfo entry names
// (given as a table), the xterm forms CSI 1;m X and CSI n;m ~ (m the
// modifier parameter), SS3 forms and the application keypad (ESC O j ...),
// xterm's modifyOtherKeys CSI 27;m;c ~, the kitty keyboard protocol's
// CSI ... u, ESC before a key for ALT (= GRPH), control bytes for CTRL, and
// UTF-8 text, which becomes Shift-JIS bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/console.h"

// Which keyboard a typed character came from, to tell whether SHIFT was held
// when the terminal does not say.
enum class KeyboardLayout : std::uint8_t { Us, Jis };

// The layout for a locale name (LC_ALL, LC_CTYPE or LANG): JIS for "ja...".
KeyboardLayout keyboard_layout_for_locale(std::string_view locale);

// One event for the console: a special key, or one byte (a character or a
// part of one), each with the modifiers held (kModShift | kModCtrl | kModGrph)
// and, for a byte, the console key number of the key that typed it where the
// terminal or the layout tells it (the digit row, the ten-key pad), else
// kKeyUnknown. A typed character that Shift-JIS lacks is `refused`: it gives
// the console nothing, and the front-end rings the bell.
struct TermKeyEvent {
    bool is_key = false;
    PcKey key = PcKey::F1;    // when is_key
    std::uint8_t byte = 0;    // when !is_key
    std::uint8_t mods = 0;
    std::uint8_t key_number = kKeyUnknown;  // when !is_key
    bool refused = false;
    bool focus_in = false;  // the terminal's window got the focus back (focus reports): nothing typed
    bool operator==(const TermKeyEvent&) const = default;
};

// A key string of the terminfo entry and the key it stands for.
struct TermKeyString {
    std::string bytes;
    PcKey key;
    std::uint8_t mods;
};

// The key strings of one terminal, longest match first when decoding.
struct TermKeyTable {
    std::vector<TermKeyString> strings;
};

// Fills a table from terminfo capability names ("kf1", "kpp", "kLFT" ...):
// lookup gives the string of a capability, or null when the entry has none.
TermKeyTable build_key_table(const char* (*lookup)(const char* capname), bool rxvt_function_keys);

enum class DecodeStatus : std::uint8_t {
    Done,        // `used` bytes were decoded into `events` (maybe none: an unknown sequence)
    Incomplete,  // the bytes begin a sequence that is not complete yet
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::Done;
    std::size_t used = 0;
    std::vector<TermKeyEvent> events;
};

// Decodes the first key at the start of `bytes` (not empty). With
// `timed_out` the terminal sent nothing more for a while: an ESC that began
// no sequence is the ESC key, a cut-off sequence is dropped.
DecodeResult decode_term_key(std::string_view bytes, const TermKeyTable& table, KeyboardLayout layout,
                             bool timed_out);

// Decodes all of `bytes`; what is left incomplete stays in `bytes`.
std::vector<TermKeyEvent> decode_term_input(std::string& bytes, const TermKeyTable& table, KeyboardLayout layout,
                                            bool timed_out);

// The terminal's own interrupt and suspend keys: Ctrl+C and Ctrl+Z, as the
// raw bytes 0x03 / 0x1A or as their kitty reports (ALT not held), and the
// redraw key Ctrl+L (0x0C), which the focus coming back stands for too. The
// front-end acts on them (ends the program, gives the terminal back and
// stops, paints every cell afresh) instead of passing them to the console.
enum class TermJobKey : std::uint8_t { None, Interrupt, Suspend, Redraw };
TermJobKey term_job_key(const TermKeyEvent& e);

// The modifiers a typed ASCII character implies on the given keyboard.
std::uint8_t inferred_modifiers(std::uint8_t ch, KeyboardLayout layout);
// The key a typed ASCII character comes from on the given keyboard, where only
// one key gives it: the main keyboard's digit key of a character typed with
// SHIFT there (US: ! @ # $ % ^ & ( ) on 1..7, 9, 0; JIS: ! " # $ % & ' ( ) on
// 1..9). kKeyUnknown for every other character: a digit or '*' may come from
// either keyboard, a letter has no key number.
std::uint8_t inferred_key_number(std::uint8_t ch, KeyboardLayout layout);

// The terminal's keys, for the program's --help text.
std::string terminal_keys_help();

// The terminal's answers to the start-up queries: the kitty keyboard
// protocol's flags (CSI ? flags u), the cursor report after a test character
// (CSI row ; col R) and the device attributes (CSI ? ... c), which every
// terminal sends and so mark the end of the answers.
struct TermProbeReplies {
    bool kitty = false;
    int cursor_col = 0;  // 1-based column of the report on probe_row, 0 when none came
    bool attributes = false;
};

// Takes those answers out of `bytes`; keys typed meanwhile stay.
void take_probe_replies(std::string& bytes, int probe_row, TermProbeReplies& out);
