#pragma once
// The game screen: its function-key labels, the clock, and the command loop.

// Runs until ESC, "Q", or a yes to "Quit ?".
void game_screen_loop();

// The clock "%4d/%02d/%02d %02d:%02d:%02d" at (col, row).
void show_clock(int col, int row, int attr);
