#pragma once
// The deck in the side panel while a ball is entered by its pins: the pins
// in their triangle (7 8 9 10 / 4 5 6 / 2 3 / 1), each pin standing before
// the ball shown by its number, reversed once it is marked as left
// standing; pins down before the ball are dots.
#include "pins/pin_set.h"

// `title` names the ball (at most 20 bytes); first_ball picks the keys the
// legend lists.
void draw_deck(PinSet before, PinSet marked, const char* title, bool first_ball);
