#include "game/game_table.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <cstring>

#include "game/statistics.h"
#include "tui/dialogs.h"

namespace {

// The table lasts to the end of the run and is never taken down: its records
// are plain data, and freeing thousands of them one by one as the program
// ends is work for nothing (they stay reachable from here to the end).
union LastingTable {
    GameTable table;
    constexpr LastingTable() : table() {}
    ~LastingTable() {}
};
constinit LastingTable lasting_table;

}  // namespace

constinit GameTable& game_table = lasting_table.table;

namespace {

// Callers keep index within 0..count-1 (or the slot of a game being entered)
// and frames within 0..12.
GameRecord& rec(int index) {
    assert(index >= 0 && index < kMaxGames && game_table.slot[index]);
    return *game_table.slot[index];
}

}  // namespace

std::unique_ptr<GameRecord> game_alloc() { return alloc_or_fatal<GameRecord>(); }

void game_init_blank(int index) {
    GameRecord& g = rec(index);
    if (index > 0) {
        DateStamp before{};
        game_date(index - 1, before);
        game_set_date(index, before);
    } else {
        DateStamp today{};
        datestamp_now(today);
        game_set_date(index, today);
    }
    for (int f = 1; f < kBallEntries; ++f) {
        g.ball[f] = BallPair{0, 0};
        g.split[f] = 0;
    }
    std::memset(g.leave, 0, sizeof g.leave);
    blank_game_comment(index);
}

void games_free_all() {
    // Records stand in slots 0..count-1 and right after them (a game being
    // entered): those are freed, not every one of the 10000 slots looked at.
    GameTable& t = game_table;
    for (int i = 0; i < kMaxGames && (i < t.count || t.slot[i]); ++i) t.slot[i].reset();
    assert(std::none_of(std::begin(t.slot), std::end(t.slot), [](const auto& s) { return s != nullptr; }));
    reset_statistics();
    game_table.count = 0;
    game_table.selected = 0;
}

void game_copy(GameRecord& destination, const GameRecord& source) {
    destination.date.year = source.date.year;
    destination.date.month = source.date.month;
    destination.date.day = source.date.day;
    for (int f = 1; f < kBallEntries; ++f) {
        destination.ball[f] = source.ball[f];
        destination.split[f] = source.split[f];
    }
    std::memcpy(destination.score, source.score, sizeof destination.score);
    destination.average = source.average;
    destination.total = source.total;
    std::memcpy(destination.comment, source.comment, sizeof destination.comment);
    std::memcpy(destination.leave, source.leave, sizeof destination.leave);
}

const DateStamp& game_set_date(int index, const DateStamp& stamp) {
    GameRecord& g = rec(index);
    g.date.year = stamp.year;
    g.date.month = stamp.month;
    g.date.day = stamp.day;
    return stamp;
}

void game_date(int index, DateStamp& stamp) {
    const GameRecord& g = rec(index);
    stamp.year = g.date.year;
    stamp.month = g.date.month;
    stamp.day = g.date.day;
}


void set_game_comment(int index, const char* text) {
    char* c = rec(index).comment;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > kCommentBytes) n = kCommentBytes;
    std::memcpy(c, text, n);
    c[n] = '\0';
}

void blank_game_comment(int index) {
    char* c = rec(index).comment;
    std::memset(c, ' ', kCommentBytes);
    c[kCommentBytes] = '\0';
}

void select_last_game() {
    GameTable& t = game_table;
    if (t.count <= 0) return;
    t.selected = static_cast<std::int16_t>(t.count - 1);
    int top = t.count - t.page_size;
    t.top = static_cast<std::int16_t>(top > 0 ? top : 0);
}
