#pragma once
// The parts of the player screen, shared by its files.
#include <cstdint>

#include "files/file_outcome.h"

// The list area: text columns 2..39, rows 2..22; the header on row 1.
constexpr int kPlayerListLeft = 2;
constexpr int kPlayerListTop = 2;
constexpr int kPlayerListRight = 40;   // bound, exclusive
constexpr int kPlayerListBottom = 23;  // bound, exclusive
constexpr int kPlayerPageSize = kPlayerListBottom - kPlayerListTop;  // 21
constexpr int kPlayerNameCol = 6;

// Text row of roster entry i: 2 + i - top.
int player_row(int index);
// Entry `index` on its row, in clr_fg.
void draw_player_row(int index);
// The list area cleared, then the rows from top while they fit and exist.
void redraw_player_list();
// The frame, its separators and the header.
void draw_player_frame();
// F1 Load, F5 Account, F10 Quit; F7 Delete and F8 Sort while the roster is not empty.
void set_player_screen_keys();
// top lowered towards selected - 20, so that the selection is on the bottom row.
void scroll_to_selected();

// A new player: the name typed on a new row at the end of the list.
void register_player();
// Edits the name of entry `index` until it is accepted (RETURN) or given up
// (ESC, the entry as before); true when accepted, with game_path formed.
bool edit_player_name(int index);
// The selected player deleted after "Delete %s. OK ? ": the game file kept
// as NAME.bak, the score sheet removed, the roster written.
void delete_player();
// The file at path renamed to the same name with the extension "bak", its
// leaves with it, replacing an older backup, which is kept first as a kept
// copy (NAME.bak.orig1, NAME.bak.leaves.orig1 ...: a player deleted twice
// loses no games). True when the rename succeeded. When an older backup
// cannot be kept, nothing is moved: false, with the failure in `kept`.
bool backup_game_file(const char* path, FileOutcome* kept = nullptr);
// An empty file at path unless one exists; failures are silent.
void create_empty_file(const char* path);
