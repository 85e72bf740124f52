#pragma once
// Editing Shift-JIS text in a field on one row. The field keeps its length in
// bytes while the user types; the cursor steps over a full-width character in
// one move and deletion removes it whole. Characters are found by reading the
// field from its start, so a second byte is never taken for a lead byte.
// Keys that are not characters (codes 0 and above 255, control bytes) put
// nothing into the field.

// Edits `text` at (x, y); the field's width is strlen(text) (at most 511).
// Ends on RETURN, ESC, UP, DOWN, SHIFT+LEFT, SHIFT+RIGHT (last_key tells
// which); on any but ESC the text is changed in place, trailing spaces kept.
char* edit_field(int x, int y, char* text);

// edit_field for a number: a digit typed as the first key replaces the
// number shown (the field is blanked, then the digit typed into it); any
// other first key edits the number as edit_field does.
char* edit_number_field(int x, int y, char* text);

// Edits a text of up to size - 2 bytes through a window of w cells at (x, y)
// that follows the cursor. `text` must hold `size` bytes. Ends on RETURN (the
// text, trailing spaces removed, is stored) or ESC (the text is unchanged).
// A full-width character cut by either edge of the window shows as a space.
char* edit_scroll_field(int x, int y, int w, int size, char* text);

// Makes `text` exactly n bytes: spaces after its end, cut after n bytes; when
// the last byte would be the first half of a full-width character it becomes
// the end (n - 1 bytes). `text` must hold n + 1 bytes.
void pad_field(char* text, int n);

// Removes trailing spaces and line feeds.
char* trim_right(char* text);
// Removes one line feed at the end, if there is one.
char* strip_newline(char* text);

// Whether a full-width character (lead byte, then a second byte) starts at
// byte p of the first len bytes of s, reading s from its start.
bool wide_char_at(const char* s, int len, int p);
