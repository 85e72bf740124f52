#pragma once
// Shift-JIS (as MS-DOS on the PC-9801 speaks it: CP932 with the NEC rows) and
// Unicode, both ways. Pure functions over constant tables (sjis_tables.h).
#include <cstdint>
#include <string>
#include <string_view>

// Lead byte of a two-byte character: 0x81..0x9F or 0xE0..0xFC.
constexpr bool sjis_is_lead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Second byte of a two-byte character: 0x40..0x7E or 0x80..0xFC.
constexpr bool sjis_is_trail(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The Unicode character of one Shift-JIS code (a byte 0x00..0xFF, or lead << 8 | trail);
// 0 when the code has none.
char32_t sjis_code_to_unicode(std::uint16_t code);
// The Shift-JIS code of a Unicode character; 0 when it has none. Besides the
// inverse of the table above, the other Unicode forms of a few characters
// (WAVE DASH, MINUS SIGN, YEN SIGN, OVERLINE ...) give their code one way.
std::uint16_t unicode_to_sjis_code(char32_t cp);
// The bytes of a Shift-JIS code, each given to `put`: one for a code up to
// 0xFF, else the lead byte and the trail byte.
template <class Put>
void for_each_sjis_byte(std::uint16_t code, Put put) {
    if (code > 0xFF) put(static_cast<std::uint8_t>(code >> 8));
    put(static_cast<std::uint8_t>(code & 0xFF));
}

// The length of the run of ASCII bytes (below 0x80) at the start of `s`: the
// part of a text that is the same bytes in Shift-JIS and in UTF-8.
std::size_t ascii_run(std::string_view s);

// Whole texts. Bytes or characters without a counterpart become '?' (to Shift-JIS)
// or U+FFFD (to UTF-8); nothing is dropped silently and nothing is read past the end.
std::string sjis_to_utf8(std::string_view sjis);
std::string utf8_to_sjis(std::string_view utf8);
// The same into `sjis`; false when a character had no Shift-JIS form (or the
// UTF-8 was invalid) and so became '?'.
bool utf8_to_sjis_exact(std::string_view utf8, std::string& sjis);

// Decodes one UTF-8 character at the start of `s`; sets `len` to the bytes it took
// (at least 1). Invalid input gives U+FFFD.
char32_t utf8_decode(std::string_view s, int& len);
void utf8_append(std::string& out, char32_t cp);
// The same written at `at` (room for 4 bytes); the end of what was written.
char* put_utf8(char* at, char32_t cp);
