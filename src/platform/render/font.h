#pragma once
// The 16-dot character glyphs of the screen picture: Shinonome's 8 x 16
// JIS X 0201 and 16 x 16 JIS X 0208 bitmap fonts, with Unifont JP for the
// codes Shinonome lacks (the NEC row 13 circled digits and the like). Every
// two-byte code is drawn full width: a code that is another form of a
// JIS X 0208 character (NEC row 13's and IBM's) as that character, one that
// Unifont has only half width spread over the 16 dots.
// The files are opened once, on first use, and a glyph is read from them the
// first time it is asked for; a missing font file gives a warning on standard
// error and blank glyphs for what it would have held.
#include <cstdint>

struct Glyph16 {
    std::uint16_t row[16] = {};  // bit 15 is the leftmost pixel
    int width = 8;               // 8 or 16 pixels
};

// The glyph of a Shift-JIS code (a byte, or lead << 8 | trail); false when
// no font has it.
bool font_glyph(std::uint16_t code, Glyph16& out);

// The folders searched for the font files (null: the Debian places,
// /usr/share/fonts/X11/misc and /usr/share/unifont); the fonts are read
// again at the next font_glyph.
void font_set_dirs(const char* shinonome_dir, const char* unifont_dir);
