/*
 * Turns console bytes into KeyCode values. The read and poll functions pass what they get through
 * decode, which hands editing keys to editing_key_code. Only wait_key, poll_key and
 * poll_key_within store the result for last_key; the kit_ functions leave it alone.
 */
#include "tui/keys.h"

#include "platform/machine/console.h"

namespace {

// A poll that finds no key stores -1 here, replacing the earlier key.
KeyCode last = 0;

constexpr int kFirstEditingKey = 21;
constexpr int kLastEditingKey = 31;

// Rows none, SHIFT, CTRL, GRPH for console keys 21..31.
constexpr KeyCode kEditingKeys[4][11] = {
    {3, 18, 22, 7, 5, 19, 4, 24, 25, 256, 0},
    {26, 23, 0, 20, 18, 1, 6, 3, 0, 256, 0},
    {515, 530, 534, 519, 517, 531, 516, 536, 256, 256, 0},
    {771, 786, 790, 775, 773, 787, 772, 792, 256, 256, 0},
};

KeyCode decode(int byte) {
    if (byte < 0) return kKeyNone;
    if (byte != 127) return static_cast<KeyCode>(byte);
    // Byte 127 announces a key number in the next byte, so this read waits even when the caller
    // was only polling.
    int k = console_read_byte(true);
    // Number 1 gives 257, kKeyF1.
    if (k < kFirstEditingKey || k > kLastEditingKey) return static_cast<KeyCode>(256 + k);
    return editing_key_code(k, console_modifiers());
}

}  // namespace

KeyCode editing_key_code(int k, std::uint8_t mods) {
    if (k < kFirstEditingKey || k > kLastEditingKey) return 0;
    mods &= kModShift | kModCtrl | kModGrph;
    int row;
    switch (mods) {
    case 0: row = 0; break;
    case kModShift: row = 1; break;
    case kModCtrl: row = 2; break;
    case kModGrph: row = 3; break;
    default: return kKeyHelp;
    }
    // Key 26 is column 5: 19 (left) alone, 1 with SHIFT.
    return kEditingKeys[row][k - kFirstEditingKey];
}

KeyCode kit_read_key() { return decode(console_read_byte(true)); }
KeyCode kit_poll_key() { return decode(console_read_byte(false)); }

KeyCode wait_key() { return last = kit_read_key(); }
KeyCode poll_key() { return last = kit_poll_key(); }
KeyCode poll_key_within(int timeout_ms) { return last = decode(console_read_byte_within(timeout_ms)); }
KeyCode last_key() { return last; }
bool key_waiting() { return console_key_waiting(); }

bool is_navigation_key(KeyCode key) {
    switch (key) {
    case 1: case 3: case 4: case 5: case 6: case 9: case 13: case 18: case 19: case 24: case 25: case 27: case 256:
        return true;
    default:
        return false;
    }
}

void keys_reset() { last = 0; }
