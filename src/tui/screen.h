#pragma once
// The screen every screen of the program shares: title line on row 0, work
// area on rows 1 to 22, the message line on row 23, function-key labels on
// row 24. Text is Shift-JIS; attributes are TextAttr values (colour c plain is
// c * 32 + 1, reversed c * 32 + 5).
#include <cstdint>

using TextAttr = std::uint8_t;

// True between screen_start and the first screen_end. Without a screen,
// show_message writes nothing and fatal_message reports on standard error.
bool screen_is_up();

void screen_start();
void screen_frame(const char* title);
void screen_end();
void draw_title();

// Formats as printf into 512 bytes (longer results are cut) and writes at (col, row).
void print_at(int col, int row, int attr, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
// Spaces in attribute 1 into columns left..right-1 of rows top..bottom-1.
void clear_area(int left, int top, int right, int bottom);
// clr_highlight (on != 0) or clr_fg over the cells; characters stay.
void highlight_area(int col, int row, int width, int height, int on);
// Clears row 23 and writes the formatted text there in attribute 1.
void show_message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void cursor_mode(int mode);
void cursor_restore();

// Back to the state before screen_start: no screen, no title, cursor flags
// cleared, no function-key labels, no last key (tests).
void tui_reset();
