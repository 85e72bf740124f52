#include "platform/machine/console.h"

#include <deque>

#include "platform/dos/exit.h"
#include "platform/machine/frontend.h"

namespace {

// One entry of the keyboard buffer: a byte with the modifiers held when the
// program reads it, or a marker that makes one poll find nothing.
struct QueuedByte {
    std::uint8_t byte = 0;
    std::uint8_t mods = 0;
    std::uint8_t key = kKeyUnknown;
    bool idle = false;
};

struct ConsoleState {
    std::deque<QueuedByte> queue;
    std::uint8_t mods = 0;
    std::uint8_t key = kKeyUnknown;
    bool programmed = false;
    bool break_off = false;
    bool text_field = false;
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

// Drops idle markers at the head; true when one was dropped.
bool drop_idle_markers() {
    bool dropped = false;
    auto& q = state().queue;
    while (!q.empty() && q.front().idle) {
        q.pop_front();
        dropped = true;
    }
    return dropped;
}

}  // namespace

int key_digit(std::uint8_t key) {
    if (key >= 1 && key <= 9) return key;
    if (key == kKeyMain0 || key == kKeyPad0) return 0;
    for (int d = 1; d <= 9; ++d)
        if (key == pad_digit_key(d)) return d;
    return -1;
}

void console_push_byte(std::uint8_t byte, std::uint8_t mods, std::uint8_t key) {
    state().queue.push_back({byte, mods, key, false});
}

void console_push_key(PcKey key, std::uint8_t mods) {
    auto k = static_cast<std::uint8_t>(key);
    if (mods & kModShift) {
        if (k >= 1 && k <= 10) k = static_cast<std::uint8_t>(k + 10);
        if (key == PcKey::Home) k = 31;
    }
    console_push_byte(127, mods);
    console_push_byte(k, mods);
}

void console_push_idle() { state().queue.push_back({0, 0, kKeyUnknown, true}); }

bool console_has_input() {
    for (const QueuedByte& q : state().queue)
        if (!q.idle) return true;
    return false;
}

bool console_key_waiting() {
    const auto& q = state().queue;
    if (q.empty())
        if (Frontend* fe = current_frontend()) fe->take_typed_input();
    return !q.empty() && !q.front().idle;
}

// A poll that meets an idle marker finds nothing, once; a waiting read passes
// over it. With no front-end a poll finds nothing, and a waiting read ends the
// program as a used-up key script does (status 3) instead of hanging.
int console_read_byte(bool wait) { return console_read_byte_within(wait ? -1 : 0); }

int console_read_byte_within(int timeout_ms) {
    const bool wait = timeout_ms < 0;
    auto& s = state();
    for (;;) {
        if (!wait && !s.queue.empty() && s.queue.front().idle) {
            s.queue.pop_front();
            return -1;
        }
        drop_idle_markers();
        if (!s.queue.empty()) {
            QueuedByte q = s.queue.front();
            s.queue.pop_front();
            s.mods = q.mods;
            s.key = q.key;
            return q.byte;
        }
        Frontend* fe = current_frontend();
        if (fe == nullptr) {
            if (wait) kit_exit(3);
            return -1;
        }
        fe->present();
        fe->wait_input(timeout_ms);
        if (!wait && s.queue.empty()) return -1;
    }
}

std::uint8_t console_modifiers() { return state().mods; }
std::uint8_t console_key_number() { return state().key; }

void kit_text_field(bool editing) { state().text_field = editing; }
bool console_text_field() { return state().text_field; }

void kit_break_off() { state().break_off = true; }
void kit_program_keys() { state().programmed = true; }
void kit_unprogram_keys() { state().programmed = false; }
bool kit_keys_programmed() { return state().programmed; }

void console_reset() { state() = ConsoleState{}; }
