#include "tui/line_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "state/settings.h"
#include "platform/dos/sjis.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "text/field_text.h"
#include "tui/dialogs.h"
#include "tui/keys.h"
#include "tui/screen.h"

namespace {

constexpr int kWorkSize = 512;
constexpr std::uint8_t kEditAttr = 33;

std::uint8_t byte_at(const char* s, int p) { return static_cast<std::uint8_t>(s[p]); }

// While it lives a text field is being edited (an input method may compose);
// the state before it comes back however the edit ends.
class EditingField {
public:
    EditingField() : was_(console_text_field()) { kit_text_field(true); }
    ~EditingField() { kit_text_field(was_); }
    EditingField(const EditingField&) = delete;
    EditingField& operator=(const EditingField&) = delete;

private:
    bool was_;
};

// The work copy of an edit: `len` bytes (and a terminator), cursor at pos.
struct Editor {
    char buf[kWorkSize] = {};
    int len = 0;
    int pos = 0;
    bool inserting = true;
};

void cursor_right(Editor& e) {
    if (wide_char_at(e.buf, e.len, e.pos)) {
        if (e.pos < e.len - 2) e.pos += 2;
    } else if (e.pos < e.len - 1) {
        ++e.pos;
    }
}

void cursor_left(Editor& e) {
    if (e.pos >= 2 && wide_char_at(e.buf, e.len, e.pos - 2)) e.pos -= 2;
    else if (e.pos > 0) --e.pos;
}

void delete_at(Editor& e, int p) {
    if (p < 0 || p >= e.len) return;
    int n = wide_char_at(e.buf, e.len, p) ? 2 : 1;
    std::memmove(e.buf + p, e.buf + p + n, static_cast<std::size_t>(e.len - p - n));
    std::memset(e.buf + e.len - n, ' ', static_cast<std::size_t>(n));
}

// The last byte falls off; a first half left alone at the end becomes a space.
void insert_at(Editor& e, int p, std::uint8_t b) {
    if (p < 0 || p >= e.len) return;
    std::memmove(e.buf + p + 1, e.buf + p, static_cast<std::size_t>(e.len - p - 1));
    e.buf[p] = static_cast<char>(b);
    int last = e.len - 1;
    if (sjis_is_lead(byte_at(e.buf, last)) && !wide_char_at(e.buf, e.len, last - 1) && last != p)
        e.buf[last] = ' ';
}

void put_byte(Editor& e, std::uint8_t b) {
    if (e.inserting) {
        insert_at(e, e.pos, b);
    } else {
        if (wide_char_at(e.buf, e.len, e.pos)) delete_at(e, e.pos + 1);
        e.buf[e.pos] = static_cast<char>(b);
    }
}

void put_wide(Editor& e, std::uint8_t lead, std::uint8_t trail) {
    if (e.pos >= e.len - 1) return;
    // A field already full to its last character, the cursor on it: inserting
    // would push that character out, so the typed one is dropped instead and a
    // name typed one character too long keeps the characters typed first.
    if (e.inserting && e.pos == e.len - 2 && wide_char_at(e.buf, e.len, e.pos)) return;
    put_byte(e, lead);
    insert_at(e, e.pos + 1, trail);
    cursor_right(e);
}

// Handles one key that does not end the edit.
void handle_key(Editor& e, KeyCode key) {
    switch (key) {
    case kKeyRight: return cursor_right(e);
    case kKeyLeft: return cursor_left(e);
    case kKeyDel: return delete_at(e, e.pos);
    case kKeyBs:
        if (e.pos > 0) {
            cursor_left(e);
            delete_at(e, e.pos);
        }
        return;
    case kKeyIns:
        e.inserting = !e.inserting;
        kit_cursor_thin(e.inserting);
        return;
    default: break;
    }
    if (key <= 0 || key > 255 || key < 0x20 || key == 0x7F) return;  // not a character
    auto b = static_cast<std::uint8_t>(key);
    if (sjis_is_lead(b)) {
        KeyCode t = wait_key();
        bool is_byte = t > 0 && t <= 255;
        if (!is_byte || !sjis_is_trail(static_cast<std::uint8_t>(t))) fatal_message("illagal kanji");
        // After CONT the two bytes go in as they came, unless the second is no byte at all.
        if (is_byte) put_wide(e, b, static_cast<std::uint8_t>(t));
        return;
    }
    if (e.len == 0) return;
    put_byte(e, b);
    cursor_right(e);
}

bool ends_field(KeyCode k) {
    return k == kKeyReturn || k == kKeyEsc || k == kKeyUp || k == kKeyDown || k == kKeyShiftLeft ||
           k == kKeyShiftRight;
}

// The w bytes of the window from byte s, a cut full-width character shown as a space.
void show_window(const Editor& e, int x, int y, int s, int w) {
    if (w <= 0) return;
    char view[kWorkSize];
    std::memcpy(view, e.buf + s, static_cast<std::size_t>(w));
    if (!starts_char(e.buf, e.len, s)) view[0] = ' ';
    int last = s + w - 1;
    if (starts_char(e.buf, e.len, last) && wide_char_at(e.buf, e.len, last)) view[w - 1] = ' ';
    kit_put_text_n(x, y, view, static_cast<std::size_t>(w), kEditAttr);
}

// The loop of edit_field; with `digit_replaces`, a digit typed as the first
// key first blanks the field, so that it stands for the whole number.
char* edit_in_field(int x, int y, char* text, bool digit_replaces) {
    const EditingField editing;
    Editor e;
    e.len = std::min(static_cast<int>(std::strlen(text)), kWorkSize - 1);
    std::memcpy(e.buf, text, static_cast<std::size_t>(e.len));
    cursor_mode(2);
    kit_put_text_n(x, y, e.buf, static_cast<std::size_t>(e.len), kEditAttr);
    KeyCode key;
    for (bool first = true;; first = false) {
        kit_set_cursor(x + e.pos, y);
        key = wait_key();
        if (ends_field(key)) break;
        if (first && digit_replaces && key >= '0' && key <= '9') std::memset(e.buf, ' ', static_cast<std::size_t>(e.len));
        handle_key(e, key);
        kit_put_text_n(x, y, e.buf, static_cast<std::size_t>(e.len), kEditAttr);
    }
    if (key == kKeyEsc) kit_put_text(x, y, text, static_cast<std::uint8_t>(settings.clr_fg));
    else std::memcpy(text, e.buf, static_cast<std::size_t>(e.len));
    cursor_restore();
    return text;
}

}  // namespace

