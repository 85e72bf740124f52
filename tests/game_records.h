#pragma once
// Game records and text the file tests make: random games for the walks over
// a game file, and text as a DOS text file holds it.
#include <cstdint>
#include <random>
#include <string>

#include "game/game_record.h"

// A date of `years` years from `first_year`, any month, a day of 1..`days`.
inline DateStamp random_date(std::mt19937& rng, int first_year, int years, int days) {
    return DateStamp{static_cast<std::int16_t>(first_year + rng() % years), static_cast<std::int16_t>(1 + rng() % 12),
                     static_cast<std::int16_t>(1 + rng() % days), 0, 0, 0, 0};
}

// Random balls in every entry of g, a split now and then; with `wild`, now
// and then a second ball no bowler throws (a file edited by hand).
inline void random_balls(std::mt19937& rng, GameRecord& g, bool wild = false) {
    for (int e = 1; e < kBallEntries; ++e) {
        const int first = static_cast<int>(rng() % 11);
        g.ball[e].first_ball = static_cast<std::int16_t>(first);
        g.ball[e].second_ball = static_cast<std::int16_t>(first == 10 ? 0 : rng() % (11 - first));
        g.split[e] = static_cast<std::int16_t>(first > 0 && first < 9 && rng() % 5 == 0);
        if (wild && rng() % 50 == 0) g.ball[e].second_ball = static_cast<std::int16_t>(rng() % 65536 - 32768);
    }
}

// Text as a DOS text file holds it: CR LF line ends.
inline std::string dos_text(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}
