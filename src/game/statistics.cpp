#include "game/statistics.h"

#include <bit>

#include "game/player_games.h"
#include "game/racks.h"
#include "game/scoring.h"

namespace {

// One rack (game/racks.h): its first ball adds to first_ball_pins; a first
// ball of 0 is a gutter; one that leaves pins standing with the split flag
// set is a split, whether or not the second ball spares it. A strike is
// never a split.
inline void count_rack(PlayerStats& s, const Rack& r) {
    s.first_ball_pins += r.first;
    if (r.first == 0) ++s.gutters;
    else if (r.first != 10 && r.split) ++s.splits;
    if (r.first == 10) ++s.strikes;
    else if (r.has_second && std::int32_t{r.first} + r.second == 10) ++s.spares;
}

// Every rack of one game, and the pins after the strikes and spares of
// frames 1..9, in one pass over the record: frames 1..9, the tenth frame's
// first ball, its fill ball after a spare, its second ball after a strike
// and its third ball after two strikes. A spare of the tenth frame's second
// and third balls adds no rack.
void count_game(const GameRecord& g, PlayerStats& s) {
    for (int f = 1; f <= 9; ++f) {
        const Rack r = frame_rack(g, f);
        count_rack(s, r);
        if (r.first == 10) {  // the rack of a strike
            s.after_strike_pins += frame_pins(g, f + 1);
            if (is_strike(g, f + 1)) s.after_strike_pins += frame_pins(g, f + 2);
            ++s.after_strike_frames;
        } else if (std::int32_t{r.first} + r.second == 10) {  // of a spare
            s.after_spare_pins += g.ball[f + 1].first_ball;
            ++s.after_spare_frames;
        }
    }
    Rack tenth[3];
    const int n = tenth_frame_racks(tenth_frame(g), tenth);
    s.racks += 9 + n;
    for (int k = 0; k < n; ++k) count_rack(s, tenth[k]);
    // A fouled first ball counted 0 as a gutter above: it is a foul, not a
    // gutter (the game keeps fouls only on balls of 0 thrown).
    if (g.foul != 0) {
        s.fouls += std::popcount(g.foul);
        s.gutters -= std::popcount(g.foul & kFirstBallFouls);
    }
}

double ratio(std::int64_t a, std::int64_t b) { return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b); }

}  // namespace

void reset_statistics(PlayerStats& stats) { stats = PlayerStats{}; }

std::int16_t average_of(std::int64_t total, int games) {
    return games == 0 ? std::int16_t{0} : static_cast<std::int16_t>(total / games);
}

namespace {

// Scores every game with its running values; the counts too when asked.
template <bool kCounts>
void score_and_count(PlayerGames& player) {
    // Summed in a local copy, which the compiler may keep in registers, and
    // stored once.
    PlayerStats s{};
    const GameList& games = player.games;
    std::int64_t every_pin = 0;  // all games', for the original's files
    for (int i = 0; i < games.count; ++i) {
        GameRecord& g = *games.slot[i];
        score_record(g);
        if (g.foul != 0) keep_sound_fouls(g);  // a changed game keeps only the fouls that still hold
        every_pin += g.score[10];
        if (g.score[10] > s.file_high) s.file_high = g.score[10];
        if (g.practice) {
            ++s.practice_games;
            s.practice_pins += g.score[10];
            g.total = s.total_pins;
            g.average = average_of(s.total_pins, s.games);
            continue;
        }
        if constexpr (kCounts) count_game(g, s);
        ++s.games;
        s.total_pins += g.score[10];
        g.total = s.total_pins;
        g.average = average_of(s.total_pins, s.games);
        if (g.score[10] > s.high) s.high = g.score[10];
    }
    s.average = average_of(s.total_pins, s.games);
    s.file_average = average_of(every_pin, games.count);
    player.stats = s;
}

}  // namespace

void compute_statistics(PlayerGames& player) { score_and_count<true>(player); }

void compute_running_values(PlayerGames& player) {
    decltype(PlayerStats::total_pins) total = 0;
    int counted = 0;  // practice games are in no running value
    const GameList& games = player.games;
    for (int i = 0; i < games.count; ++i) {
        GameRecord& g = *games.slot[i];
        if (!g.practice) {
            total += g.score[10];
            ++counted;
        }
        g.total = total;
        g.average = average_of(total, counted);
    }
}
void compute_scores(PlayerGames& player) { score_and_count<false>(player); }

StatsFigures stats_figures(const PlayerStats& s, int games) {
    StatsFigures f{};
    f.games = games;
    f.strikes_per_game = ratio(s.strikes, games);
    f.spares_per_game = ratio(s.spares, games);
    f.gutters_per_game = ratio(s.gutters, games);
    f.splits_per_game = ratio(s.splits, games);
    f.fouls_per_game = ratio(s.fouls, games);
    f.percent = s.racks == 0 ? 0 : static_cast<int>((std::int64_t{s.strikes} + s.spares) * 100 / s.racks);
    f.after_strike = ratio(s.after_strike_pins, s.after_strike_frames);
    f.after_spare = ratio(s.after_spare_pins, s.after_spare_frames);
    f.first_pin = ratio(s.first_ball_pins, s.racks);
    return f;
}
