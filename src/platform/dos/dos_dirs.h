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

#include <string>

// The DOS path (Shift-JIS) of the host directory `host`, Shift-JIS text as a
// user types it: "/home/me/bowling", "~/bowling" or "~" ($HOME). It names the
// directory on the mapped drive whose directory holds it most closely: C:
// inside the Kegwise home, X: inside a KEGWISE_DRIVE_X directory, else Z:,
// the host root; "." and ".." are taken away, and it ends with "\". Empty
// when `host` begins with neither "/" nor "~" (a DOS path), when $HOME is
// not set for "~", or when a name of it has no Shift-JIS form.
std::string dos_path_of_host_dir(const char* host);

// The host directory that drive `drive` stands for, as Shift-JIS text to
// show ('?' for a character Shift-JIS lacks); empty when it is not mapped.
std::string dos_drive_host_dir(char drive);

// The drive letter of a DOS path whose drive no host directory is mapped
// to (A: without KEGWISE_DRIVE_A); 0 when its drive is mapped, or when it
// names no drive A: to Z:.
char dos_unmapped_drive(const char* path);

// The environment variable that maps drive `drive`: "KEGWISE_DRIVE_A".
std::string dos_drive_variable(char drive);
