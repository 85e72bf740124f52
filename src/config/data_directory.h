#pragma once
// Whether a data directory typed on the configuration screen can hold the
// program's files, asked on the message line when it does not exist yet.
#include <string>

// Empty when the directory `dir` (expanded, ending with a separator) can be
// used. A missing one is asked about ("Make directory %s") and made with its
// parents on yes. Otherwise the message that says why it is refused:
// "No such drive : X:", "Outside the drive : %s", "Not a directory : %s", "Can't write in : %s",
// "Not made : %s" (answered no) or "Can't make : %s".
std::string refuse_data_directory(const char* dir);

// Whether the data directory is one the program can write its files in.
bool data_directory_usable(const char* dir);

// The data directory as every file's path is formed from it: "%s%s.kwz",
// "%splayer.dat" and "%s\%s.prn" name one directory only when it ends with a
// separator or a drive colon, so a directory without one (a DATADIR edited
// by hand) is taken as if its backslash were there. Empty stays empty.
std::string as_data_directory(std::string dir);
