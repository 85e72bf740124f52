#include "view/side_panel.h"

#include <cstdio>
#include <vector>

#include "state/settings.h"
#include "game/current_games.h"
#include "messages/messages.h"
#include "tui/draw.h"
#include "tui/screen.h"
#include "view/graph.h"

namespace {

struct HelpLine {
    int col, row;
    const char* text;  // English, shown in the chosen language
};

// The keys of ball entry, first ball on the left, second ball on the right.
constexpr HelpLine kHelp[] = {
    {32, 15, N_("1st ball")},
    {32, 16, N_("  Gutter     'G', '0'")},
    {32, 17, N_("  Strike     '*'")},
    {32, 18, N_("  Split      SHIFT+pins")},
    {32, 19, N_("             '=' then pins")},
    {32, 20, N_("             '-' a gutter, 'X' a strike too")},
    {57, 15, N_("2nd ball")},
    {57, 16, N_("  Spare      '/'")},
    {57, 17, N_("  Miss       '-', '0'")},
    {57, 18, N_("  Foul       'F'")},
    {59, 19, N_("Practice   'P'")},  // after the line of '=' on the left
    {33, 21, N_("Type on the main keys or the ten-key pad.")},
};

void draw_help() {
    for (const HelpLine& line : kHelp) print_at(line.col, line.row, settings.clr_fg, "%s", tr(line.text));
}

struct Series {
    std::vector<std::int32_t> values;
    std::vector<GraphLabel> labels;  // none: each point's index
};

// The graphs leave the practice games out, as every average does.
bool counts(int index) { return !game_record(index).practice; }

// One point per game: its final score, labelled with its index (made by the
// graph for the points it labels). Returns the games drawn.
int build_by_game(Series& s) {
    const int n = game_count();
    s.values.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (counts(i)) s.values.push_back(frame_score(i, 10));
    return static_cast<int>(s.values.size());
}

// One point per run of games of the same date: the run's mean built step by
// step in whole numbers, labelled with month and day. Returns the games drawn.
int build_by_date(Series& s) {
    int games = 0;
    DateStamp run{}, date{};
    std::int32_t k = 0;
    bool first = true;
    for (int i = 0; i < game_count(); ++i) {
        if (!counts(i)) continue;
        ++games;
        game_date(i, date);
        const bool same = !first && date.year == run.year && date.month == run.month && date.day == run.day;
        first = false;
        if (same) {
            ++k;
        } else {
            run = date;
            k = 1;
            s.values.push_back(0);
            s.labels.emplace_back();
            s.labels.back() = graph_date_label(date.month, date.day);
        }
        std::int32_t& v = s.values.back();
        v = static_cast<std::int32_t>((static_cast<std::int64_t>(v) * (k - 1) + frame_score(i, 10)) / k);
    }
    return games;
}

}  // namespace

void draw_side_panel() {
    fill_box(248, 232, 639, 367, settings.clr_bg);
    clear_area(31, 14, 80, 23);
    draw_raised_box(248, 228, 631, 367);
    if (settings.panel_mode >= 4) {
        draw_help();
        return;
    }
    if (game_count() < 2) return;

    Series s;
    const char* name;
    int games;
    if (settings.panel_mode == 0) {
        games = build_by_game(s);
        set_graph_spacing(24, 20);
        name = "Times";
    } else {
        games = build_by_date(s);
        set_graph_spacing(50, 20);
        name = "Date";
    }
    if (games < 2) return;  // practice games aside
    plot_graph("", name, "Average", 30, 14, 80, 24, static_cast<std::int16_t>(s.values.size()), 300,
               s.values.data(), s.labels.empty() ? nullptr : s.labels.data());
}
