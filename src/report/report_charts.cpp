/*
 * Draws the report's charts, each appended to the caller's string as one figure. A chart function
 * returns before writing anything when it has no data, then works out the value scale and the band
 * centres, opens the chart, and writes axes, marks and a caption, with a legend and lines where
 * there are several series. The same centres place a band's mark, line point and label, which
 * keeps them above one another. Marks carry their figures as data attributes, whether or not there
 * is room for a tooltip.
 */
#include "report/report_charts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "report/chart_frame.h"
#include "report/html_out.h"
#include "report/report_writer.h"

namespace {

constexpr ChartFrame kWide{960, 340, 56, 18, 36, 44, 14};
constexpr ChartFrame kSmall{480, 300, 50, 14, 34, 40, 13};
// The legend and the caption of the score chart say "last 10 games" in words, so they must change
// with this number.
constexpr std::size_t kMovingGames = 10;
// Marks narrower than this (in SVG units) are too close to point at one by
// one: they go without a tooltip, their data attributes tell all the same.
constexpr double kLeastTipWidth = 4;

// `marks` must not be 0; the callers return early when there are no months. A plot 400 units wide
// would allow tooltips for up to 100 marks.
bool tips_fit(const ChartFrame& f, std::size_t marks) { return f.plot_width() / static_cast<double>(marks) >= kLeastTipWidth; }

std::string num(std::int64_t v) { return std::to_string(v); }

std::string decimals(double v, int places) {
    char buf[32];
    // A result longer than the buffer is cut, not overrun; the averages and percentages written
    // here are far shorter.
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return buf;
}

// A polyline through the points that have a value; a missing one breaks it.
void series_line(std::string& out, const char* cls, const std::vector<double>& xs,
                 const std::vector<std::optional<double>>& ys, const ChartFrame& f, const ValueScale& s) {
    std::string d;
    bool pen_down = false;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        if (!ys[k]) {
            // The next value then starts with 'M' instead of 'L'. The values 180, none, 190, 195
            // give M, M, L: a gap after the first point and a stroke between the last two. `xs`
            // and `ys` must be equally long.
            pen_down = false;
            continue;
        }
        svg_point(d, pen_down ? 'L' : 'M', xs[k], y_of(f, s, *ys[k]));
        pen_down = true;
    }
    // With no value at all there is no path, rather than one with empty data.
    if (d.empty()) return;
    out += "<path class=\"";
    out += cls;
    out += " line\" d=\"";
    out += d;
    out += "\"/>\n";
}

// The x of the middle of each of n equal bands across the plot.
std::vector<double> band_centres(const ChartFrame& f, std::size_t n) {
    std::vector<double> xs(n);
    const double band = f.plot_width() / static_cast<double>(n);
    // The half moves from a band's edge to its middle: with the plot starting at 50 and 4 bands of
    // 100, the centres are 100, 200, 300 and 400.
    for (std::size_t k = 0; k < n; ++k) xs[k] = f.plot_left() + (static_cast<double>(k) + 0.5) * band;
    return xs;
}

// month_text of every month, the usual years formed without printf (the
// charts of a long career name hundreds of months several times).
std::vector<std::string> month_names(const ReportFigures& r) {
    std::vector<std::string> names;
    names.reserve(r.months.size());
    for (const PeriodFigures& p : r.months) {
        // The key is year * 100 + month, so 202403 splits into 2024 and 3 and is written
        // "2024-03".
        const DateKey year = p.key / 100, month = p.key % 100;
        // Outside these limits the four digit places below would not hold the year, or a negative
        // part would give characters that are no digits, so month_text takes over.
        if (year < 0 || year > 9999 || month < 0) {
            names.push_back(month_text(p.key));
            continue;
        }
        const char name[] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                             static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-',
                             static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)};
        // The array has no terminating null, so its length has to be passed.
        names.emplace_back(name, sizeof name);
    }
    return names;
}

