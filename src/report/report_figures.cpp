#include "report/report_figures.h"

#include <algorithm>
#include <bit>

#include "game/current_games.h"
#include "game/racks.h"
#include "pins/leave_figures.h"

namespace {

// The counts of one game's racks, each a small number held as it is
// counted; the first balls go to the summary's at once.
struct RackCounts {
    std::int64_t* first_balls;  // racks whose first ball took 0..10 pins
    int strikes_made = 0, strikes = 0, spares_made = 0, spares = 0;
    int single_pins_made = 0, single_pins = 0, splits_made = 0, splits = 0;
    int first_ball_pins = 0;  // at most 12 racks of 16-bit pins
    int run = 0, best_run = 0;

    void add(int first, int second, bool has_second, bool split) {
        first_ball_pins += first;
        if (first >= 0 && first <= 10) ++first_balls[first];
        ++strikes;
        if (first == 10) {
            ++strikes_made;
            best_run = std::max(best_run, ++run);
            return;
        }
        run = 0;
        if (!has_second) return;
        const bool made = first + second == 10;
        ++spares;
        spares_made += made;
        if (first == 9) {
            ++single_pins;
            single_pins_made += made;
        }
        if (split) {
            ++splits;
            splits_made += made;
        }
    }
};

// A game's strikes, spares, single pins and splits, made out of chances,
// added to the figures `f` (the summary's or a period's).
template <class Figures>
void add_tallies(Figures& f, const DatedGame& g) {
    f.strikes.made += g.strikes_made;
    f.strikes.chances += g.strikes;
    f.spares.made += g.spares_made;
    f.spares.chances += g.spares;
    f.single_pins.made += g.single_pins_made;
    f.single_pins.chances += g.single_pins;
    f.splits.made += g.splits_made;
    f.splits.chances += g.splits;
}

// Counts game `index` into the summary (every figure but the dates') and
// gives what it adds to its periods (its key left for the caller).
DatedGame count_game(ReportFigures& r, const GameRecord& g) {
    RackCounts k{r.first_balls};
    int open_frames = 0;
    for (int f = 1; f <= 9; ++f) {
        const int first = g.ball[f].first_ball;
        const bool split = g.split[f] != 0;
        if (first == 10) {
            k.add(10, 0, false, split);
            continue;
        }
        const int second = g.ball[f].second_ball;
        k.add(first, second, true, split);
        open_frames += first + second != 10;
    }
    Rack tenth[3];
    const int n = tenth_frame_racks(tenth_frame(g), tenth);
    for (int t = 0; t < n; ++t) k.add(tenth[t].first, tenth[t].second, tenth[t].has_second, tenth[t].split);
    open_frames += !is_strike(g, 10) && !is_spare(g, 10);
    const int score = g.score[10];
    r.high_game = r.games == 0 ? score : std::max(r.high_game, score);
    r.low_game = r.games == 0 ? score : std::min(r.low_game, score);
    ++r.games;
    r.total += score;
    r.games_200 += score >= 200;
    r.games_300 += score >= 300;
    r.open_frames += open_frames;
    r.clean_games += open_frames == 0;
    r.first_ball_pins += k.first_ball_pins;
    r.best_strike_run = std::max(r.best_strike_run, k.best_run);
    if (g.foul != 0) {
        r.fouls += std::popcount(g.foul);
        r.first_ball_fouls += std::popcount(g.foul & kFirstBallFouls);
    }
    auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    const DatedGame d{0, score, byte(k.strikes_made), byte(k.strikes), byte(k.spares_made), byte(k.spares),
                      byte(k.single_pins_made), byte(k.single_pins), byte(k.splits_made), byte(k.splits)};
    add_tallies(r, d);
    return d;
}

void add_to_period(PeriodFigures& p, DateKey key, const DatedGame& g) {
    p.key = key;
    p.high_game = p.games == 0 ? g.score : std::max(p.high_game, g.score);
    ++p.games;
    p.total += g.score;
    add_tallies(p, g);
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

void add_to_report(ReportTally& tally, const GameRecord& g, int index) {
    ReportFigures& r = tally.figures;
    const DateStamp& d = g.date;
    const DateKey key = date_key_of(d.year, d.month, d.day);
    const ReportRange& range = tally.range;
    if ((range.since && key < *range.since) || (range.until && key > *range.until)) return;
    if (g.practice) {
        const int score = g.score[10];
        r.practice_high = r.practice_games == 0 ? score : std::max(r.practice_high, score);
        ++r.practice_games;
        r.practice_total += score;
        r.practice_list.push_back({index, key, score});
        return;
    }
    tally.games.push_back(count_game(r, g));
    tally.games.back().key = static_cast<std::int32_t>(key);
    r.game_list.push_back({index, key, tally.games.back().score});
    add_game_leaves(r.leaves, g);
}

ReportFigures compute_report(const ReportRange& range) {
    ReportTally tally{range, {}, {}};
    tally.games.reserve(static_cast<std::size_t>(game_count()));
    tally.figures.game_list.reserve(static_cast<std::size_t>(game_count()));
    for (int i = 0; i < game_count(); ++i) add_to_report(tally, game_record(i), i);
    return finish_report(tally);
}

ReportFigures finish_report(ReportTally& tally) {
    ReportFigures& r = tally.figures;
    const std::vector<DatedGame>& games = tally.games;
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
    return std::move(r);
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
