#include "report/report_figures.h"

#include <algorithm>
#include <map>

#include "game/game_table.h"
#include "report/racks.h"

namespace {

// What one game adds to every figure it counts in.
struct GameCounts {
    int score;
    Tally strikes, spares, single_pins, splits;
    int open_frames;
    std::int64_t first_ball_pins;
    int racks;
    int best_run;
};

bool is_open_frame(int index, int frame) { return !is_strike(index, frame) && !is_spare(index, frame); }

GameCounts count_game(int index) {
    GameCounts c{};
    c.score = frame_score(index, 10);
    Rack racks[kMaxRacks];
    c.racks = game_racks(index, racks);
    int run = 0;
    for (int k = 0; k < c.racks; ++k) {
        const Rack& r = racks[k];
        c.first_ball_pins += r.first;
        ++c.strikes.chances;
        if (r.first == 10) {
            ++c.strikes.made;
            c.best_run = std::max(c.best_run, ++run);
            continue;
        }
        run = 0;
        if (!r.has_second) continue;
        const bool made = r.first + r.second == 10;
        ++c.spares.chances;
        c.spares.made += made;
        if (r.first == 9) {
            ++c.single_pins.chances;
            c.single_pins.made += made;
        }
        if (r.split) {
            ++c.splits.chances;
            c.splits.made += made;
        }
    }
    for (int f = 1; f <= 10; ++f) c.open_frames += is_open_frame(index, f);
    return c;
}

void add(Tally& into, const Tally& t) {
    into.made += t.made;
    into.chances += t.chances;
}

void add_to_period(PeriodFigures& p, DateKey key, const GameCounts& c) {
    p.key = key;
    p.high_game = p.games == 0 ? c.score : std::max(p.high_game, c.score);
    ++p.games;
    p.total += c.score;
    add(p.strikes, c.strikes);
    add(p.spares, c.spares);
}

void add_to_summary(ReportFigures& r, const GameCounts& c) {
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
    r.open_frames += c.open_frames;
    r.clean_games += c.open_frames == 0;
    r.first_ball_pins += c.first_ball_pins;
    r.racks += c.racks;
    r.best_strike_run = std::max(r.best_strike_run, c.best_run);
}

template <class Map>
std::vector<PeriodFigures> values_of(const Map& m, int least_games) {
    std::vector<PeriodFigures> v;
    v.reserve(m.size());
    for (const auto& [key, p] : m)
        if (p.games >= least_games) v.push_back(p);
    return v;
}

// The best sum of three scores in a row, over each date's scores in table order.
std::optional<std::int64_t> best_series(const std::map<DateKey, std::vector<int>>& scores) {
    std::optional<std::int64_t> best;
    for (const auto& [key, s] : scores)
        for (std::size_t k = 2; k < s.size(); ++k) {
            const std::int64_t sum = std::int64_t{s[k - 2]} + s[k - 1] + s[k];
            if (!best || sum > *best) best = sum;
        }
    return best;
}

}  // namespace

DateKey date_key_of(int year, int month, int day) { return DateKey{year} * 10000 + month * 100 + day; }

ReportFigures compute_report(const ReportRange& range) {
    ReportFigures r;
    std::map<DateKey, PeriodFigures> dates, months, years;
    std::map<DateKey, std::vector<int>> date_scores;
    std::vector<int> scores;
    for (int i = 0; i < game_table.count; ++i) {
        const DateStamp& d = game_record(i).date;
        const DateKey key = date_key_of(d.year, d.month, d.day);
        if ((range.since && key < *range.since) || (range.until && key > *range.until)) continue;
        const GameCounts c = count_game(i);
        r.first_date = r.games == 0 ? key : std::min(r.first_date, key);
        r.last_date = r.games == 0 ? key : std::max(r.last_date, key);
        add_to_summary(r, c);
        add_to_period(dates[key], key, c);
        add_to_period(months[DateKey{d.year} * 100 + d.month], DateKey{d.year} * 100 + d.month, c);
        add_to_period(years[d.year], d.year, c);
        date_scores[key].push_back(c.score);
        scores.push_back(c.score);
    }
    for (std::size_t k = scores.size(); k-- > 0;) {
        const std::size_t from_end = scores.size() - k;
        if (from_end <= 10) r.last_10_total += scores[k], ++r.last_10_games;
        if (from_end <= 30) r.last_30_total += scores[k], ++r.last_30_games;
        else break;
    }
    r.high_series = best_series(date_scores);
    r.series = values_of(dates, 2);
    r.months = values_of(months, 1);
    r.years = values_of(years, 1);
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