std::vector<AxisLabel> month_labels(const std::vector<std::string>& names, const std::vector<double>& xs) {
    std::vector<AxisLabel> labels;
    for (std::size_t k = 0; k < names.size(); ++k) labels.push_back({xs[k], names[k]});
    return labels;
}

// The running average and the moving average after each game.
struct ScoreLines {
    std::vector<std::optional<double>> running, moving;
};

// One pass with two sums, so a long career costs no more than a step per game. Both results have
// an entry for each game, in the order of `games`.
ScoreLines score_lines(const std::vector<GameFigure>& games) {
    ScoreLines l;
    std::int64_t total = 0, window = 0;
    for (std::size_t k = 0; k < games.size(); ++k) {
        total += games[k].score;
        window += games[k].score;
        // Drops the game that leaves the window: at k = 10 game 0 goes, and games 1 to 10 remain.
        if (k >= kMovingGames) window -= games[k - kMovingGames].score;
        l.running.push_back(static_cast<double>(total) / static_cast<double>(k + 1));
        // No value before the tenth game, so the moving line starts there instead of averaging
        // fewer games.
        l.moving.push_back(k + 1 >= kMovingGames ? std::optional<double>(static_cast<double>(window) / kMovingGames)
                                                 : std::nullopt);
    }
    return l;
}

// A field of each game, space apart.
void append_integers(std::string& out, const GameFigure* from, const GameFigure* to, int GameFigure::*field) {
    char text[256];
    char* p = text;
    for (const GameFigure* g = from; g != to; ++g) {
        // Leaves at least 24 free bytes for the next number. A space and the longest int need 12,
        // so to_chars has room and its error result need not be tested.
        if (p - text > static_cast<std::ptrdiff_t>(sizeof text) - 24) {
            out.append(text, p);
            p = text;
        }
        // Compares with the first game, not with the start of the buffer, so the space is still
        // written after the buffer was emptied.
        if (g != from) *p++ = ' ';
        p = std::to_chars(p, text + sizeof text, (*g).*field).ptr;
    }
    out.append(text, p);
}

void game_mark(std::string& out, const GameFigure& g, double x, const ValueScale& s, double r) {
    // The attributes have to come between open_mark and close_mark, while the mark's tag is still
    // open.
    open_mark(out, "s1", Swatch::Dot, x, y_of(kWide, s, g.score), r);
    html_attr(out, "data-game", g.number);
    html_attr(out, "data-score", g.score);
    std::string tip = "Game ";
    append_integer(tip, g.number);
    tip += " (";
    tip += date_text(g.date);
    tip += "): ";
    append_integer(tip, g.score);
    close_mark(out, Swatch::Dot, tip);
}

// The games [from, to) drawn as one bar from their lowest to their highest score.
// Thinned columns are at most two units wide, so they carry no tooltip.
void games_mark(std::string& out, const std::vector<GameFigure>& games, std::size_t from, std::size_t to, double x,
                double width, const ValueScale& s) {
    // Needs at least one game in the range, as the first one starts both ends.
    int low = games[from].score, high = low;
    for (std::size_t k = from; k < to; ++k) {
        low = std::min(low, games[k].score);
        high = std::max(high, games[k].score);
    }
    // SVG's y grows downward, so the highest score gives the smaller y and the top of the bar.
    const double top = y_of(kWide, s, high), bottom = y_of(kWide, s, low);
    out += "<rect class=\"s1 mark span\"";
    // One unit is added above and one below, so a column whose games all have the same score still
    // shows as a bar 2 units high.
    svg_box(out, x - width / 2, top - 1, width, bottom - top + 2);
    out += " data-game=\"";
    // Numbers and scores are listed in the same order, so the nth of one belongs to the nth of the
    // other.
    append_integers(out, games.data() + from, games.data() + to, &GameFigure::number);
    out += "\" data-score=\"";
    append_integers(out, games.data() + from, games.data() + to, &GameFigure::score);
    out += '"';
    close_mark(out, Swatch::Bar, "");
}

}  // namespace

