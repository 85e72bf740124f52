#pragma once
// The ball prompts of pin entry: the bowler marks on the deck the pins left
// standing, and the ball's count follows from them.
#include "pins/leaves.h"
#include "tui/keys.h"

// Whether game `index` is entered by its pins: pin entry is on, and the game
// is new (slot `index` past the counted games) or has its leaves.
bool enters_pins(int index);

// The ball at `spot` of game `index`, its mark at `column` of the mark row,
// entered on the deck: 1..9 and 0 (the 10 pin) mark a pin standing before
// the ball as left standing or not; RETURN takes the ball with every pin not
// marked down. '*', 'x' (first ball) and '/' (second) take it with every
// pin down; 'G' or '-' at the first ball and '-' at the second with none
// down; 'F' or 'f' with none down, a foul. A count typed with SHIFT or after '=' is refused: the deck says
// which pins stood. RIGHT and the other keys that move on keep a ball that
// has a leave, and take one that has none as the deck shows it. Returns what
// the count prompts would for the same ball: '*' for a strike, '/' for a
// spare, the count's digit, or the key that moved on without taking it.
KeyCode enter_ball_by_pins(int index, BallSpot spot, int column);
