#pragma once
// Directories named by DOS paths: whether one can hold the program's files,
// and making one with its parents, as MKDIR does level by level.

// What a directory path names on the host.
enum class DosDirState {
    Usable,         // a directory the program can write in
    Missing,        // it, or a directory on the way to it, does not exist
    NoDrive,        // no drive letter maps it (a drive not mapped, or no letter at all: "1:")
    OutsideDrive,   // ".." climbs above its drive's root
    NotADirectory,  // a file stands where it, or a directory on the way, should be
    NotWritable,    // a directory the program cannot write in
};

DosDirState dos_directory_state(const char* path);

// Makes the directory path and every missing directory on the way, names
// spelled as given. True when the directory exists afterwards.
bool dos_make_directories(const char* path);
