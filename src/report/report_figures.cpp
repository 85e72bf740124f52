#include "report/report_figures.h"

#include <algorithm>
#include <bit>

#include "game/current_games.h"
#include "game/racks.h"
#include "pins/leave_figures.h"

namespace {

// The score of one game and the counts of its racks, as count_game finds them.
struct PeriodCounts {
    int score;
    Tally strikes, spares, single_pins, splits;
};

void add(Tally& into, const Tally& t) {
    into.made += t.made;
    into.chances += t.chances;
}

// The counts of one game's racks; the first balls go to the summary's at once.
struct RackCounts {
    std::int64_t* first_balls;  // racks whose first ball took 0..10 pins
    PeriodCounts c{};
    std::int64_t first_ball_pins = 0;
    int run = 0, best_run = 0;

    void add(const Rack& rack) {
        first_ball_pins += rack.first;
        if (rack.first >= 0 && rack.first <= 10) ++first_balls[rack.first];
        ++c.strikes.chances;
        if (rack.first == 10) {
            ++c.strikes.made;
            best_run = std::max(best_run, ++run);
            return;
        }
        run = 0;
        if (!rack.has_second) return;
        const bool made = rack.first + rack.second == 10;
        ++c.spares.chances;
        c.spares.made += made;
        if (rack.first == 9) {
            ++c.single_pins.chances;
            c.single_pins.made += made;
        }
        if (rack.split) {
            ++c.splits.chances;
            c.splits.made += made;
        }
    }
};

// Counts game `index` into the summary (every figure but the dates') and
// gives what it adds to its periods.
PeriodCounts count_game(ReportFigures& r, int index) {
    const GameRecord& g = game_record(index);
    RackCounts k{r.first_balls};
    k.c.score = g.score[10];
    int open_frames = 0;
    for (int f = 1; f <= 9; ++f) {
        const Rack rack = frame_rack(g, f);
        k.add(rack);
        open_frames += !is_strike(g, f) && !is_spare(g, f);
    }
    Rack tenth[3];
    const int n = tenth_frame_racks(tenth_frame(g), tenth);
    for (int t = 0; t < n; ++t) k.add(tenth[t]);
    open_frames += !is_strike(g, 10) && !is_spare(g, 10);
    const PeriodCounts& c = k.c;
    r.high_game = r.games == 0 ? c.score : std::max(r.high_game, c.score);
    r.low_game = r.games == 0 ? c.score : std::min(r.low_game, c.score);
    ++r.games;
    r.total += c.score;
    r.games_200 += c.score >= 200;
    r.games_300 += c.score >= 300;
    add(r.strikes, c.strikes);
    add(r.spares, c.spares);
    add(r.single_pins, c.single_pins);
    add(r.splits, c.splits);
    r.open_frames += open_frames;
    r.clean_games += open_frames == 0;
    r.first_ball_pins += k.first_ball_pins;
    r.best_strike_run = std::max(r.best_strike_run, k.best_run);
    if (g.foul != 0) {
        r.fouls += std::popcount(g.foul);
        r.first_ball_fouls += std::popcount(g.foul & kFirstBallFouls);
    }
    return c;
}

// What one game of the range adds to the figures of its date, month and
// year, kept small (a game has at most 12 racks, a byte holds each count):
// the figures of ten thousand games are gathered in one pass over them.
struct DatedGame {
    // The date's key: a 16-bit year, month and day keep it within 32 bits.
    std::int32_t key;
    std::int32_t score;
    std::uint8_t strikes_made, strikes, spares_made, spares, single_pins_made, single_pins, splits_made, splits;
};

DatedGame dated_game(DateKey key, const PeriodCounts& c) {
    auto byte = [](std::int64_t n) { return static_cast<std::uint8_t>(n); };
    return DatedGame{static_cast<std::int32_t>(key), c.score,
                     byte(c.strikes.made), byte(c.strikes.chances), byte(c.spares.made), byte(c.spares.chances),
                     byte(c.single_pins.made), byte(c.single_pins.chances), byte(c.splits.made), byte(c.splits.chances)};
}

void add_to_period(PeriodFigures& p, DateKey key, const DatedGame& g) {
    p.key = key;
    p.high_game = p.games == 0 ? g.score : std::max(p.high_game, g.score);
    ++p.games;
    p.total += g.score;
    p.strikes.made += g.strikes_made;
    p.strikes.chances += g.strikes;
    p.spares.made += g.spares_made;
    p.spares.chances += g.spares;
    p.single_pins.made += g.single_pins_made;
    p.single_pins.chances += g.single_pins;
    p.splits.made += g.splits_made;
    p.splits.chances += g.splits;
}

// The periods of one length (a date, a month or a year) as the games come
// in date order: runs of games whose key cut to the period is equal; kept
// when they have least_games or more.
struct PeriodRun {
    DateKey per;  // the key is cut to key / per
    int least_games;
    std::vector<PeriodFigures>& out;
    PeriodFigures p{};

