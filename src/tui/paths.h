#pragma once
// Checks of a directory path typed by the user (DOS paths in Shift-JIS, "\"
// or "/" as separators; a 0x5C that is the second byte of a full-width
// character is no separator).

// An empty path becomes ".\"; a path whose last character is neither ":" nor
// a separator gets "\" appended. The buffer must hold 2 more bytes.
char* ensure_dir_separator(char* path);

// 1 when the path (leading spaces skipped, at most its first 80 bytes) has a
// drive ("X:") and a directory part (up to and including the last separator
// after the drive), else 0.
int is_full_path(const char* path);
