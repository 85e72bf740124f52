#pragma once
// Ten-pin frame scoring of one game of the GameTable.

// Recomputes score entries 0..10 of game `index` from ball entries 1..12.
// Any pin counts are accepted; the sums wrap to 16 bits as the scores hold them.
void score_game(int index);

// The same for one record.
struct GameRecord;
void score_record(GameRecord& game);
