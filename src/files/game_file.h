#pragma once
// The player's game file: one line of 39 comma-ended numbers and the comment
// per game, in table order.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "files/leaves_file.h"
#include "files/roster_report.h"
#include "game/current_games.h"
#include "game/game_key.h"
#include "game/player_games.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_lock.h"

constexpr std::size_t kGamePathBytes = 104;

// "%s%s.kwz" of the data directory and name into destination (size bytes);
// an empty text when the path does not fit. Returns destination.
char* game_file_path(char* destination, std::size_t size, const char* name);

// How reading a game file ended.
// Unreadable: the file is there but cannot be read (no permission, a
// directory, a FIFO, a loop of links, an I/O error): never a new player.
enum class GameFileRead { Loaded, Missing, Unreadable, Stopped };

// The lines of a game file that the program could not have written (see
// is_sound_game_line; the two parts of a line longer than a read counted as two).
struct GameFileDamage {
    int lines = 0;       // damaged lines read
    int first_line = 0;  // the first one's line number in the file, from 1; 0 for none
    // Damaged lines that a save would not write back as they are (a cut
    // comment, a word for a number, a line longer than a read ...). A line
    // the program wrote itself from a damaged one (a date 0,0,0, a pin count
    // out of range kept as read) is damaged still, but a save loses nothing
    // of it: such a file needs no kept copy, so it is not kept again and
    // again at every session.
    int rewritten = 0;
    // Lines of text after a Ctrl-Z that ended the file's text before its end
    // (not read as games: the text of a DOS file ends there). A save would
    // drop them, so they count in `rewritten` too.
    int after_ctrl_z = 0;
};

// Reads the game file at path into `into`, emptied first (count = games
// read; the name stays). Missing: no such file. Stopped: the read was given up before the
// file's end (`stop` says why); the games read stay. Shows nothing and
// writes nothing. With `damage`, the damaged lines are counted there; with
// `stamp`, what the file read was on disk.
GameFileRead read_game_file(const char* path, PlayerGames& into, GameFileDamage* damage = nullptr,
                            DosFileStamp* stamp = nullptr, GameFileStop* stop = nullptr);
// The same into the current player's games.
GameFileRead read_game_file(const char* path, GameFileDamage* damage = nullptr, DosFileStamp* stamp = nullptr,
                            GameFileStop* stop = nullptr);

// The game file at path opened for reading (stamp as read_game_file gives
// it): Loaded when it is open, else Missing or Unreadable.
GameFileRead open_game_file(const char* path, DosFile& file, DosFileStamp* stamp = nullptr);

// The lines of an open game file taken one at a time as read_game_file
// takes them: take() the next line (false at the end of the text), then
// read_into() a game record, the damage counted as read_game_file counts it
// (each part of a line longer than a read a line of its own); finish() at
// the end, with the lines after a Ctrl-Z counted and a failed read made
// Stopped (CutShort).
class GameLineReader {
public:
    static constexpr int kLineBuffer = 512;  // 511 bytes of a line and the terminator
    explicit GameLineReader(DosStream& file);
    bool take();
    void read_into(GameRecord& game, GameFileDamage* damage);
    static void finish(GameFileRead& result, GameFileDamage* damage, GameFileStop* stop, const char* path,
                       DosFile file);

private:
    friend GameFileRead read_game_file(const char*, PlayerGames&, GameFileDamage*, DosFileStamp*, GameFileStop*);
    bool take_here();
    void read_into_here(GameRecord& game, GameFileDamage* damage);
    DosStream& file_;
    char line_[kLineBuffer];
    const char* whole_ = nullptr;
    std::size_t whole_bytes_ = 0;
    bool in_place_ = false;
    bool cut_ = false;
    bool continued_ = false;         // the next read goes on with a line longer than one read
    bool continued_before_ = false;  // the line taken goes on from the read before
    int line_number_ = 0;            // of the line taken, from 1
};

// Notes why a read stopped, when `stop` asks for it.
void note_stop(GameFileStop* stop, GameFileStop::Why why, const char* path, std::string reason = {});

// What this session knows of one open game file: what it last read from it
// or wrote to it, so that a save can tell whether another program saved
// since and apply its one change to what is on disk then. One per player
// whose games are open; the screens' current player has its own
// (current_game_file).
struct GameFileState {
    std::string path;            // the game file (a DOS path)
    bool valid = false;          // stamp and games are what the file held (not after an unreadable read)
    DosFileStamp stamp;          // the file as read or written
    std::vector<GameKey> games;  // the key of each of its games then, in file order
    // Whether game i of the value is the game of games[i] (or a change made
    // to it). Not after a delete or a sort that was not written, nor after
    // games read again from disk and then not written: a change then cannot
    // be placed by its index.
    bool matches_games = false;
    // The file holds what a save would not write back (damaged lines, games
    // past a stopped read): the next save keeps it as it was first.
    bool kept_copy_owed = false;
    // The game a Changed save could not write back (see take_unsaved_game).
    std::unique_ptr<GameRecord> unsaved;
};

// The game file at state.path read into `games` (see read_game_file); the
// state notes what the file held, and a kept copy is owed when the read
// found what a save would not write back or stopped short. The games come
// without their leaves and marks and without statistics: a caller that will
// save them attaches those first (attach_leaves, attach_marks) and computes
// the statistics, since a save writes the files beside the game file from
// the games it is given.
GameFileRead read_games(GameFileState& state, PlayerGames& games, GameFileDamage* damage = nullptr,
                        GameFileStop* stop = nullptr);

