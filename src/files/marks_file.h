#pragma once
// The fouls and the practice games of the player's games in a text file of
// Kegwise's own beside the game file, named after it with ".marks"
// (P1.kwz.marks: no 8.3 name, so the original never lists it). The game
// file keeps each ball's count (a foul counts 0) and every game as the
// original writes it; a game file without this file has no fouls and no
// practice games.
//
// The file: a first line "KEGWISE MARKS 1", then one line per game that has
// a foul or is a practice game, in table order, four fields separated by
// single spaces:
//   the date "YYYY-MM-DD";
//   the 36 numbers of the game's balls as the game file holds them (first
//   ball, second ball and split flag of entries 1..12), joined by ',';
//   'P' for a practice game, '-' for a game that counts;
//   24 characters, the first and second ball of entries 1..12: 'F' for a
//   foul, '.' for any other ball.
// A line is given to the first game not given one yet whose date and balls
// it gives (the comment is not part of it). A line that fits no game (a
// game changed by another program) is dropped at the next save, which
// keeps the file as it was first (P1.kwz.marks.orig1).
#include <memory>
#include <string>

#include "files/file_outcome.h"
#include "game/game_list.h"

// The marks file's path of the game file at game_path.
std::string marks_file_path(const char* game_path);

// How attaching the marks file to the games ended.
struct MarksRead {
    int games = 0;            // games that got their marks
    int lost = 0;             // lines that fit no game, or that no save writes
    bool unreadable = false;  // the file is there but could not be read to its end
};

// Clears every game's fouls and practice flag, then gives each game the
// marks the file beside game_path records for it. A missing file is no
// marks. Shows nothing. When lines were lost, the next write_marks_file for
// that game file keeps the file as it was first.
MarksRead attach_marks(const char* game_path, GameList& games);

// attach_marks a game at a time: read() the file beside game_path (a
// missing file is no marks), give() each game in table order (its fouls and
// practice flag cleared, then the marks the file records for it), finish()
// for what attach_marks returns.
class GameMarks {
public:
    GameMarks();
    ~GameMarks();
    GameMarks(const GameMarks&) = delete;
    GameMarks& operator=(const GameMarks&) = delete;
    void read(const char* game_path);
    void give(GameRecord& game);
    // The games to be given again from the first, as after read().
    void restart();
    // Whether the file gave any line for a game.
    bool any() const;
    MarksRead finish();

private:
    struct Book;
    std::unique_ptr<Book> book_;
};

// The file's text for the games (fouls that no longer hold are dropped
// from their game, see keep_sound_fouls).
std::string format_marks_file(GameList& games);

// Writes the marks of the games beside game_path by whole-file replace,
// after keeping the file as it was (P1.kwz.marks.orig1 ...) when the last
// attach_marks of it lost lines. NotNeeded when no game has marks and there
// was no file before; NotWritten (CantOpen, CantWrite; CantWrite or
// CantRead of the kept copy) when the file stays as it was.
FileOutcome write_marks_file(const char* game_path, GameList& games);