void score_chart(std::string& out, const ReportFigures& r) {
    const std::vector<GameFigure>& games = r.game_list;
    if (games.empty()) return;
    const ChartFrame& f = kWide;
    const ValueScale s = nice_scale(r.low_game, r.high_game, 6);
    // One column per game while the plot has a unit of width for each, else
    // the fewest games per column that fit.
    const std::size_t n = games.size();
    const auto columns_wide = static_cast<std::size_t>(f.plot_width());
    // Division rounded up: 2000 games on 800 units give (2000 + 799) / 800 = 3 games a column.
    const std::size_t per = n <= columns_wide ? 1 : (n + columns_wide - 1) / columns_wide;
    // Rounded up as well, so the last column may be short: 2000 games by threes make 667 columns,
    // the last with 2 games.
    const std::size_t columns = (n + per - 1) / per;
    const std::vector<double> xs = band_centres(f, columns);
    const double band = f.plot_width() / static_cast<double>(columns);

    open_chart(out, f, "scores", "Scores game by game", true);
    value_axis(out, f, s, "score");
    std::vector<AxisLabel> labels;
    if (per == 1) {
        // A game a column: every game, or every 2nd, 5th, 10th ... game, so
        // that no more than nine labels stand at even steps.
        std::size_t step = 1;
        // The step climbs 1, 2, 5, 10, 20, 50 and so on until nine steps cover the games. For 80
        // games it passes 5, as 9 * 5 = 45 is too few, and stops at 10, which gives 8 labels.
        for (std::size_t m = 1; n > 9 * step; m *= 10)
            for (const std::size_t k : {std::size_t{1}, std::size_t{2}, std::size_t{5}})
                if (n > 9 * step) step = k * m;
        for (std::size_t c = 0; c < n; c += step) labels.push_back({xs[c], num(games[c].number)});
    } else {
        for (int t = 0; t <= 8; ++t) {  // the first game of a column; the last label, the last game
            // Multiplying before dividing spreads the nine labels evenly and lands t = 8 exactly
            // on the last column: with 667 columns, t = 4 gives 666 * 4 / 8 = 333.
            const std::size_t c = (columns - 1) * static_cast<std::size_t>(t) / 8;
            labels.push_back({xs[c], num(games[t == 8 ? n - 1 : c * per].number)});
        }
    }
    bottom_axis(out, f, labels, "game");
    legend(out, f, {{"s1", per == 1 ? Swatch::Dot : Swatch::Bar, per == 1 ? "score" : "scores"},
                    {"s2", Swatch::Line, "running average"},
                    {"s3", Swatch::Dashed, "last 10 games"}});
    out += "<g class=\"marks\">";
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t from = c * per, to = std::min(n, from + per);
        // The radius follows the band's width within limits, so few games do not give huge dots
        // and many do not make them vanish.
        if (per == 1) game_mark(out, games[from], xs[c], s, std::clamp(band * 0.4, 1.8, 3.5));
        else games_mark(out, games, from, to, xs[c], std::max(band * 0.7, 0.6), s);
    }
    out += "</g>\n";
    // The lines at the last game of each column.
    const ScoreLines lines = score_lines(games);
    std::vector<std::optional<double>> running(columns), moving(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        // The bound is for a short last column: with 2000 games by threes, column 666 ends at
        // index 1999, not 2000.
        const std::size_t last = std::min(n, (c + 1) * per) - 1;
        running[c] = lines.running[last];
        moving[c] = lines.moving[last];
    }
    series_line(out, "s2", xs, running, f, s);
    series_line(out, "s3 dashed", xs, moving, f, s);
    std::string caption = "Each game of the " + num(static_cast<std::int64_t>(n)) +
                          " in table order, numbered as on the game screen, with the running average and the average of the "
                          "last 10 games.";
    if (per > 1) caption += " Each bar spans the lowest to the highest score of " + num(static_cast<std::int64_t>(per)) +
                            " games in a row.";
    close_chart(out, "Scores game by game.", caption, "Swipe the chart sideways to see every game.");
}

