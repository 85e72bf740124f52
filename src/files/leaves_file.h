#pragma once
// The leaves of the player's games (the pins standing after each ball) in a
// text file of Kegwise's own beside the game file, named after it with
// ".leaves" (P1.kwz.leaves: no 8.3 name, so the original never lists it).
//
// The file: a first line "KEGWISE LEAVES 1", then one line per game that
// has leaves, in table order: the date "YYYY-MM-DD" and 24 fields, the first
// and second ball of entries 1..12, separated by single spaces. A field is
// the pins standing after that ball in ascending order joined by '-'
// ("7-10"), '*' when no pin stands, '.' for a ball not thrown. A line is
// given to the game whose date, counts and split flags it gives.
#include <memory>
#include <string>

#include "files/file_outcome.h"
#include "game/game_list.h"

// The leaves file's path of the game file at game_path.
std::string leaves_file_path(const char* game_path);

// How attaching the leaves file to the games ended.
struct LeavesRead {
    int games = 0;  // games that got their leaves
    int lost = 0;   // lines of the file no game got: damaged + unmatched
    int damaged = 0;    // lines that are no leaves line of this version (all of them in a file of another)
    int unmatched = 0;  // leaves lines that fit no game (a game changed by another program)
    bool other_version = false;  // the first line is no "KEGWISE LEAVES 1"
    bool unreadable = false;  // the file is there but could not be read to its end
};

// Gives each of the games the leaves the file beside game_path records for
// it; games with no line that fits them have none. A missing file is no
// leaves. Shows nothing. When lines were lost, the next write_leaves_file
// for that game file keeps the file as it was first.
LeavesRead attach_leaves(const char* game_path, GameList& games);

// attach_leaves a game at a time: read() the file beside game_path (a
// missing file is no leaves), give() each game in table order (its leaves
// cleared, then those the file records for it), finish() for what
// attach_leaves returns.
class GameLeaves {
public:
    GameLeaves();
    ~GameLeaves();
    GameLeaves(const GameLeaves&) = delete;
    GameLeaves& operator=(const GameLeaves&) = delete;
    void read(const char* game_path);
    void give(GameRecord& game);
    // The games to be given again from the first, as after read().
    void restart();
    // Whether the file gave any line for a game.
    bool any() const;
    LeavesRead finish();

private:
    struct Book;
    std::unique_ptr<Book> book_;
};

// The file's text for the games (leaves that no longer fit their game's
// balls are dropped from the game).
std::string format_leaves_file(GameList& games);

// Writes the leaves of the games beside game_path by whole-file replace,
// after keeping the file as it was (P1.kwz.leaves.orig1 ...) when the last
// attach_leaves of it lost lines. NotNeeded when no game has leaves and
// there was no file before; NotWritten (CantOpen, CantWrite; CantWrite or
// CantRead of the kept copy) when the file stays as it was.
FileOutcome write_leaves_file(const char* game_path, GameList& games);

// The same for the current player's games.
LeavesRead attach_leaves(const char* game_path);
std::string format_leaves_file();
