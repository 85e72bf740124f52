#pragma once
// The current player's games read and saved for the screens: files/ does
// the work and hands back what happened, and these tell it in the
// program's words (file_words.h).
#include "files/game_file.h"

// The current player's games from the current game file path, scored, with
// statistics, the last game selected, each game with the leaves recorded for
// it beside the file. "Loading... %s" first. A missing file is a new player:
// "Player %s is New", and the roster gets an entry with no games. A file that
// is there but cannot be read gives "can't read : %s" and no games, and no
// save replaces it. Damaged lines, lines after a Ctrl-Z that ended the text
// early, and leaves lines that are damaged or fit no game, are reported on
// the message line instead of "done".
void load_games();
// Whether the last load_games (or reload) found the file unreadable.
bool load_found_unreadable();
// Whether the last load_games reported damaged lines (a screen that clears
// the message line afterwards leaves that report standing).
bool load_reported_damage();
// Whether the last reload found the game file deleted by another program.
bool load_found_deleted();
// load_games again after another program's save, the selection kept on the
// same game where it can be (the same place otherwise). A game file that
// was there and is gone now was deleted by another program: "%s deleted by
// another program", no games, and the player is not registered again until
// a game is saved.
void reload_games();

// save_change_of_games, its failures told as they would have come (the
// closing word is the command's: show_save_end). The list's cursor follows
// the changed game where the save had to place it among games another
// program saved (follow_saved_place); otherwise it stays as the command left it.
SaveReport save_change(const GameChange& change);
// The current player's games as they are written to the current game file, then the leaves,
// the roster entry and the score sheet, every failure told. True when every
// file was written.
bool save_games();
