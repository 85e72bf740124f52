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

constexpr std::uint8_t kModShift = 1;
constexpr std::uint8_t kModCtrl = 2;
constexpr std::uint8_t kModGrph = 4;

enum class PcKey : std::uint8_t {
    F1 = 1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    RollUp = 21, RollDown, Ins, Del, Up, Left, Right, Down, Home, Help,
};

// Front-ends feed the console with these.
void console_push_byte(std::uint8_t byte, std::uint8_t mods);
// A special key: with SHIFT, F1..F10 become keys 11..20 and HOME/CLR key 31.
void console_push_key(PcKey key, std::uint8_t mods);
// The next poll finds no key waiting, once.
void console_push_idle();
bool console_has_input();

// The next byte, 0..255. With wait false, -1 when none is waiting. When the
// queue is empty the front-end is asked to show the state and deliver input.
int console_read_byte(bool wait);
// The modifier state at this moment: that of the byte last read.
std::uint8_t console_modifiers();

void kit_break_off();
void kit_program_keys();
void kit_unprogram_keys();
bool kit_keys_programmed();

void console_reset();
