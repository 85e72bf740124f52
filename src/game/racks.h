#pragma once
// A game as the bowler threw it: the tenth frame's balls in
// order, and every rack (a throw at ten standing pins) in order.
#include <cstdint>

#include "game/game_record.h"

// The tenth frame's balls in the order thrown (2 or 3), read from entries
// 10..12 as they are stored; split[k] is the split flag of ball k when that
// ball is the first ball on a rack, else 0.
struct TenthFrame {
    int balls;               // 2 or 3
    std::int16_t ball[3];    // pins of each ball
    std::int16_t split[3];
};

// The tenth frame of one record.
inline TenthFrame tenth_frame(const GameRecord& g) {
    TenthFrame t{2, {g.ball[10].first_ball, g.ball[10].second_ball, 0}, {g.split[10], 0, 0}};
    if (t.ball[0] == 10) {
        t.balls = 3;
        t.ball[1] = g.ball[11].first_ball;
        t.split[1] = g.split[11];
        if (t.ball[1] == 10) {
            t.ball[2] = g.ball[12].first_ball;
            t.split[2] = g.split[12];
        } else {
            t.ball[2] = g.ball[11].second_ball;
        }
    } else if (t.ball[0] + t.ball[1] == 10) {
        t.balls = 3;
        t.ball[2] = g.ball[11].first_ball;
        t.split[2] = g.split[11];
    }
    return t;
}

// One rack: its first ball and, unless that ball was a strike or a lone
// fill ball, its second.
struct Rack {
    std::int16_t first;
    std::int16_t second;     // 0 when has_second is false
    bool has_second;
    bool split;              // the first ball is marked a split
};

constexpr int kMaxRacks = 12;

// The rack of frame f (1..9) of a game: a strike alone, else both balls.
inline Rack frame_rack(const GameRecord& g, int f) {
    const BallPair b = g.ball[f];
    if (b.first_ball == 10) return Rack{10, 0, false, g.split[f] != 0};
    return Rack{b.first_ball, b.second_ball, true, g.split[f] != 0};
}
// The racks of a tenth frame in order into out; returns how many (1..3).
int tenth_frame_racks(const TenthFrame& t, Rack out[3]);

// The racks of a game in order into out; returns how many (10..12).
int game_racks(const GameRecord& game, Rack out[kMaxRacks]);
