#pragma once
// The practice key of the ball prompts: 'P' or 'p' marks the game being
// entered a practice game (in no average, no series and no statistics), or
// makes it count again. The prompt waits on for its ball.
#include "tui/keys.h"

// Whether key is the practice key.
bool is_practice_key(KeyCode key);
// Turns game index's practice mark over, shows it in the row and says on the
// message line what the game is now.
void toggle_practice(int index);
