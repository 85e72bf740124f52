#include "game/game_list.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "tui/dialogs.h"

std::unique_ptr<GameRecord> game_alloc() { return alloc_or_fatal<GameRecord>(); }

void free_games(GameList& games) {
    // Records stand in slots 0..count-1 and right after them (a game being
    // entered): those are freed, not every one of the 10000 slots looked at.
    for (int i = 0; i < kMaxGames && (i < games.count || games.slot[i]); ++i) games.slot[i].reset();
    assert(std::none_of(std::begin(games.slot), std::end(games.slot), [](const auto& s) { return s != nullptr; }));
    games.count = 0;
}

void game_init_blank(GameList& games, int index) {
    assert(index >= 0 && index < kMaxGames && games.slot[index]);
    DateStamp date{};
    if (index > 0) game_date(*games.slot[index - 1], date);
    else datestamp_now(date);
    init_blank_game(*games.slot[index], date);
}

void remove_game(GameList& games, int index) {
    for (int i = index; i + 1 < games.count; ++i) games.slot[i].swap(games.slot[i + 1]);
    games.slot[games.count - 1].reset();
    --games.count;
}

DateStamp last_game_date(const GameList& games) {
    DateStamp last{};
    if (games.count > 0) game_date(*games.slot[games.count - 1], last);
    return last;
}