    void add(const DatedGame& g) {
        const DateKey key = g.key / per;
        if (p.games > 0 && key != p.key) end();
        add_to_period(p, key, g);
    }
    void end() {
        if (p.games >= least_games) out.push_back(p);
        p = PeriodFigures{};
    }
};

// The best sum of three scores in a row among the games of one date, the
// games of a date taken in table order.
std::optional<std::int64_t> best_series(const std::vector<DatedGame>& games, const std::vector<int>& by_date) {
    std::optional<std::int64_t> best;
    for (std::size_t k = 2; k < by_date.size(); ++k) {
        const DatedGame& a = games[static_cast<std::size_t>(by_date[k - 2])];
        const DatedGame& b = games[static_cast<std::size_t>(by_date[k - 1])];
        const DatedGame& c = games[static_cast<std::size_t>(by_date[k])];
        if (a.key != c.key) continue;
        const std::int64_t sum = std::int64_t{a.score} + b.score + c.score;
        if (!best || sum > *best) best = sum;
    }
    return best;
}

}  // namespace

DateKey date_key_of(int year, int month, int day) { return DateKey{year} * 10000 + month * 100 + day; }

ReportFigures compute_report(const ReportRange& range) {
    ReportFigures r;
    std::vector<DatedGame> games;
    games.reserve(static_cast<std::size_t>(game_count()));
    r.game_list.reserve(static_cast<std::size_t>(game_count()));
    for (int i = 0; i < game_count(); ++i) {
        const DateStamp& d = game_record(i).date;
        const DateKey key = date_key_of(d.year, d.month, d.day);
        if ((range.since && key < *range.since) || (range.until && key > *range.until)) continue;
        if (game_record(i).practice) {
            const int score = game_record(i).score[10];
            r.practice_high = r.practice_games == 0 ? score : std::max(r.practice_high, score);
            ++r.practice_games;
            r.practice_total += score;
            r.practice_list.push_back({i, key, score});
            continue;
        }
        games.push_back(dated_game(key, count_game(r, i)));
        r.game_list.push_back({i, key, games.back().score});
        add_game_leaves(r.leaves, i);
    }
    for (std::size_t k = games.size(), from_end = 1; k-- > 0 && from_end <= 30; ++from_end) {
        if (from_end <= 10) r.last_10_total += games[k].score, ++r.last_10_games;
        r.last_30_total += games[k].score, ++r.last_30_games;
    }
    // Date order, games of one date in table order; a table sorted by date stays as it is.
    std::vector<int> by_date(games.size());
    for (std::size_t k = 0; k < games.size(); ++k) by_date[k] = static_cast<int>(k);
    auto earlier = [&games](int a, int b) { return games[static_cast<std::size_t>(a)].key < games[static_cast<std::size_t>(b)].key; };
    if (!std::is_sorted(by_date.begin(), by_date.end(), earlier)) std::stable_sort(by_date.begin(), by_date.end(), earlier);
    if (!by_date.empty()) {
        r.first_date = games[static_cast<std::size_t>(by_date.front())].key;
        r.last_date = games[static_cast<std::size_t>(by_date.back())].key;
    }
    r.high_series = best_series(games, by_date);
    PeriodRun dates{1, 2, r.series}, months{100, 1, r.months}, years{10000, 1, r.years};
    for (const int k : by_date) {
        const DatedGame& g = games[static_cast<std::size_t>(k)];
        dates.add(g);
        months.add(g);
        years.add(g);
    }
    dates.end();
    months.end();
    years.end();
    finish_leave_figures(r.leaves);
    return r;
}

std::optional<double> quotient(std::int64_t a, std::int64_t b) {
    if (b == 0) return std::nullopt;
    return static_cast<double>(a) / static_cast<double>(b);
}

std::optional<double> percent_of(const Tally& t) {
    if (t.chances == 0) return std::nullopt;
    return 100.0 * static_cast<double>(t.made) / static_cast<double>(t.chances);
}

std::optional<int> handicap_of(const ReportFigures& r, const HandicapRule& rule) {
    if (r.games == 0) return std::nullopt;
    const std::int64_t whole_average = r.total / r.games;
    const std::int64_t h = (rule.basis - whole_average) * rule.percent / 100;
    return static_cast<int>(std::max<std::int64_t>(0, h));
}
