#pragma once
#include <cstddef>
#include <string>

// Shift-JIS text in fields of a fixed number of bytes: the game file's
// comments and names, the screens' edit fields. A field is read from its
// start, so a second byte is never taken for a lead byte.

// Makes `text` exactly n bytes: spaces after its end, cut after n bytes; when
// the last byte would be the first half of a full-width character it becomes
// the end (n - 1 bytes). `text` must hold n + 1 bytes.
void pad_field(char* text, int n);

// Removes trailing spaces and line feeds.
char* trim_right(char* text);

// Whether a full-width character (lead byte, then a second byte) starts at
// byte p of the first len bytes of s, reading s from its start.
bool wide_char_at(const char* s, int len, int p);
// Whether the byte at p of the first len bytes of s is the first byte of a
// character (not a second byte), reading s from its start.
bool starts_char(const char* s, int len, int p);

// UTF-8 text cut to `cells` columns as the screen and the sheets count them
// (a Shift-JIS byte a column: a full-width character takes two), never
// through a character, and padded with blanks to exactly `cells`.
std::string fit_cells(const std::string& utf8, std::size_t cells);
