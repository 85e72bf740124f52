/*
 * Converts text between Shift-JIS and Unicode by looking characters up in constant tables, with
 * UTF-8 as the outer form of Unicode. The whole-text converters copy runs of ASCII unchanged and
 * send only the other characters through decoding, look-up and encoding. A look-up answers 0 for
 * "no counterpart", so the converters test for a real NUL separately. No state is kept between
 * calls.
 */
#include "platform/dos/sjis.h"

#include <cstring>

#include "platform/dos/sjis_tables.h"

char32_t sjis_code_to_unicode(std::uint16_t code) {
    if (code <= 0xFF) return kSjisSingleToUnicode[code];
    const int row = sjis_lead_row(static_cast<std::uint8_t>(code >> 8));
    const auto trail = static_cast<std::uint8_t>(code & 0xFF);
    // A row of -1 would index before the table. Trail 0x7F has a column there but is refused here.
    if (row < 0 || !sjis_is_trail(trail)) return 0;
    // Code 0x82A0: row 1, column 0xA0 - 0x40 = 96, so index 1 * 189 + 96 = 285.
    return kSjisPairToUnicode[row * kSjisTrailSpan + (trail - 0x40)];
}

std::uint16_t unicode_to_sjis_code(char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint16_t>(cp);
    // The page table has 256 entries, so cp >> 8 must stay below 256.
    if (cp > 0xFFFF) return 0;
    const unsigned page = kUnicodePageOf[cp >> 8];
    return page == 0 ? 0 : kUnicodeToSjis[page * 256 + (cp & 0xFF)];
}

// The caller provides the room; nothing is terminated. U+3042 takes the three-byte branch and
// becomes E3 81 82.
char* put_utf8(char* at, char32_t cp) {
    if (cp < 0x80) {
        *at++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *at++ = static_cast<char>(0xC0 | (cp >> 6));
        *at++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *at++ = static_cast<char>(0xE0 | (cp >> 12));
        *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *at++ = static_cast<char>(0xF0 | (cp >> 18));
        *at++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *at++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return at;
}

void utf8_append(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, put_utf8(bytes, cp));
}

char32_t utf8_decode(std::string_view s, int& len) {
    // Set before any check, so that every failure consumes one byte and the caller resumes at the
    // next. Empty input gives 1 too, so callers test for that first.
    len = 1;
    if (s.empty()) return 0xFFFD;
    auto b0 = static_cast<std::uint8_t>(s[0]);
    if (b0 < 0x80) return b0;
    int need = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (need < 0 || s.size() < static_cast<std::size_t>(need) + 1) return 0xFFFD;
    // Keeps the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = b0 & (0x3F >> need);
    for (int i = 1; i <= need; ++i) {
        auto b = static_cast<std::uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (b & 0x3F);
    }
    // The smallest character for each count of continuation bytes. E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    len = need + 1;
    return cp;
}

std::size_t ascii_run(std::string_view s) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t n = 0;
    // Thirty-two bytes, then eight, at a time while none of them has its high bit set.
    for (; n + 32 <= s.size(); n += 32) {
        std::uint64_t words[4];
        std::memcpy(words, s.data() + n, 32);
        // Leaves n at the start of the block; the narrower loops find the exact byte. With the
        // first non-ASCII byte at 45, n goes 32, 40, 45.
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
    }
    for (; n + 8 <= s.size(); n += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + n, 8);
        if (word & kHighBits) break;
    }
    while (n < s.size() && static_cast<std::uint8_t>(s[n]) < 0x80) ++n;
    return n;
}

// ASCII is the same bytes in both: runs of it are copied without a look-up.
std::string sjis_to_utf8(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        if (const std::size_t run = ascii_run(sjis.substr(i)); run > 0) {
            out.append(sjis.data() + i, run);
            // The loop's own ++i adds the last one.
            i += run - 1;
            continue;
        }
        auto b = static_cast<std::uint8_t>(sjis[i]);
        char32_t u;
        // A lead byte without a valid trail is looked up alone, and the byte after it is read
        // afresh.
        if (sjis_is_lead(b) && i + 1 < sjis.size() && sjis_is_trail(static_cast<std::uint8_t>(sjis[i + 1]))) {
            u = sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[i + 1])));
            ++i;
        } else {
            u = sjis_code_to_unicode(b);
            if (u == 0 && b != 0) u = 0xFFFD;
        }
        utf8_append(out, u == 0 && b != 0 ? 0xFFFD : u);
    }
    return out;
}

bool utf8_to_sjis_exact(std::string_view utf8, std::string& sjis) {
    // Emptied before the input is read, so `utf8` must not view this string's own storage.
    sjis.clear();
    sjis.reserve(utf8.size());
    bool exact = true;
    while (!utf8.empty()) {
        if (const std::size_t run = ascii_run(utf8); run > 0) {
            sjis.append(utf8.data(), run);
            utf8.remove_prefix(run);
            continue;
        }
        int len;
        const char32_t cp = utf8_decode(utf8, len);
        utf8.remove_prefix(static_cast<std::size_t>(len));
        std::uint16_t code = cp == 0 ? 0 : unicode_to_sjis_code(cp);
        if (cp != 0 && code == 0) {
            code = '?';
            exact = false;
        }
        for_each_sjis_byte(code, [&sjis](std::uint8_t b) { sjis += static_cast<char>(b); });
    }
    return exact;
}

std::string utf8_to_sjis(std::string_view utf8) {
    std::string out;
    utf8_to_sjis_exact(utf8, out);
    return out;
}
