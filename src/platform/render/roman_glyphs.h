#pragma once
// The Roman numerals I to X (U+2160..U+2169) and i to x (U+2170..U+2179),
// the NEC row 13 and IBM codes that Shinonome lacks, drawn here at full
// width from strokes of one dot: Unifont has them only 8 dots wide, which
// spread over 16 turns VII or VIII into a solid block.
#include "platform/render/font.h"

// The glyph of a Roman numeral code point; false for any other.
bool roman_numeral_glyph(char32_t u, Glyph16& out);
