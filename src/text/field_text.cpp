/*
 * Measures, pads and cuts Shift-JIS text without splitting a full-width character. A byte's value
 * alone can't tell a lead byte from a second byte, so starts_char walks from the start of the
 * text, and wide_char_at and pad_field rely on it.
 */
#include "text/field_text.h"

#include <cstdint>
#include <cstring>

#include "platform/dos/sjis.h"

namespace {

std::uint8_t byte_at(const char* s, int p) { return static_cast<std::uint8_t>(s[p]); }

// A lead byte followed by a second byte at p, by byte values alone.
bool wide_bytes_at(const char* s, int len, int p) {
    return p >= 0 && p + 1 < len && sjis_is_lead(byte_at(s, p)) && sjis_is_trail(byte_at(s, p + 1));
}

}  // namespace

bool starts_char(const char* s, int len, int p) {
    // Steps over whole characters: i lands on p for a first byte, on p + 1 for a second byte.
    int i = 0;
    while (i < p) i += wide_bytes_at(s, len, i) ? 2 : 1;
    return i == p;
}

bool wide_char_at(const char* s, int len, int p) { return wide_bytes_at(s, len, p) && starts_char(s, len, p); }

void pad_field(char* text, int n) {
    if (text == nullptr || n < 0) return;
    int end = 0;
    while (end < n && text[end] != '\0') ++end;
    for (int i = end; i < n; ++i) text[i] = ' ';
    text[n] = '\0';
    // The walk spares a second byte whose value also falls in the lead range.
    if (n > 0 && sjis_is_lead(byte_at(text, n - 1)) && starts_char(text, n, n - 1)) text[n - 1] = '\0';
}

char* trim_right(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n')) text[--n] = '\0';
    return text;
}

std::string fit_cells(const std::string& utf8, std::size_t cells) {
    const std::string sjis = utf8_to_sjis(utf8);
    std::size_t n = 0;
    while (n < sjis.size()) {
        const bool wide = sjis_is_lead(static_cast<std::uint8_t>(sjis[n])) && n + 1 < sjis.size();
        const std::size_t step = wide ? 2 : 1;
        // A full-width character with one column left is dropped and a blank takes that column; n
        // never exceeds cells, so the padding below can't underflow.
        if (n + step > cells) break;
        n += step;
    }
    return sjis_to_utf8(sjis.substr(0, n)) + std::string(cells - n, ' ');
}
