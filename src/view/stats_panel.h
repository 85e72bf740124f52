#pragma once
// The statistics panel under the list, and the refresh of everything that
// depends on the games.

// Redraws the list rows, the player's name and figures, and the side panel.
void draw_statistics();
