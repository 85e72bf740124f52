#include "game/statistics.h"

#include <bit>

#include "game/player_games.h"
#include "game/racks.h"
#include "game/scoring.h"

namespace {

// One game's counts, summed apart and added to the player's at the game's
// end (a game's pins fit 32 bits whatever its numbers).
struct GameTally {
    std::int32_t strikes = 0, spares = 0, splits = 0, gutters = 0;
    std::int32_t first_ball_pins = 0, after_strike_pins = 0, after_spare_pins = 0;
    std::int32_t after_strike_frames = 0, after_spare_frames = 0;
};

// One rack (game/racks.h): its first ball adds to first_ball_pins; a first
// ball of 0 is a gutter; one that leaves pins standing with the split flag
// set is a split, whether or not the second ball spares it. A strike is
// never a split. Counted by adding what each test gives, not by branching
// on it: the racks of a player's games come in no order a guess can follow.
inline void count_rack(GameTally& t, const Rack& r) {
    const int strike = r.first == 10;
    t.first_ball_pins += r.first;
    t.gutters += r.first == 0;
    t.splits += (r.first != 0) & (strike ^ 1) & r.split;
    t.strikes += strike;
    t.spares += (strike ^ 1) & r.has_second & (std::int32_t{r.first} + r.second == 10);
}

// A game scored as score_record scores it, and in the same pass over
// frames 1..9 their racks counted and the pins after their strikes and
// spares (the tenth frame's racks are counted by finish_count). Each count
// is chosen, not branched to, as in score_record.
void score_and_count_frames(GameRecord& g, GameTally& t) {
    g.score[0] = 0;
    std::int32_t running = 0;
#pragma GCC unroll 9
    for (int f = 1; f <= 9; ++f) {
        const std::int32_t first = g.ball[f].first_ball;
        const std::int32_t next_first = g.ball[f + 1].first_ball;
        const std::int32_t next_pins = next_first + g.ball[f + 1].second_ball;
        const std::int32_t open = first + g.ball[f].second_ball;
        const int strike = first == 10;
        const int spare = (strike ^ 1) & (open == 10);
        // The score: a strike 10 and the next entry's pins (and the first
        // ball after when the next is a strike too), a spare 10 and the next
        // ball, else the frame's pins; kept in 16 bits as the record holds it.
        const bool double_strike = next_first == 10;
        std::int32_t count = open == 10 ? 10 + next_first : open;
        count = strike ? 10 + next_pins + (double_strike ? std::int32_t{g.ball[f + 2].first_ball} : 0) : count;
        running = static_cast<std::int16_t>(running + count);
        g.score[f] = static_cast<std::int16_t>(running);
        // The rack (frame_rack): a strike alone, else both balls.
        t.first_ball_pins += first;
        t.gutters += first == 0;
        t.splits += (first != 0) & (strike ^ 1) & (g.split[f] != 0);
        t.strikes += strike;
        t.spares += spare;
        // After a strike the next entry's pins, and the one after's when the
        // next is a strike too; after a spare the next first ball.
        const std::int32_t after_strike = next_pins + (double_strike ? frame_pins(g, f + 2) : std::int32_t{0});
        t.after_strike_pins += strike ? after_strike : 0;
        t.after_strike_frames += strike;
        t.after_spare_pins += spare ? next_first : 0;
        t.after_spare_frames += spare;
    }
    g.score[10] = static_cast<std::int16_t>(g.score[9] + frame_pins(g, 10) + frame_pins(g, 11) + frame_pins(g, 12));
}

// The rest of a game's counts after score_and_count_frames: the tenth
// frame's first ball, its fill ball after a spare, its second ball after a
// strike and its third ball after two strikes (a spare of the tenth frame's
// second and third balls adds no rack), and the fouls; the game's tally
// added to the player's.
void finish_count(const GameRecord& g, GameTally& t, PlayerStats& s) {
    Rack tenth[3];
    const int n = tenth_frame_racks(tenth_frame(g), tenth);
    s.racks += 9 + n;
    for (int k = 0; k < n; ++k) count_rack(t, tenth[k]);
    s.strikes += t.strikes;
    s.spares += t.spares;
    s.splits += t.splits;
    s.gutters += t.gutters;
    s.first_ball_pins += t.first_ball_pins;
    s.after_strike_pins += t.after_strike_pins;
    s.after_spare_pins += t.after_spare_pins;
    s.after_strike_frames += t.after_strike_frames;
    s.after_spare_frames += t.after_spare_frames;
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

// One game added to the sums: scored with its running values, and its
// counts taken too when asked.
template <bool kCounts>
inline void add_game(StatsTally& tally, GameRecord& g) {
    PlayerStats& s = tally.stats;
    GameTally t;
    if (kCounts && !g.practice) score_and_count_frames(g, t);
    else score_record(g);
    if (g.foul != 0) keep_sound_fouls(g);  // a changed game keeps only the fouls that still hold
    ++tally.every_game;
    tally.every_pin += g.score[10];
    if (g.score[10] > s.file_high) s.file_high = g.score[10];
    if (g.practice) {
        ++s.practice_games;
        s.practice_pins += g.score[10];
        g.total = s.total_pins;
        g.average = average_of(s.total_pins, s.games);
        return;
    }
    if constexpr (kCounts) finish_count(g, t, s);
    ++s.games;
    s.total_pins += g.score[10];
    g.total = s.total_pins;
    // As average_of, in the total's own 32 bits (a quicker division).
    g.average = static_cast<std::int16_t>(s.total_pins / s.games);
    if (g.score[10] > s.high) s.high = g.score[10];
}

// Scores every game with its running values; the counts too when asked.
template <bool kCounts>
void score_and_count(PlayerGames& player) {
    // Summed in a local copy, which the compiler may keep in registers, and
    // stored once.
    StatsTally tally;
    const GameList& games = player.games;
    for (int i = 0; i < games.count; ++i) add_game<kCounts>(tally, *games.slot[i]);
    player.stats = finish_statistics(tally);
}

}  // namespace

void compute_statistics(PlayerGames& player) { score_and_count<true>(player); }

void add_to_statistics(StatsTally& tally, GameRecord& game) { add_game<true>(tally, game); }
void add_to_scores(StatsTally& tally, GameRecord& game) { add_game<false>(tally, game); }

PlayerStats finish_statistics(const StatsTally& tally) {
    PlayerStats s = tally.stats;
    s.average = average_of(s.total_pins, s.games);
    s.file_average = average_of(tally.every_pin, tally.every_game);
    return s;
}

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
