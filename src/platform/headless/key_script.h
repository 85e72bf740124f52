#pragma once
// The key script of a headless run: UTF-8 text typed in order, as the JIS
// keyboard of the PC-9801 types it. A pure function from text to key events.
//
//   ASCII             types itself; SHIFT is held for the characters that need
//                     it on the main keyboard, except those the numeric keypad
//                     has (0-9 * + - / = , .), which come from the keypad; the
//                     console learns the key of the keypad's characters and of
//                     the digit row's with SHIFT (! " # $ % & ' ( ) on 1..9)
//   other characters  their Shift-JIS bytes, as an input method types them
//   {NAME}            ESC RET BS TAB SPC F1..F10 UP DOWN LEFT RIGHT ROLLUP
//                     ROLLDOWN INS DEL HOME HELP, LBRACE and RBRACE for { and }
//   {S-..} {C-..} {G-..}  SHIFT, CTRL, GRPH held (combinable: {S-C-UP}); the
//                     key may be a name or one ASCII character ({S-4}: SHIFT
//                     with the ten-key 4, the key that types a 4 with SHIFT)
//   {BYTE:XX}         the byte XX (hex) as it is
//   {IDLE}            the next poll finds no key waiting, once
// Line breaks in a script are not keys (so a key file may be split into lines);
// other ASCII control characters are refused, they are written {BYTE:XX}.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/console.h"

struct KeyEvent {
    enum class Kind : std::uint8_t { Bytes, Key, Idle };
    Kind kind = Kind::Bytes;
    std::uint8_t bytes[2] = {0, 0};  // Bytes: one or two bytes (a Shift-JIS character)
    std::uint8_t count = 0;          // Bytes: how many of bytes[] are used
    PcKey key = PcKey::F1;           // Key: the special key
    std::uint8_t mods = 0;           // kModShift | kModCtrl | kModGrph held for it
    std::uint8_t key_number = kKeyUnknown;  // Bytes: the console key number of the key that typed them
};

// Parses the whole script. On a fault: false, `error` says what and where
// (the character offset), and `events` is left empty.
bool parse_key_script(std::string_view script, std::vector<KeyEvent>& events, std::string& error);

// Feeds one event into the console.
void push_key_event(const KeyEvent& e);
