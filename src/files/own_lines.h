#pragma once
// The line reading of Kegwise's own files beside a game file (the leaves
// and the marks): a first line naming the file's kind and version, then one
// line a game, each handed to the caller to parse.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/file_outcome.h"
#include "game/game_key.h"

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

// The lines such a file holds, each for the game its key names. take()
// hands out the lines of a key one at a time, in file order, so that two
// games alike get a line each; restart() hands them out again from the first.
template <class Line>
class KeyedLines {
public:
    void add(const GameKey& key, const Line& line) {
        by_key_[key].push_back(lines_.size());
        lines_.push_back(line);
    }
    // The next line for key not handed out yet, or null.
    const Line* take(const GameKey& key) {
        if (lines_.empty()) return nullptr;
        const auto it = by_key_.find(key);
        if (it == by_key_.end()) return nullptr;
        std::size_t& next = taken_[key];
        if (next == it->second.size()) return nullptr;
        return &lines_[it->second[next++]];
    }
    void restart() { taken_.clear(); }
    bool empty() const { return lines_.empty(); }
    int count() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<Line> lines_;
    std::unordered_map<GameKey, std::vector<std::size_t>, GameKeyHash> by_key_;
    std::unordered_map<GameKey, std::size_t, GameKeyHash> taken_;  // lines of each key handed out so far
};

// What a reader of such a file keeps between reading it and handing its
// lines to the games: Read is what the handing out comes to.
template <class Line, class Read>
struct OwnLinesBook {
    std::string path;
    bool there = false;  // the file could be opened
    KeyedLines<Line> lines;
    Read result;
    Read as_read;  // result after the reading, before any game was given
    // The lines to be handed out again from the first, as after the reading.
    void restart() {
        lines.restart();
        result = as_read;
    }
};

// Notes after a reading of the file at path whether it lost lines: to_keep
// names the one file of its kind to keep before it is next rewritten.
void note_own_lines_lost(std::string& to_keep, const std::string& path, bool lost);

// Writes text() to path by whole-file replace, after keeping the file as it
// was when to_keep names it (then to_keep is cleared). NotNeeded when `any`
// is false and there is no file at path; NotWritten (CantOpen, CantWrite;
// CantWrite or CantRead of the kept copy) when the file stays as it was.
FileOutcome write_own_lines(const std::string& path, bool any, std::string& to_keep,
                            const std::function<std::string()>& text);