void month_chart(std::string& out, const ReportFigures& r) {
    if (r.months.empty()) return;
    const ChartFrame& f = kSmall;
    // Start at the opposite ends of the score range, so that the first month replaces both.
    double low = 300, high = 0;
    std::vector<std::optional<double>> averages;
    for (const PeriodFigures& p : r.months) {
        averages.push_back(quotient(p.total, p.games));
        // Each month must have at least one game: the average is read here, and again for its
        // mark, without a test for none. The lower end comes from the averages and the upper from
        // the high games, which an average cannot exceed, so the scale holds both series.
        low = std::min(low, *averages.back());
        high = std::max(high, static_cast<double>(p.high_game));
    }
    const ValueScale s = nice_scale(low, high, 5);
    const std::vector<double> xs = band_centres(f, r.months.size());
    // Marks shrink as months are added, between 4 and 1.5 units: with 10 units a month the size is
    // 3.
    const double size = std::clamp(f.plot_width() / static_cast<double>(r.months.size()) * 0.3, 1.5, 4.0);
    const bool tips = tips_fit(f, r.months.size());
    const std::vector<std::string> names = month_names(r);
    open_chart(out, f, "months", "Average and high game by month", false);
    value_axis(out, f, s, "pins");
    bottom_axis(out, f, month_labels(names, xs), "month");
    legend(out, f, {{"s1", Swatch::Dot, "average"}, {"s2", Swatch::Square, "high game"}});
    series_line(out, "s1", xs, averages, f, s);
    out += "<g class=\"marks\">";
    for (std::size_t k = 0; k < r.months.size(); ++k) {
        const PeriodFigures& p = r.months[k];
        const std::string& month = names[k];
        open_mark(out, "s1", Swatch::Dot, xs[k], y_of(f, s, *averages[k]), size);
        plain_attr(out, "data-month", month);
        html_attr(out, "data-games", p.games);
        number_attr(out, "data-average", averages[k]);
        // An empty text stands for no tooltip where the months are too close together; the data
        // attributes are written either way.
        close_mark(out, Swatch::Dot, tips ? month + ": average " + decimals(*averages[k], 2) + " over " + num(p.games) + " games" : "");
        open_mark(out, "s2", Swatch::Square, xs[k], y_of(f, s, p.high_game), size * 0.85);
        plain_attr(out, "data-month", month);
        html_attr(out, "data-high-game", p.high_game);
        close_mark(out, Swatch::Square, tips ? month + ": high game " + num(p.high_game) : "");
    }
    out += "</g>\n";
    close_chart(out, "Average and high game by month.", "Months with games, in date order.");
}

