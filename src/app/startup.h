#pragma once
// Start-up and shut-down of the screens: from the title to the end of the game screen.

// The ListWindow: the list area of the game screen, text cells (bounds
// exclusive) and pixels. It is also the text scroll window while the game
// screen shows.
struct ListWindow {
    int left, top, right, bottom;
};
constexpr ListWindow kListCells = {0, 2, 80, 14};
constexpr ListWindow kListPixels = {0, 32, 640, 224};

// page_size, the two mark glyphs and their reset at exit, the empty table,
// the list area as the text scroll window.
void init_game_table();

// Makes the list area the text scroll window again (after the player screen).
void set_list_scroll_window();

// Runs the program's screens with `player` (null or empty: the configured
// or chosen player) until the user quits; the exit status.
int run_game_screen(const char* player);
