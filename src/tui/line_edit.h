#pragma once
// Editing Shift-JIS text in a field on one row. The field keeps its length in
// bytes while the user types; the cursor steps over a full-width character in
// one move and deletion removes it whole. Characters are found by reading the
// field from its start, so a second byte is never taken for a lead byte.
// Keys that are not characters (codes 0 and above 255, control bytes) put
// nothing into the field. The field's byte helpers are in text/field_text.h.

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
