#pragma once
// The window's keyboard: SDL key and text events into console bytes, each
// with the modifier state of the physical SHIFT, CTRL and GRPH (Alt) keys at
// that key and, for the main keyboard's digits and the ten-key pad, the key
// number of the key that typed it.
//
//   F1..F10, the cursor and editing keys   console keys (PageDown ROLL UP,
//                                          PageUp ROLL DOWN, Home HOME/CLR,
//                                          End HELP, Insert INS, Delete DEL)
//   ESC TAB BS RETURN, keypad Enter        their bytes 27 9 8 13
//   ten-key 0..9 * + - / = , .             their characters with the ten-key's
//                                          key number, whatever NumLock says
//   CTRL + a letter                        the control byte (CTRL+A is 1)
//   anything else                          the characters of the text event the
//                                          key produces (the user's layout), as
//                                          Shift-JIS bytes tied to the key
// Text with no key before it (an input method's) takes the modifiers held at
// that moment and no key number. A character without a Shift-JIS form is
// dropped alone.
#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "platform/machine/console.h"

// What one key event means, by its scancode and the layout's key code.
struct WindowKeyMeaning {
    enum class Kind : std::uint8_t { None, Byte, Console, Text };
    Kind kind = Kind::None;     // None: a modifier or a key the machine lacks
    std::uint8_t byte = 0;      // Byte: the byte
    std::uint8_t key = kKeyUnknown;  // Byte, Text: the key number
    PcKey console = PcKey::F1;  // Console: the console key
};

// The console modifiers (kModShift | kModCtrl | kModGrph) of SDL's key modifiers.
std::uint8_t window_modifiers(Uint16 sdl_mod);

// The meaning of a key going down with these SDL modifiers.
WindowKeyMeaning window_key_meaning(SDL_Scancode scancode, SDL_Keycode sym, Uint16 sdl_mod);

// The state between a key event and the text event that follows it.
struct WindowKeyboard {
    bool held = false;                    // a key is down whose text is still to come
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    std::uint8_t mods = 0;                // the modifiers at that key
    std::uint8_t key = kKeyUnknown;       // its key number
    bool swallow_text = false;            // the key was typed by its key event: its text is not typed again
};

// Feeds one key or text event into the console; other events are ignored.
// `now_mods` is the modifier state at this moment, for text without a key.
void window_feed_event(WindowKeyboard& kb, const SDL_Event& e, Uint16 now_mods);

// Types UTF-8 text as Shift-JIS bytes with these modifiers and key number.
void window_type_text(std::string_view utf8, std::uint8_t mods, std::uint8_t key);
