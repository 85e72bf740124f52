#pragma once
// Terminal frames as the bytes that bring a terminal from what it shows to
// the next frame: only changed cells are sent. Pure functions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/term_render.h"

enum class ColourDepth : std::uint8_t { Eight, Indexed256, Direct };

// What tells the colours a terminal takes: COLORTERM, TERM, whether the
// process runs inside tmux (TMUX set), and terminfo's colour count and
// direct-colour flags (RGB, Tc).
struct ColourClues {
    std::string_view colorterm, term;
    bool in_tmux = false;
    int terminfo_colours = 8;
    bool terminfo_direct = false;
};

// Direct colour where terminfo says so (the flags, or 2^24 colours), or
// where COLORTERM says truecolor or 24bit and TERM names no terminal known
// to drop 24-bit colour (GNU screen, the Linux console, rxvt and the like:
// a multiplexer or emulator started from a terminal that set COLORTERM);
// else by terminfo's colour count.
ColourDepth colour_depth_for(const ColourClues& clues);

int nearest_indexed256(Rgb c);  // 16..255 (the cube and the grey ramp; 0..15 vary by terminal)
int nearest_basic8(Rgb c);      // ANSI 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white

// A colour as the terminal is sent it: 0xRRGGBB in direct colour, else the
// palette index. kAnyColour: a blank cell's foreground, which shows nowhere.
using SentColour = std::int32_t;
constexpr SentColour kAnyColour = -1;

// One cell as it is sent: its character and its colours reduced to the
// depth, so that two cells that look alike on the terminal compare equal.
struct SentCell {
    char32_t ch = U' ';
    std::uint8_t cells = 1;
    SentColour fg = kAnyColour, bg = kAnyColour;
    bool operator==(const SentCell&) const = default;
};
// A blank's foreground is kAnyColour. With eight colours, a pair that would
// become one colour (different colours on the machine) gets a readable
// foreground.
SentCell reduce_cell(const TermCell& cell, ColourDepth depth);

// The SGR sequence for the pair: both colours, after a reset of every other
// attribute (CSI 0;...m).
std::string sgr_colours(Rgb fg, Rgb bg, ColourDepth depth);

// How wide the terminal shows characters of ambiguous width (found out at start-up).
enum class AmbiguousWidth : std::uint8_t { Unknown, Narrow, Wide };

struct TermView {
    ColourDepth depth = ColourDepth::Direct;
    AmbiguousWidth ambiguous = AmbiguousWidth::Unknown;
    int origin_col = 0, origin_row = 0;  // where the 80 x 25 screen starts, terminal cells from 0
    bool scroll_region = false;  // the terminal takes a scroll region (terminfo's csr)
};

// What the terminal shows now, as far as the renderer knows.
struct TermShown {
    std::array<std::array<SentCell, kTextCols>, kTextRows> frame{};
    bool valid = false;  // false: nothing known (after a clear); every cell is sent
    // The colours in force; kAnyColour: not known. At the start of each frame
    // neither is known, so that the frame's first colour sequence resets
    // whatever another program's output left on.
    SentColour fg = kAnyColour, bg = kAnyColour;
    // The terminal's own cursor as the bytes sent left it: its place in the
    // screen's cells (-1: not known), shown or not, its shape.
    int col = -1, row = -1;
    bool fresh = true;  // nothing sent yet in this frame: the first move is absolute
    enum class Known : std::uint8_t { No, Off, On };
    Known visible = Known::No;  // On: shown
    Known thin = Known::No;     // On: the thin (underline) shape, Off: the block
};

// Nothing is known of the terminal any more (it was cleared, resized or
// written to by another): the next frame sends every cell and the cursor.
void forget_shown(TermShown& shown);

// A new frame: where the terminal's cursor stands and which colours are in
// force are no longer trusted (another program may have written between two
// frames), so the frame's first move is absolute and its first colours
// reset every attribute. What the cells show is still trusted (Ctrl+L
// forgets that too, through forget_shown).
void begin_frame(TermShown& shown);

// The bytes that show `next`, as a new frame (begin_frame); afterwards
// `shown` holds it. Only changed cells are sent, the cursor moved and each
// colour set only where the terminal's own differs after the reduction to
// its depth; a blank's foreground is never sent for it. Characters of
// ambiguous width are followed by an explicit cursor move, so every later
// cell keeps its column whatever width the terminal gives them.
// Where rows the terminal shows come back a few rows higher or lower (the
// list scrolled by a game) and the terminal takes a scroll region, they are
// moved there by scrolling that band of rows instead of being sent again;
// the rows the scroll leaves blank are then sent whole.
std::string render_changes(const TermFrame& next, TermShown& shown, const TermView& view);

// The bytes that bring the terminal's cursor to the text cursor's place,
// visibility and shape: only what differs from `shown`, which then holds it.
std::string cursor_changes(const TextCursor& cursor, TermShown& shown, const TermView& view);
