#pragma once
// The line reading of Kegwise's own files beside a game file (the leaves
// and the marks): a first line naming the file's kind and version, then one
// line a game, each handed to the caller to parse.
#include <cstddef>
#include <functional>

struct OwnLinesRead {
    bool there = false;        // the file could be opened
    bool headed = false;       // it had a first line at all
    bool known = false;        // that line was `header`
    int refused = 0;           // lines cut at `longest`, refused by the parser, or all lines under an unknown header
    bool unreadable = false;   // the file could not be read to its end
};

// Reads `path` line by line. A line longer than `longest` - 1 bytes is
// refused whole (the rest of it is not read as lines of its own); under a
// first line that is not `header`, every line is refused. `take` gets each
// other line with its line end and says whether it was sound.
OwnLinesRead read_own_lines(const char* path, const char* header, std::size_t longest,
                            const std::function<bool(const char* line)>& take);
