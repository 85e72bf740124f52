/*
 * Keeps the current function-key labels, one saved copy of them, and their picture on the bottom
 * row. Label changes pass through set_fkey_label, which normalises the text, stores it and redraws
 * that key; push, pop and reset loop over the keys through it. fkeys_reset_state alone replaces
 * the state without drawing.
 */
#include "tui/fkeys.h"

#include <cstring>

#include "state/settings.h"
#include "platform/dos/sjis.h"
#include "platform/machine/text_screen.h"
#include "tui/dialogs.h"
#include "tui/draw.h"

namespace {

struct FkeyState {
    FunctionKeySet current{};
    FunctionKeySet saved{};
    bool saved_in_use = false;
};
FkeyState fk;

constexpr int kFrameColour = 3;
constexpr int kLabelRow = 24;

// Copies at most 8 bytes of `label`, padded with spaces; a full-width
// character that would not fit whole is left out (judged from the label's start).
void make_label(const char* label, char out[kFkeyLabelBytes + 1]) {
    int n = 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(label);
    while (n < kFkeyLabelBytes && p[n] != 0) {
        // Looking at p[n + 1] reaches the terminator at the furthest, since p[n] is not zero here.
        bool wide = sjis_is_lead(p[n]) && sjis_is_trail(p[n + 1]);
        if (n + 1 >= kFkeyLabelBytes && sjis_is_lead(p[n])) break;  // an eighth byte that leads is dropped
        out[n] = static_cast<char>(p[n]);
        if (wide) {
            out[n + 1] = static_cast<char>(p[n + 1]);
            ++n;
        }
        ++n;
    }
    int end = n;
    for (; n < kFkeyLabelBytes; ++n) out[n] = ' ';
    // Only the break above leaves text unread with end below 8. Seven single bytes followed by a
    // full-width character give end 7, so the terminator replaces the padding in the eighth cell.
    bool cut_before_wide = end < kFkeyLabelBytes && p[end] != 0;
    out[cut_before_wide ? end : kFkeyLabelBytes] = '\0';
}

void draw_key(int n) {
    // Each key is 64 pixels or 8 text columns wide: key 3 starts at x 128 and column 16.
    int x = 64 * (n - 1);
    draw_rect(x, 384, x + 63, 399, kFrameColour);
    kit_put_text(8 * (n - 1), kLabelRow, fk.current.label[n - 1], 1);
    fill_box(x + 1, 385, x + 62, 398, fk.current.enabled[n - 1] ? settings.clr_function : 0);
}

}  // namespace

void set_fkey_label(int n, const char* label) {
    if (n < 1 || n > kFkeyCount) {
        fatal_message("illegal set of Function-Key");
        // fatal_message can return after CONT, and n would then index outside the arrays.
        return;
    }
    if (label != nullptr) {
        make_label(label, fk.current.label[n - 1]);
        fk.current.enabled[n - 1] = 1;
    } else {
        std::memcpy(fk.current.label[n - 1], "        ", kFkeyLabelBytes + 1);
        fk.current.enabled[n - 1] = 0;
    }
    draw_key(n);
}

std::int16_t fkey_enabled(int n) { return n >= 1 && n <= kFkeyCount ? fk.current.enabled[n - 1] : 0; }

void push_fkeys() {
    if (fk.saved_in_use) fatal_message("can't push Function-key");
    fk.saved_in_use = true;
    for (int n = 1; n <= kFkeyCount; ++n) {
        // Key n must be copied before the call below blanks it. An occupied saved set is
        // overwritten here if the fatal message returns.
        std::memcpy(fk.saved.label[n - 1], fk.current.label[n - 1], kFkeyLabelBytes + 1);
        fk.saved.enabled[n - 1] = fk.current.enabled[n - 1];
        set_fkey_label(n, nullptr);
    }
}

void pop_fkeys() {
    if (!fk.saved_in_use) fatal_message("undef flow function poped");
    for (int n = 1; n <= kFkeyCount; ++n) {
        char label[kFkeyLabelBytes + 1];
        std::memcpy(label, fk.saved.label[n - 1], sizeof label);
        // Disabled keys go back as null, so they are redrawn blank and black.
        set_fkey_label(n, fk.saved.enabled[n - 1] == 1 ? label : nullptr);
    }
    fk.saved_in_use = false;
}

void reset_fkeys() {
    fk.saved_in_use = false;
    for (int n = 1; n <= kFkeyCount; ++n) set_fkey_label(n, nullptr);
}

const FunctionKeySet& current_fkeys() { return fk.current; }

void fkeys_reset_state() { fk = FkeyState{}; }