void spread_chart(std::string& out, const ReportFigures& r) {
    if (r.game_list.empty()) return;
    // Steps of ten pins, numbered from 0, with 300 alone in step 30. A low of 127 and a high of
    // 234 give steps 12 to 23, so 12 counts.
    const int first_bin = std::clamp(r.low_game / 10, 0, 30), last_bin = std::clamp(r.high_game / 10, 0, 30);
    std::vector<std::int64_t> counts(static_cast<std::size_t>(last_bin - first_bin + 1));
    // Clamping to the first and last step keeps the index inside `counts`, even for a score
    // outside the report's low and high.
    for (const GameFigure& g : r.game_list) ++counts[static_cast<std::size_t>(std::clamp(g.score / 10, first_bin, last_bin) - first_bin)];
    const ChartFrame& f = kSmall;
    const ValueScale s = nice_scale(0, static_cast<double>(*std::max_element(counts.begin(), counts.end())), 5);
    const std::vector<double> xs = band_centres(f, counts.size());
    const double band = f.plot_width() / static_cast<double>(counts.size());
    open_chart(out, f, "spread", "How the scores spread", false);
    value_axis(out, f, s, "games");
    // A label every 10, 20, 50 or 100 pins, the fewest pins that leave room for "300".
    int every = 1;
    for (int step : {1, 2, 5, 10}) {
        every = step;
        // Room for three digits and a gap. With a font of 10 that is 18.6 + 8 = 26.6 units, so
        // bands of 12 need a label every 5 steps, or 50 pins. If nothing fits, the last value, 10,
        // stays.
        if (band * step >= 3 * f.font * 0.62 + f.font * 0.8) break;
    }
    std::vector<AxisLabel> labels;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int bin = first_bin + static_cast<int>(k);
        // The step's own number is tested, not its position in the chart, so labels fall on round
        // scores: steps 12 to 23 with `every` at 5 give 150 and 200. A label stands at the left
        // edge of its band, where the step begins.
        if (bin % every == 0) labels.push_back({xs[k] - band / 2, num(bin * 10)});
    }
    bottom_axis(out, f, labels, "score");
    out += "<g class=\"marks\">";
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int from = (first_bin + static_cast<int>(k)) * 10, to = from == 300 ? 300 : from + 9;
        const double top = y_of(f, s, static_cast<double>(counts[k]));
        out += "<rect class=\"bar mark\"";
        // The bar runs from the count down to the plot's bottom and leaves 16% of the band as the
        // gap between bars.
        svg_box(out, xs[k] - band * 0.42, top, band * 0.84, f.plot_bottom() - top);
        html_attr(out, "data-from", from);
        html_attr(out, "data-to", to);
        html_attr(out, "data-games", counts[k]);
        close_mark(out, Swatch::Bar, (from == to ? num(from) : num(from) + " to " + num(to)) + ": " + num(counts[k]) + " games");
    }
    out += "</g>\n";
    close_chart(out, "How the scores spread.", "Games by score in steps of 10 pins (the step of 300 is 300 alone).");
}

void conversion_chart(std::string& out, const ReportFigures& r) {
    if (r.months.empty()) return;
    struct Kind {
        const char* series;
        const char* line;   // its line's classes: the dash tells the series apart in print
        const char* name;
        const char* label;
        Swatch shape;
        // Which tally of a month this kind shows; being a pointer to member, it lets one loop draw
        // all four kinds.
        Tally PeriodFigures::*tally;
    };
    static const Kind kinds[] = {
        {"s1", "s1", "strikes", "strike", Swatch::Dot, &PeriodFigures::strikes},
        {"s2", "s2 dashed", "spares", "spare", Swatch::Square, &PeriodFigures::spares},
        {"s3", "s3 dotted", "single-pins", "single pin", Swatch::Ring, &PeriodFigures::single_pins},
        {"s4", "s4 dashdot", "splits", "split", Swatch::Box, &PeriodFigures::splits},
    };
    const ChartFrame& f = kSmall;
    // Percentages get a fixed scale from 0 to 100 instead of one fitted to the data, so the height
    // of a point means the same in each report.
    const ValueScale s{0, 100, 20};
    const std::vector<double> xs = band_centres(f, r.months.size());
    const double size = std::clamp(f.plot_width() / static_cast<double>(r.months.size()) * 0.25, 1.5, 3.5);
    const bool tips = tips_fit(f, r.months.size());
    const std::vector<std::string> names = month_names(r);
    open_chart(out, f, "conversion", "Conversion by month", false);
    value_axis(out, f, s, "made of chances", "%");
    bottom_axis(out, f, month_labels(names, xs), "month");
    std::vector<LegendItem> items;
    for (const Kind& k : kinds) items.push_back({k.series, k.shape, k.label});
    legend(out, f, items);
    for (const Kind& kind : kinds) {
        std::vector<std::optional<double>> percents;
        // Months without a value keep their entry, so the index still matches `xs` and `names`;
        // the line breaks there and the mark is skipped below.
        for (const PeriodFigures& p : r.months) percents.push_back(percent_of(p.*kind.tally));
        series_line(out, kind.line, xs, percents, f, s);
        out += "<g class=\"marks\">";
        for (std::size_t k = 0; k < r.months.size(); ++k) {
            if (!percents[k]) continue;
            const Tally& t = r.months[k].*kind.tally;
            const std::string& month = names[k];
            open_mark(out, kind.series, kind.shape, xs[k], y_of(f, s, *percents[k]), size);
            plain_attr(out, "data-month", month);
            plain_attr(out, "data-kind", kind.name);
            html_attr(out, "data-made", t.made);
            html_attr(out, "data-chances", t.chances);
            number_attr(out, "data-percent", percents[k]);
            close_mark(out, kind.shape,
                       tips ? month + ": " + kind.name + " " + num(t.made) + " of " + num(t.chances) + " (" +
                                  decimals(*percents[k], 1) + "%)"
                            : "");
        }
        out += "</g>\n";
    }
    close_chart(out, "Conversion by month.",
                "Strikes of all racks; spares, single pins and splits made of their chances. A month without a chance "
                "has no mark.");
}

