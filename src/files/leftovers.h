#pragma once
// The removal of what interrupted saves left: the temporary files of
// whole-file replaces of the program's own files (see program_files.h).
#include <string>

// Removes the temporary files that interrupted saves left for the file or
// directory `path` (for a directory, those of every kind of the program's
// files), the first time a run uses that path, only under the data
// directory's save lock, tried without a wait (a lock held by another
// process, or none to be had, leaves the sweep for a later use). Shows nothing. Returns the first leftover that could not be
// removed, once a run for each such file; else empty.
std::string remove_save_leftovers(const char* path);
// The same for two paths (a directory and a file in it), under one taking
// of the save lock; a null path is skipped.
std::string remove_save_leftovers(const char* path, const char* other);
