#pragma once
// What happened to one file that an operation of files/ meant to write (or
// had to read first): written, not written with what failed and the
// system's reason, or not needed. files/ shows nothing and never ends the
// process: it hands these back, and the screens and the commands put them
// in words (saving/file_words.h).
#include <cstdint>
#include <string>

enum class FileFate : std::uint8_t {
    NotNeeded,   // nothing had to be written (no leaves, a kept copy already there)
    Written,     // the file holds what the operation wrote
    NotWritten,  // the file is as it was before (the whole-file replace failed)
};

// How a file that was not written failed.
enum class FileFault : std::uint8_t {
    None,
    CantOpen,    // it could not be made or opened for writing
    CantWrite,   // opened, but the write or the replace failed
    CantRead,    // a file that had to be read first was not read to its end
    ReadOnly,    // a read-only file: left as it is, as on the original machine
    Unreadable,  // there, but it cannot be read: nothing is written over it
};

struct FileOutcome {
    FileFate fate = FileFate::NotNeeded;
    FileFault fault = FileFault::None;  // None unless NotWritten
    std::string path;    // the file, as the program names it (a DOS path)
    std::string reason;  // the system's reason ("Permission denied", UTF-8), or empty
};

inline bool not_written(const FileOutcome& o) { return o.fate == FileFate::NotWritten; }

// The outcome of a file written at path.
FileOutcome file_written(const std::string& path);
// The outcome of a failure at path, with the reason of the last DOS file failure.
FileOutcome file_failed(FileFault fault, const std::string& path);
// Keeps the first failure: `into` takes `now` unless it holds a failure already.
void note_outcome(FileOutcome& into, const FileOutcome& now);

// Why a read of a game file stopped before the file's end.
struct GameFileStop {
    enum class Why : std::uint8_t {
        TooManyGames,  // a line past kMaxGames
        NoMemory,      // no record could be had ("can't allocate memory" was told)
        CutShort,      // the file could not be read to its end
    };
    Why why = Why::CutShort;
    std::string path;
    std::string reason;  // CutShort: the system's reason, or empty
};
