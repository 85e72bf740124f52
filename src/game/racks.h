#pragma once
// A game of the GameTable as the bowler threw it: the tenth frame's balls in
// order, and every rack (a throw at ten standing pins) in order.
#include <cstdint>

// The tenth frame's balls in the order thrown (2 or 3), read from entries
// 10..12 as they are stored; split[k] is the split flag of ball k when that
// ball is the first ball on a rack, else 0.
struct TenthFrame {
    int balls;               // 2 or 3
    std::int16_t ball[3];    // pins of each ball
    std::int16_t split[3];
};

TenthFrame tenth_frame(int index);

// One rack: its first ball and, unless that ball was a strike or a lone
// fill ball, its second.
struct Rack {
    std::int16_t first;
    std::int16_t second;     // 0 when has_second is false
    bool has_second;
    bool split;              // the first ball is marked a split
};

constexpr int kMaxRacks = 12;

// The racks of game `index` in order into out; returns how many (10..12).
int game_racks(int index, Rack out[kMaxRacks]);
