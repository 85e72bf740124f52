#pragma once
// How a front-end that cannot show the machine's screen exactly stands in
// for it: the terminal, whose fonts may lack the characters of the graphics
// plane's drawing or of the circled split digits, and whose link may be
// slow. The program's own settings set them (and the command line for one
// run); the terminal front-end reads them at every drawing.
#include <cstdint>

enum class PlaneStyle : std::uint8_t {
    Braille,  // the plane's lines and the graph as Braille dots (2 x 4 in a cell)
    Blocks,   // as box-drawing lines and quarter blocks, which most fonts have
    Off,      // not drawn: only the plane's colours show
};

enum class SplitMarks : std::uint8_t {
    Circled,  // a split's count as the machine's circled digit
    Plain,    // as the digit in reverse video
};

struct DisplayOptions {
    PlaneStyle plane = PlaneStyle::Braille;
    SplitMarks split_marks = SplitMarks::Circled;
    int escape_wait_ms = 0;  // how long an ESC waits for the rest of a key's bytes; 0: the terminal's own choice
    bool yen_and_overline = false;  // 0x5C and 0x7E as the Japanese machine shows them (¥ ‾), not \ and ~
    std::uint64_t generation = 0;  // counts the changes
};

extern DisplayOptions display_options;

// Set them; a front-end shows the change at its next drawing.
void kit_set_display_options(PlaneStyle plane, SplitMarks split_marks, int escape_wait_ms);
void kit_set_yen_and_overline(bool on);

// The names of the settings file and the command line ("braille", "blocks",
// "off"; "circled", "plain"): false for any other.
bool plane_style_named(const char* name, PlaneStyle& out);
bool split_marks_named(const char* name, SplitMarks& out);
