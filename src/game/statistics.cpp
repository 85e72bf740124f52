#include "game/statistics.h"

#include "game/game_table.h"
#include "game/racks.h"
#include "game/scoring.h"

PlayerStats player_stats;

namespace {

// Every rack of one game (game/racks.h): frames 1..9, the tenth frame's first
// ball, its fill ball after a spare, its second ball after a strike and its
// third ball after two strikes. Every rack adds its first ball to
// first_ball_pins; a first ball of 0 is a gutter; one that leaves pins
// standing with the split flag set is a split, whether or not the second ball
// spares it. A strike is never a split. A spare of the tenth frame's second
// and third balls adds no rack.
void count_racks(int index) {
    PlayerStats& s = player_stats;
    Rack racks[kMaxRacks];
    const int n = game_racks(index, racks);
    s.racks += n;
    for (int k = 0; k < n; ++k) {
        const Rack& r = racks[k];
        s.first_ball_pins += r.first;
        if (r.first == 0) ++s.gutters;
        else if (r.first != 10 && r.split) ++s.splits;
        if (r.first == 10) ++s.strikes;
        else if (r.has_second && std::int32_t{r.first} + r.second == 10) ++s.spares;
    }
}

// The pins after the strikes and spares of frames 1..9 of one game.
void count_after_marks(int index) {
    PlayerStats& s = player_stats;
    for (int f = 1; f <= 9; ++f) {
        if (is_strike(index, f)) {
            s.after_strike_pins += frame_pins(index, f + 1);
            if (is_strike(index, f + 1)) s.after_strike_pins += frame_pins(index, f + 2);
            ++s.after_strike_frames;
        } else if (is_spare(index, f)) {
            s.after_spare_pins += first_ball(index, f + 1);
            ++s.after_spare_frames;
        }
    }
}

double ratio(std::int64_t a, std::int64_t b) { return b == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b); }

}  // namespace

void reset_statistics() { player_stats = PlayerStats{}; }

std::int16_t average_of(std::int64_t total, int games) {
    return games == 0 ? std::int16_t{0} : static_cast<std::int16_t>(total / games);
}

void note_high_game(int index) {
    std::int16_t final_score = frame_score(index, 10);
    if (final_score > player_stats.high) player_stats.high = final_score;
}

void compute_statistics() {
    reset_statistics();
    PlayerStats& s = player_stats;
    for (int i = 0; i < game_table.count; ++i) {
        score_game(i);
        count_racks(i);
        count_after_marks(i);
        s.total_pins += frame_score(i, 10);
        set_game_total(i, s.total_pins);
        set_game_average(i, average_of(s.total_pins, i + 1));
        note_high_game(i);
    }
    s.average = average_of(s.total_pins, game_table.count);
}

StatsFigures stats_figures(const PlayerStats& s, int games) {
    StatsFigures f{};
    f.games = games;
    f.strikes_per_game = ratio(s.strikes, games);
    f.spares_per_game = ratio(s.spares, games);
    f.gutters_per_game = ratio(s.gutters, games);
    f.splits_per_game = ratio(s.splits, games);
    f.percent = s.racks == 0 ? 0 : static_cast<int>((std::int64_t{s.strikes} + s.spares) * 100 / s.racks);
    f.after_strike = ratio(s.after_strike_pins, s.after_strike_frames);
    f.after_spare = ratio(s.after_spare_pins, s.after_spare_frames);
    f.first_pin = ratio(s.first_ball_pins, s.racks);
    return f;
}
