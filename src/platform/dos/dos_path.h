#pragma once
// How a DOS path names a host file: the drive table and the walk through the
// host directories. Used by the DOS file services only (and the letter
// comparison, by the terminal's keyboard setting too).
#include <string>
#include <string_view>
#include <vector>

// A DOS path taken apart: its drive letter (upper case) and its components
// in Shift-JIS, "." and ".." already applied. ok is false when the path
// would climb above its drive's root (Z:, the host root, stays at "/"), or
// when a Shift-JIS lead byte lacks a valid second byte.
struct DosPathParts {
    bool ok = false;
    char drive = 'C';
    std::vector<std::string> components;
};

DosPathParts split_dos_path(const char* path);

// The host directory of a drive, without a trailing "/"; "/" for the host
// root; empty when the drive is not mapped. C: is created when missing.
std::string drive_root(char drive);

// Whether two names are the same when the ASCII letters are compared without case.
bool same_without_case(std::string_view a, std::string_view b);

// The name in host directory `dir` that is the DOS name `sjis_name` when
// letters are compared without case, in either of its host forms (its UTF-8,
// or its Shift-JIS bytes as an old disk's copy leaves them): the exact UTF-8
// name first, then the exact Shift-JIS bytes, else the first match in UTF-8,
// else the first in Shift-JIS. Empty when there is none.
std::string find_host_entry(const std::string& dir, std::string_view sjis_name);

// The host path of `name` in host directory `dir` (dir itself for no name).
std::string host_join(const std::string& dir, const std::string& name);
// Whether the host path names a directory (through links).
bool host_is_directory(const std::string& path);

// The host path of the directory that holds the last component (every
// component before it found case-insensitively), with the last component's
// host name: the existing entry when there is one, else the name as spelled.
// ok false when the drive is not mapped, the path climbs out or a directory
// on the way is missing.
struct HostTarget {
    bool ok = false;
    std::string dir;   // host directory, "/" or without a trailing "/"
    std::string name;  // host name of the last component; empty for a drive's root
    std::string full() const;
};

HostTarget resolve_dos_path(const char* path);
