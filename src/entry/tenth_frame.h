#pragma once
// The tenth frame's extra balls, stored in entries 11 and 12 of a game.

// Sets to 0 every ball (and split flag) of entries 11 and 12 that the tenth
// frame of game `index`, as it now stands, does not use: both entries after
// an open tenth frame; entry 11's second ball and entry 12 after a spare;
// entry 12 after a strike and a non-strike; entry 12's second ball after two
// strikes. Balls left from an earlier form of the frame thus never count.
void close_tenth_frame(int index);
