/*
 * Holds the process's one set of display options. The setters compare before they write and raise
 * the generation count only on a real change, so a reader that remembers the last count can tell
 * whether anything differs. The name parsers only turn text into enum values and leave the options
 * alone.
 */
#include "platform/machine/display_options.h"

#include <cstring>

DisplayOptions display_options;

void kit_set_display_options(PlaneStyle plane, SplitMarks split_marks, int escape_wait_ms) {
    if (display_options.plane == plane && display_options.split_marks == split_marks &&
        display_options.escape_wait_ms == escape_wait_ms)
        return;
    display_options.plane = plane;
    display_options.split_marks = split_marks;
    display_options.escape_wait_ms = escape_wait_ms;
    ++display_options.generation;
}

bool plane_style_named(const char* name, PlaneStyle& out) {
    // The match is exact and case-sensitive, and out is written only on a match, so a caller's
    // default survives an unknown name.
    if (std::strcmp(name, "braille") == 0) out = PlaneStyle::Braille;
    else if (std::strcmp(name, "blocks") == 0) out = PlaneStyle::Blocks;
    else if (std::strcmp(name, "off") == 0) out = PlaneStyle::Off;
    else return false;
    return true;
}

bool split_marks_named(const char* name, SplitMarks& out) {
    if (std::strcmp(name, "circled") == 0) out = SplitMarks::Circled;
    else if (std::strcmp(name, "plain") == 0) out = SplitMarks::Plain;
    else return false;
    return true;
}

void kit_set_yen_and_overline(bool on) {
    if (display_options.yen_and_overline == on) return;
    display_options.yen_and_overline = on;
    ++display_options.generation;
}
