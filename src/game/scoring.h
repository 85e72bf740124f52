#pragma once
// Ten-pin frame scoring of one game.

struct GameRecord;
// Recomputes score entries 0..10 of the game from ball entries 1..12.
// Any pin counts are accepted; the sums wrap to 16 bits as the scores hold them.
void score_record(GameRecord& game);
