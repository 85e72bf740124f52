#pragma once
// The player's game file: one line of 39 comma-ended numbers and the comment
// per game, in table order.
#include <cstddef>

constexpr std::size_t kGamePathBytes = 104;

// "%s%s.kwz" of the data directory and name into destination (size bytes);
// an empty text when the path does not fit. Returns destination.
char* game_file_path(char* destination, std::size_t size, const char* name);

// How reading a game file ended.
enum class GameFileRead { Loaded, Missing, Stopped };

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
};

// Reads the game file at path into the emptied GameTable (count = games
// read). Missing: no such file. Stopped: the read was given up at a fatal
// message (too many games, no memory) after CONT; the games read stay.
// Shows nothing else and writes nothing. With `damage`, the damaged lines
// are counted there.
GameFileRead read_game_file(const char* path, GameFileDamage* damage = nullptr);

// The current player's games from the current game file path, scored, with
// statistics, the last game selected, each game with the leaves recorded for
// it beside the file (see attach_leaves). A missing file is a new player: the
// roster gets an entry with no games. Damaged lines, and games whose balls no
// longer fit their recorded leaves, are reported on the message line instead
// of "done".
void load_games();
// Whether the last load_games reported damaged lines (a screen that clears
// the message line afterwards leaves that report standing).
bool load_reported_damage();

// After a read of the current game file by read_game_file: the next save
// keeps the file as it was first when the read found what a save would not
// write back (see GameFileDamage::rewritten) or stopped short. load_games
// does this itself.
void keep_before_next_save(GameFileRead read, const GameFileDamage& damage);

// Writes the GameTable to the current game file path, then the leaves beside
// it (write_leaves_file), the player's roster entry and the score sheet. False when the game file could not be
// written; then nothing else is written either. After a load that found
// damaged lines or stopped short, the file as it was is kept first (see
// keep_game_file); when it cannot be kept, nothing is written.
bool save_games();
// Whether the last save_games wrote the game file, even when the roster or
// the score sheet failed after it.
bool last_save_wrote_game_file();
