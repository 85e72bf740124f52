#pragma once
// A player's games gone over one at a time, for a command that only reads
// them in table order: no list of every game is held. Each line is read into
// one record the caller keeps, as read_game_file reads it (the same damage
// counted, the same line numbers), with its leaves and marks as
// attach_leaves and attach_marks give them. The game file and the files
// beside it are read under the read lock, as one state: either the game
// file is read whole into memory at open and the lock given up there (for a
// command that writes as it goes, so that no slow reader of its output holds
// up a save), or the file is read as the walk goes and the lock held until
// finish() (for a command that writes only at the end: no copy of the file
// is held).
#include <cstddef>
#include <string>
#include <string_view>

#include "files/game_file.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "platform/dos/dos_lock.h"

enum class WalkReading { Whole, AsItGoes };

class GameWalk {
public:
    // The game file at path and the files beside it. Loaded when the walk
    // may start, else Missing or Unreadable (nothing to walk).
    GameFileRead open(const char* path, GameFileDamage* damage = nullptr, WalkReading how = WalkReading::Whole);
    // Before the first next(): at most how many games the walk can give
    // (each line of the file, each part of a line longer than a read), the
    // largest size_t when the file could not be read whole at open. A walk
    // of no more than kMaxGames never stops for too many games.
    std::size_t most_games() const;
    // The next game into `game`, false at the end of the games or when the
    // walk stopped (more than kMaxGames games).
    bool next(GameRecord& game);
    // After the last next(): Loaded, or Stopped with `stop` saying why (too
    // many games; a read of the file that failed part-way).
    GameFileRead finish(GameFileStop* stop = nullptr);
    // Whether the file was read whole at open, and that read failed part-way
    // (finish() will say Stopped): a command that writes as it goes asks
    // before it writes.
    bool read_whole() const { return whole_; }
    bool cut_short() const;
    // A walk read whole gone over again from the first game (the damage, if
    // counted, counted again); false, nothing done, for one read as it goes.
    bool restart();
    // Whether the files beside the game file give any game leaves or marks.
    bool any_leaves_or_marks() const { return leaves_.any() || marks_.any(); }
    // Before the first next() of a walk read whole: the game file's bytes as
    // read (empty for a walk read as it goes).
    std::string_view text() const;
    // Whether next() stopped at a game past kMaxGames.
    bool too_many() const { return too_many_; }
    // How many games next() gave.
    int games() const { return count_; }

private:
    std::string path_;
    DosLock lock_;
    DosFile file_;
    std::unique_ptr<GameLineReader> reader_;
    GameLeaves leaves_;
    GameMarks marks_;
    GameFileDamage* damage_ = nullptr;
    bool whole_ = false;
    int count_ = 0;
    bool too_many_ = false;
};
