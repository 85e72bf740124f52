/*
 * Runs the key loops with which a value is picked on the configuration screen: a sample number
 * from two columns of eight, or an index into texts laid side by side. A sample chooser turns the
 * current setting into a sample number, marks it, waits for a key and unmarks it before stepping.
 * The setting is written once, after the loop, and only on RETURN.
 */
#include "config/config_choosers.h"

#include <algorithm>
#include <cstring>

#include "config/config_screen.h"
#include "state/settings.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/screen.h"

namespace {

constexpr int kTextSampleCol = 38;
constexpr int kMarkColour = 2;

// The next sample for a chooser key; false when the key ends the choice.
// `chosen` tells RETURN from ESC.
bool step_sample(KeyCode key, int& n, bool& chosen) {
    switch (key) {
    case kKeyUp: n = (n + kSampleCount - 1) % kSampleCount; break;
    case kKeyDown: n = (n + 1) % kSampleCount; break;
    // Each column holds eight samples, so adding 8 modulo 16 changes column in either direction: 3
    // goes to 11 and 11 back to 3.
    case kKeyLeft: case kKeyRight: n = (n + 8) % kSampleCount; break;
    case kKeyReturn: chosen = true; return false;
    case kKeyEsc: return false;
    default: break;
    }
    return true;
}

}  // namespace

int text_sample_attr(int n) { return n < 8 ? n * 32 + 1 : (n - 8) * 32 + 5; }

int text_sample_of(int v) {
    const int n = v % 32 == 5 ? v / 32 + 8 : v / 32;
    // 101 leaves 5, so it gives sample 3 + 8 = 11, whose attribute is 101 again. 34 gives sample
    // 1, whose attribute is 33, so the comparison turns it into 0.
    return v >= 0 && n < kSampleCount && text_sample_attr(n) == v ? n : 0;
}

void draw_text_sample(int n, bool marked) {
    const int col = n < 8 ? kTextSampleCol : kTextSampleCol + 6;
    print_at(col, kConfigFirstRow + n % 8, text_sample_attr(n), "%s", marked ? "*****" : "-----");
}

SampleBox graph_sample_box(int n) {
    const int x = n < 8 ? 424 : 472;
    const int row = kConfigFirstRow + n % 8;
    return {x, 16 * row + 2, x + 40, 16 * row + 14};
}

void draw_graph_sample(int n) {
    const SampleBox b = graph_sample_box(n);
    fill_box(b.x1, b.y1, b.x2, b.y2, n);
}

void choose_text_attr(std::int16_t& setting) {
    int n = text_sample_of(setting);
    bool chosen = false, going = true;
    while (going) {
        draw_text_sample(n, true);
        const KeyCode key = wait_key();
        draw_text_sample(n, false);
        going = step_sample(key, n, chosen);
    }
    if (chosen) setting = static_cast<std::int16_t>(text_sample_attr(n));
}

void choose_graph_colour(std::int16_t& setting) {
    int n = setting >= 0 && setting < kSampleCount ? setting : 0;
    bool chosen = false, going = true;
    while (going) {
        SampleBox b = graph_sample_box(n);
        draw_rect(b.x1, b.y1, b.x2, b.y2, kMarkColour);
        const KeyCode key = wait_key();
        // The frame is erased in the background colour. `setting` may be clr_bg itself, but it
        // keeps its old value until the loop ends, so the erasing colour still matches the panel.
        draw_rect(b.x1, b.y1, b.x2, b.y2, settings.clr_bg);
        going = step_sample(key, n, chosen);
    }
    if (chosen) setting = static_cast<std::int16_t>(n);
}

int choose_option(int x, int y, int count, int current, const char* const texts[]) {
    int longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max(longest, static_cast<int>(std::strlen(texts[i])));
    // With TIMES and DATE the step is 6 cells, with OFF and ON 4; the rows drawn in
    // config_screen.cpp use the same spacing, so the texts stay in place.
    auto draw = [&](int i, int attr) { print_at(x + i * (longest + 1), y, attr, "%s", texts[i]); };
    for (int i = 0; i < count; ++i) draw(i, settings.clr_fg);
    for (;;) {
        draw(current, settings.clr_highlight);
        const KeyCode key = wait_key();
        draw(current, settings.clr_fg);
        if (key == kKeyRight) current = (current + 1) % count;
        else if (key == kKeyLeft) current = (current + count - 1) % count;
        else if (key == kKeyReturn || key == kKeyEsc) return current;
    }
}
