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
    {33, 21, N_("Type on the main keys or the ten-key pad.")},
};

void draw_help() {
    for (const HelpLine& line : kHelp) print_at(line.col, line.row, settings.clr_fg, "%s", tr(line.text));
}

struct Series {
    std::vector<std::int32_t> values;
    std::vector<GraphLabel> labels;  // none: each point's index
};

// One point per game: its final score, labelled with its index (made by the
// graph for the points it labels).
void build_by_game(Series& s) {
    const int n = game_count();
    s.values.resize(n);
    for (int i = 0; i < n; ++i) s.values[i] = frame_score(i, 10);
}

// One point per run of games of the same date: the run's mean built step by
// step in whole numbers, labelled with month and day.
void build_by_date(Series& s) {
    DateStamp run{}, date{};
    game_date(0, run);
    std::int32_t k = 0;
    for (int i = 0; i < game_count(); ++i) {
        game_date(i, date);
        if (i > 0 && date.year == run.year && date.month == run.month && date.day == run.day) {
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
    if (settings.panel_mode == 0) {
        build_by_game(s);
        set_graph_spacing(24, 20);
        name = "Times";
    } else {
        build_by_date(s);
        set_graph_spacing(50, 20);
        name = "Date";
    }
    plot_graph("", name, "Average", 30, 14, 80, 24, static_cast<std::int16_t>(s.values.size()), 300,
               s.values.data(), s.labels.empty() ? nullptr : s.labels.data());
}
