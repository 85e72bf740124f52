#pragma once
// The Shift-JIS <-> Unicode tables, constant arrays made at build time from
// the C library's CP932 converter (tools/sjis_tables_gen.cpp): nothing is
// built at start or freed at exit. Every character of CP932 is in the BMP.
#include <cstddef>
#include <cstdint>

// The character of each one-byte code; 0: none (bytes below 0x80 are themselves).
extern const char16_t kSjisSingleToUnicode[256];

// Lead bytes 0x81..0x9F and 0xE0..0xFC in rows, trail bytes 0x40..0xFC in columns.
inline constexpr int kSjisLeadRows = 60;
inline constexpr int kSjisTrailSpan = 0xFC - 0x40 + 1;
// The row of a lead byte; -1 for a byte that leads nothing.
constexpr int sjis_lead_row(std::uint8_t lead) {
    return lead >= 0x81 && lead <= 0x9F ? lead - 0x81 : lead >= 0xE0 && lead <= 0xFC ? lead - 0xE0 + 31 : -1;
}
// The character of each two-byte code, at row * kSjisTrailSpan + (trail - 0x40); 0: none.
extern const char16_t kSjisPairToUnicode[kSjisLeadRows * kSjisTrailSpan];

// From Unicode, in pages of 256 characters: the page of U+hhXX is
// kUnicodePageOf[hh] (0: no character of it has a code), the code of the
// character kUnicodeToSjis[page * 256 + XX] (0: none).
extern const std::uint8_t kUnicodePageOf[256];
extern const std::uint16_t kUnicodeToSjis[];