// read_game_file of the current game file path, and the table noted as what
// that file holds now (see save_change_of_games).
GameFileRead read_current_games(GameFileDamage* damage = nullptr, GameFileStop* stop = nullptr);

// What reading the current player's games found.
struct GameFileLoad {
    GameFileRead read = GameFileRead::Loaded;
    GameFileDamage damage;
    GameFileStop stop;       // Stopped only
    LeavesRead leaves;       // what the leaves file beside it gave
    RosterReport roster;     // Missing: the new player's roster entry; else the entry mended
    FileOutcome sheet;       // the score sheet mended (NotNeeded when it was up to date)
};

// The current player's games from the current game file path, scored, with
// statistics, each game with the leaves recorded for it beside the file (see
// attach_leaves). A missing file is a new player: the roster gets an entry
// with no games (unless `register_new` is false). A file that is there but
// cannot be read gives no games, and no save replaces it. The game file and
// its leaves are read under the save lock where it can be had, so that they
// are one state (a save replaces the one after the other). After a save
// that wrote the game file but failed at the roster or the score sheet (a
// full disk), the roster entry and the sheet are brought up to date with
// the game file: an entry that differs from the games is recorded again,
// a sheet older than the game file (or missing beside a stale entry) is
// written again. Shows nothing; the screens' load_games tells.
GameFileLoad read_player_games_file(bool register_new = true);

// After a read of the current game file by read_game_file: the next save
// keeps the file as it was first when the read found what a save would not
// write back (see GameFileDamage::rewritten) or stopped short.
// read_player_games_file does this itself.
void keep_before_next_save(GameFileRead read, const GameFileDamage& damage);

// One change a command made to the current player's games since the games were read
// (load_games, read_current_games) or last saved.
enum class GameChangeKind {
    Append,   // games index .. index+count-1 are new, after the games read
    Replace,  // game index was changed in place
    Remove,   // the game that was at index is gone from the table
    Sort,     // the games were sorted by date
    Whole,    // the table as it is replaces the file
};
struct GameChange {
    GameChangeKind kind = GameChangeKind::Append;
    int index = 0;
    int count = 1;  // Append only
};

enum class SaveResult {
    Saved,     // the change is on disk, and every file of the save written;
               // the table is what the file holds
    Partly,    // the game file is written, but another file of the save
               // (leaves, roster entry, score sheet) is not
    NotSaved,  // the game file is not written: it could not be (a fatal
               // matter), the games on disk could not be read to their end,
               // or the change would pass kMaxGames
    Refused,   // nothing written, and no fatal matter: the lock is busy,
               // the file is read-only or cannot be read
    Changed,   // another program changed the games so that this change no
               // longer applies (the game changed or deleted is not on disk
               // as it was read): nothing written, the table holds the games
               // on disk now, scored
};

// Where a save left the changed game. from_disk: the game file had been
// saved by another program since, and the change was made to the games on
// disk (or no longer applied, the table then holding the games on disk):
// the games' places may differ from the table's before. index: the place
// of the changed game (the last one added; where a deleted game was), -1
// for a sort or a change that no longer applied.
struct SavedPlace {
    bool from_disk = false;
    int index = -1;
};

// What a save did, file by file, in the order the save met them.
struct SaveReport {
    SaveResult result = SaveResult::NotSaved;
    SavedPlace place;      // the list's cursor is never moved by a save
    DosLockState lock = DosLockState::Held;  // refused (save_lock_refuses): Refused, nothing written
    FileOutcome disk;      // the games on disk now, read first: Unreadable (Refused)
    GameFileStop stop;     // that read stopped short (NotSaved), when disk_stopped
    bool disk_stopped = false;
    bool full = false;     // the games on disk and the new ones pass kMaxGames (NotSaved)
    FileOutcome kept;      // the game file as it was, when a kept copy was owed
    FileOutcome game_file; // ReadOnly: Refused; CantOpen, CantWrite: NotSaved
    FileOutcome leaves;
    FileOutcome marks;     // the fouls and practice games beside the game file
    RosterReport roster;     // the player's roster entry (when the game file was written)
    FileOutcome sheet;
};

// The one change made to `games` since state's file was read or last
// saved, made on disk under the save lock. When the game file is still what
// the state knows, the games are written as they are. When another program
// saved since, the games on disk are read into a value of their own and the
// change applied to them: new games appended, a changed or deleted game
// applied where that game is on disk as it was read, a sort made of them;
// `games` then holds the result, and the report's place says where the
// changed game stands. Then the leaves beside the file, the player's roster
// entry (games.name) and the score sheet. Leaves the statistics computed.
// Shows nothing.
SaveReport save_change(GameFileState& state, PlayerGames& games, const GameChange& change);

// The current player's game file (its path the current game file path).
GameFileState& current_game_file();
// save_change of the current player's games and game file.
SaveReport save_change_of_games(const GameChange& change);
// The game a Changed save could not write back (a changed game whose
// original is no longer on disk), for the user to keep another way; null
// when there is none. Taken once.
std::unique_ptr<GameRecord> take_unsaved_game();

// Whether the current game file is no longer what this session last read
// or wrote (another program saved it): a cheap look at the file.
bool games_changed_on_disk();
// Whether the current game file was there when this session last read or
// wrote it and is gone now (deleted by another program).
bool game_file_deleted_on_disk();
// The key of the game at index as this session last read or wrote it, for a
// reload to find the same game again; false when the table's places are not
// those of the file.
bool known_game_key(int index, GameKey& key);
// The game of the table that is the game known by key: the one at hint when
// it is that game, else the first; -1 when none is.
int find_game(const GameKey& key, int hint);
