/*
 * Runs the prompts and dialogs of the message row. Each formats its text, puts it on the row
 * through message_with and places its buttons by the length that returns, then reads keys until
 * one settles the answer. Number prompts instead edit a padded text in place with
 * edit_number_field, parse it and ask again while it is out of range. fatal_message also works
 * before the screen is up, by writing to standard error and exiting.
 */
#include "tui/dialogs.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "state/settings.h"
#include "platform/dos/environment.h"
#include "platform/dos/exit.h"
#include "messages/messages.h"
#include "platform/machine/text_screen.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/line_edit.h"
#include "tui/screen.h"

namespace {

constexpr int kMessageRow = 23;
constexpr int kNumberWidthMax = 511;

// The text read as a decimal number: leading spaces skipped, a sign allowed,
// reading stops at the first byte that is not a digit; held to 32 bits.
std::int32_t read_number(const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::int64_t v = 0;
    // Holding the value at 2^32 keeps a long row of digits from overflowing 64 bits, yet stays
    // beyond the 32-bit range, so the clamp below still gives the limit.
    for (; *p >= '0' && *p <= '9'; ++p) v = std::min<std::int64_t>(v * 10 + (*p - '0'), INT64_C(1) << 32);
    if (negative) v = -v;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Digits kept in order at the right end, the other bytes dropped as spaces on the left.
void right_align_digits(char* text) {
    int n = static_cast<int>(std::strlen(text)), digits = 0;
    for (int i = 0; i < n; ++i)
        if (text[i] >= '0' && text[i] <= '9') text[digits++] = text[i];
    // Digits were packed at the front; they move before the front is blanked, or they would be
    // lost. "12   " becomes "   12".
    std::memmove(text + (n - digits), text, static_cast<std::size_t>(digits));
    std::memset(text, ' ', static_cast<std::size_t>(n - digits));
}

int message_with(const char* text) {
    show_message("%s", "");
    kit_put_text(0, kMessageRow, text, 1);
    // One byte is one column in Shift-JIS, so the length is also the column just after the
    // message.
    return static_cast<int>(std::strlen(text));
}

void put_button(int col, const char* label, int attr) {
    kit_put_text(col, kMessageRow, label, static_cast<std::uint8_t>(attr));
}

}  // namespace

std::int32_t ask_number(int x, int y, int w, std::int32_t& value, std::int32_t lowest, std::int32_t highest) {
    // Leaves room for the terminator that pad_field writes at text[w].
    w = std::clamp(w, 1, kNumberWidthMax);
    char text[kNumberWidthMax + 1];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    pad_field(text, w);
    std::int32_t v;
    for (;;) {
        edit_number_field(x, y, text);
        v = read_number(text);
        // The field is read with wait_key, so last_key() is the key that ended the edit. ESC
        // leaves the text as it was before that edit.
        if (last_key() == kKeyEsc || (v >= lowest && v <= highest)) break;
        show_notice(tr("Out of range: %ld (%ld to %ld)"), static_cast<long>(v), static_cast<long>(lowest),
                    static_cast<long>(highest));
    }
    right_align_digits(text);
    kit_put_text(x, y, text, static_cast<std::uint8_t>(settings.clr_fg));
    value = v;
    return v;
}

std::int16_t ask_short(int x, int y, int w, std::int16_t& value, std::int16_t lowest, std::int16_t highest) {
    std::int32_t wide = value;
    std::int32_t v = ask_number(x, y, w, wide, lowest, highest);
    // The bounds are 16-bit, so a value accepted within them survives the narrowing.
    value = static_cast<std::int16_t>(v & 0xFFFF);
    return value;
}

// The field is as long as text already is, so the caller pads it first: an empty text accepts no
// typing. ESC leaves it unchanged.
void ask_text(const char* prompt, char* text) {
    show_message("%s", "");
    kit_put_text(0, kMessageRow, prompt, 1);
    edit_field(static_cast<int>(std::strlen(prompt)), kMessageRow, text);
}

int show_notice(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    int n = message_with(buf);
    put_button(n + 2, "O K", 37);
    // kit_read_key records nothing, so this keypress doesn't replace last_key().
    int key = kit_read_key();
    show_message("%s", "");
    return key;
}

// Returns 1 for yes and 0 for no, starting on YES. Return takes the highlighted button, while Y, N
// and ESC answer at once wherever the highlight is; other keys are ignored.
int ask_yes_no(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    int n = message_with(buf);
    const int highlight = settings.clr_highlight;
    bool on_yes = true;
    int answer = -1;
    while (answer < 0) {
        put_button(n + 2, " YES ", on_yes ? highlight : 1);
        put_button(n + 7, " NO  ", on_yes ? 1 : highlight);
        KeyCode k = kit_read_key();
        if (k == kKeyRight || k == kKeyLeft) on_yes = !on_yes;
        else if (k == kKeyReturn) answer = on_yes ? 1 : 0;
        else if (k == kKeyEsc || k == 'N' || k == 'n') answer = 0;
        else if (k == 'Y' || k == 'y') answer = 1;
    }
    show_message("%s", "");
    return answer;
}

void fatal_message(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // Without a screen there is nobody to choose CONT, so the message always ends the program.
    if (!screen_is_up()) {
        dos_write_stderr(std::string("kegwise: ") + buf + "\n");
        kit_exit(1);
    }
    int b = message_with(buf) + 3;
    const char* labels[2] = {"QUIT", "CONT"};
    put_button(b, labels[0], settings.clr_highlight);
    put_button(b + 5, labels[1], 1);
    int selected = 0;
    KeyCode k;
    for (;;) {
        put_button(b + 5 * selected, labels[selected], settings.clr_highlight);
        k = wait_key();
        // The old button loses its highlight before selected changes, so only one is lit on the
        // next pass.
        put_button(b + 5 * selected, labels[selected], settings.clr_fg);
        if (k == kKeyRight || k == kKeyLeft) selected = 1 - selected;
        else if (k == kKeyReturn || k == kKeyEsc) break;
    }
    // ESC quits even with CONT highlighted. Only Return on CONT gets past here, so callers must
    // cope with the failed operation afterwards.
    if (k == kKeyEsc || selected == 0) kit_exit(1);
    show_message("%s", "");
}