char* edit_field(int x, int y, char* text) { return edit_in_field(x, y, text, false); }

char* edit_number_field(int x, int y, char* text) { return edit_in_field(x, y, text, true); }

char* edit_scroll_field(int x, int y, int w, int size, char* text) {
    size = std::clamp(size, 2, kWorkSize);
    const EditingField editing;
    Editor e;
    std::snprintf(e.buf, sizeof e.buf, "%.*s", size - 2, text);
    pad_field(e.buf, size - 2);
    e.len = static_cast<int>(std::strlen(e.buf));
    w = std::clamp(w, 0, e.len);
    int s = 0;
    cursor_mode(2);
    KeyCode key;
    for (;;) {
        // The window follows the cursor: one byte per key for single-byte
        // steps, two when the cursor stepped over a full-width character.
        while (e.pos - s > w - 1) ++s;
        while (e.pos - s < 0) --s;
        s = std::clamp(s, 0, e.len - w);
        show_window(e, x, y, s, w);
        kit_set_cursor(x + e.pos - s, y);
        key = wait_key();
        if (key == kKeyReturn || key == kKeyEsc) break;
        if (key == kKeyShiftLeft || key == kKeyUp || key == kKeyShiftRight || key == kKeyDown) continue;
        handle_key(e, key);
    }
    if (key == kKeyEsc) {
        pad_field(e.buf, w);
        kit_put_text_n(x, y, e.buf, static_cast<std::size_t>(w), static_cast<std::uint8_t>(settings.clr_fg));
    } else {
        trim_right(e.buf);
        std::snprintf(text, static_cast<std::size_t>(size), "%.*s", size - 2, e.buf);
    }
    cursor_restore();
    return text;
}