void first_ball_chart(std::string& out, const ReportFigures& r) {
    // Every rack is a chance for a strike, so this is the number of racks. At 0 there would be no
    // percentage to read below.
    if (r.strikes.chances == 0) return;
    const ChartFrame& f = kSmall;
    std::vector<double> percents;
    // Borrows the tally's made and chances for a share of all racks: 25 first balls of 0 pins in
    // 100 racks give 25%.
    for (std::int64_t count : r.first_balls) percents.push_back(*percent_of(Tally{count, r.strikes.chances}));
    const ValueScale s = nice_scale(0, *std::max_element(percents.begin(), percents.end()), 5);
    // One band for each result from 0 to 10 pins; the loops below index `percents` and
    // `first_balls` by the pins themselves, so both need 11 entries.
    const std::vector<double> xs = band_centres(f, 11);
    const double band = f.plot_width() / 11;
    open_chart(out, f, "first-ball", "The first ball's pins", false);
    value_axis(out, f, s, "racks", "%");
    std::vector<AxisLabel> labels;
    for (int pins = 0; pins <= 10; ++pins) labels.push_back({xs[static_cast<std::size_t>(pins)], num(pins)});
    bottom_axis(out, f, labels, "pins down on the first ball");
    out += "<g class=\"marks\">";
    for (int pins = 0; pins <= 10; ++pins) {
        const auto k = static_cast<std::size_t>(pins);
        const double top = y_of(f, s, percents[k]);
        out += "<rect class=\"bar mark\"";
        svg_box(out, xs[k] - band * 0.35, top, band * 0.7, f.plot_bottom() - top);
        html_attr(out, "data-pins", pins);
        html_attr(out, "data-count", r.first_balls[k]);
        number_attr(out, "data-percent", percents[k]);
        // Fouled first balls count 0 pins: the bar of 0 says how many were fouls.
        std::string fouls;
        if (pins == 0 && r.first_ball_fouls > 0) {
            html_attr(out, "data-fouls", r.first_ball_fouls);
            fouls = ", " + num(r.first_ball_fouls) + (r.first_ball_fouls == 1 ? " of them a foul" : " of them fouls");
        }
        close_mark(out, Swatch::Bar, num(pins) + " pins: " + num(r.first_balls[k]) + " racks (" + decimals(percents[k], 1) + "%)" + fouls);
    }
    out += "</g>\n";
    // The fouls in the caption are counted in balls, apart from the first-ball fouls shown on the
    // bar of 0, so the two numbers may differ.
    close_chart(out, "The first ball's pins.", "How often the first ball on a rack took 0 to 10 pins, of " +
                                                   num(r.strikes.chances) + " racks." +
                                                   (r.fouls > 0 ? " Fouls: " + num(r.fouls) + " balls." : std::string()));
}
