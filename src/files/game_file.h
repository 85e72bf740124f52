#pragma once
// The player's game file: one line of 39 comma-ended numbers and the comment
// per game, in table order.
#include <cstddef>
#include <memory>

#include "game/game_table.h"
#include "platform/dos/dos_files.h"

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

// Reads the game file at path into the emptied GameTable (count = games
// read). Missing: no such file. Stopped: the read was given up at a fatal
// message (too many games, no memory) after CONT; the games read stay.
// Shows nothing else and writes nothing. With `damage`, the damaged lines
// are counted there; with `stamp`, what the file read was on disk.
GameFileRead read_game_file(const char* path, GameFileDamage* damage = nullptr, DosFileStamp* stamp = nullptr);

// read_game_file of the current game file path, and the table noted as what
// that file holds now (see save_change).
GameFileRead read_current_games(GameFileDamage* damage = nullptr);

// The current player's games from the current game file path, scored, with
// statistics, the last game selected, each game with the leaves recorded for
// it beside the file (see attach_leaves). A missing file is a new player: the
// roster gets an entry with no games. A file that is there but cannot be
// read gives "can't read : %s" and no games, and no save replaces it.
// Damaged lines, and games whose balls no longer fit their recorded leaves,
// are reported on the message line instead of "done".
void load_games();
// Whether the last load_games (or reload) found the file unreadable.
bool load_found_unreadable();
// Whether the last load_games reported damaged lines (a screen that clears
// the message line afterwards leaves that report standing).
bool load_reported_damage();

// After a read of the current game file by read_game_file: the next save
// keeps the file as it was first when the read found what a save would not
// write back (see GameFileDamage::rewritten) or stopped short. load_games
// does this itself.
void keep_before_next_save(GameFileRead read, const GameFileDamage& damage);

// Writes the GameTable to the current game file path, then the leaves beside
// it (write_leaves_file), the player's roster entry and the score sheet, all
// under the save lock, the table taken as it is. False when the game file
// could not be written; then nothing else is written either. After a load
// that found damaged lines or stopped short, the file as it was is kept
// first (see keep_game_file); when it cannot be kept, nothing is written.
bool save_games();

// One change a command made to the GameTable since the games were read
// (load_games, read_current_games) or last saved.
enum class GameChangeKind {
    Append,   // games index .. index+count-1 are new, after the games read
    Replace,  // game index was changed in place
    Remove,   // the game that was at index is gone from the table
    Sort,     // the games were sorted by date
    Whole,    // the table as it is replaces the file (save_games)
};
struct GameChange {
    GameChangeKind kind = GameChangeKind::Append;
    int index = 0;
    int count = 1;  // Append only
};

enum class SaveResult {
    Saved,     // the change is on disk; the table is what the file holds
    NotSaved,  // nothing written (a fatal message told why)
    Refused,   // nothing written, and the message line (standard error
               // without a screen) says why: the lock is busy, the file is
               // read-only or cannot be read
    Changed,   // another program changed the games so that this change no
               // longer applies (the game changed or deleted is not on disk
               // as it was read): nothing written, the table holds the games
               // on disk now, scored, and the message line says so
};

// save_games for one change, under the save lock. When the game file is
// still what this session read or wrote, the table is written as it is.
// When another program saved since, the change is applied to the games on
// disk now: new games appended to them, a changed or deleted game applied
// where that game is on disk as it was read, a sort made of them; the table
// then holds the result, with the selection on the same game. Leaves the
// statistics computed.
SaveResult save_change(const GameChange& change);
// The game a Changed save could not write back (a changed game whose
// original is no longer on disk), for the user to keep another way; null
// when there is none. Taken once.
std::unique_ptr<GameRecord> take_unsaved_game();

// Whether the current game file is no longer what this session last read
// or wrote (another program saved it): a cheap look at the file.
bool games_changed_on_disk();
// load_games again after another program's save, the selection kept on the
// same game where it can be (the same place otherwise).
void reload_games();

// Whether the last save_games wrote the game file, even when the roster or
// the score sheet failed after it.
bool last_save_wrote_game_file();
