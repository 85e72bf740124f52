#pragma once
// The game file as it was, kept before a save rewrites a file that holds what
// the program would not write back (damaged lines, games past the table).
//
// A kept copy is named after the game file with ".orig" and a number:
// P1.kwz.orig1, P1.kwz.orig2, ... Such a name is no 8.3 name, so no game file,
// roster, score sheet or .bak can ever take it, and no directory search of the
// program lists it.
#include <string>

#include "files/file_outcome.h"

constexpr int kMaxKeptCopies = 9999;

// The kept copy number n (1..kMaxKeptCopies) of the file at path.
std::string kept_copy_path(const char* path, int n);

// Keeps the file at path beside it under the first free kept-copy name, never
// over an earlier copy: Written (the copy's path). NotNeeded when a copy
// already holds the same bytes or there is no file. NotWritten when no copy
// could be made: CantRead of path (it could not be read), or CantWrite of
// the copy; nothing may then be saved over the file.
FileOutcome keep_game_file(const char* path);
