#pragma once
// Key input as KeyCode values: typed bytes, the editing keys by the modifiers
// held when they are read, the function keys, and the last key delivered.
#include <cstdint>

using KeyCode = std::int16_t;

constexpr KeyCode kKeyNone = -1;        // poll_key: no key waiting
constexpr KeyCode kKeyShiftLeft = 1;
constexpr KeyCode kKeyRollUp = 3;       // also SHIFT+DOWN
constexpr KeyCode kKeyRight = 4;
constexpr KeyCode kKeyUp = 5;
constexpr KeyCode kKeyShiftRight = 6;
constexpr KeyCode kKeyDel = 7;
constexpr KeyCode kKeyBs = 8;
constexpr KeyCode kKeyTab = 9;
constexpr KeyCode kKeyReturn = 13;
constexpr KeyCode kKeyRollDown = 18;    // also SHIFT+UP
constexpr KeyCode kKeyLeft = 19;
constexpr KeyCode kKeyIns = 22;
constexpr KeyCode kKeyDown = 24;
constexpr KeyCode kKeyHome = 25;
constexpr KeyCode kKeyEsc = 27;
constexpr KeyCode kKeyHelp = 256;       // also any editing key with two or more modifiers
constexpr KeyCode kKeyF1 = 257;         // F1..F10: 257..266, SHIFT+F1..F10: 267..276
constexpr KeyCode kKeyF10 = 266;

constexpr KeyCode key_fn(int n) { return static_cast<KeyCode>(256 + n); }  // Fn, n = 1..10

// Reads a key, waiting for it; records nothing.
KeyCode kit_read_key();
// The same without waiting: -1 when no key is waiting.
KeyCode kit_poll_key();

// As kit_read_key / kit_poll_key, and the result becomes the last key.
KeyCode wait_key();
KeyCode poll_key();
// As poll_key, waiting up to timeout_ms for a key (the screen shown meanwhile).
KeyCode poll_key_within(int timeout_ms);
// Whether a key is waiting to be read, without waiting for one.
bool key_waiting();
// The key that wait_key or poll_key delivered last (-1 included); 0 before any.
KeyCode last_key();

// True for exactly the thirteen codes that move between fields or end input:
// 1, 3, 4, 5, 6, 9, 13, 18, 19, 24, 25, 27, 256.
bool is_navigation_key(KeyCode key);

// The code of console key number k (21..31) with the modifiers held
// (console.h's kMod* bits); the editing-key table.
KeyCode editing_key_code(int k, std::uint8_t mods);

// Forgets the last key (tests).
void keys_reset();
