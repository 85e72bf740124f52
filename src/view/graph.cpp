/*
 * Plots a series of values as a line graph with title, axes, ticks, grid and labels in a rectangle
 * given in text cells. plot_graph turns the cells into dots, works out the two scales and passes
 * them in a Geometry to the tick drawing, which asks get_min_scale for round steps; the value line
 * comes last, over the grid. The wanted spacing is kept between calls, so set_graph_spacing has to
 * run before the plot it is meant for.
 */
#include "view/graph.h"

#include <cstdio>
#include <cstring>

#include "state/settings.h"
#include "tui/dialogs.h"
#include "tui/draw.h"
#include "platform/machine/text_screen.h"
#include "tui/screen.h"

namespace {

int spacing_x = 24;
int spacing_y = 20;

// Leading decimal digit of d (d >= 0), and 10 to the power of its digits - 1.
void leading_digit(std::int64_t d, int& m, std::int64_t& p) {
    // For d = 240, p stops at 100 and m is 2; for d = 0, p stays 1 and m is 0.
    p = 1;
    while (d / p >= 10) p *= 10;
    m = static_cast<int>(d / p);
}

// The steps drive loops that add them up, so a step of 0, which a range of 0 gives, could loop
// forever.
std::int16_t positive_step(std::int16_t step) { return step > 0 ? step : 1; }

struct Geometry {
    int x0, y0, w, h;
    double dx, ys;
    int x(int i) const { return static_cast<int>(x0 + i * dx); }
    int y(std::int64_t v) const { return static_cast<int>(y0 - static_cast<double>(v) * ys); }
};

void draw_ticks_and_grid(const Geometry& g, std::int16_t points, std::int32_t max, const GraphLabel* labels) {
    std::int16_t hmajor, hminor, vmajor, vminor;
    get_min_scale(points, static_cast<float>(g.dx), spacing_x, hmajor, hminor);
    get_min_scale(max, static_cast<float>(g.ys), spacing_y, vmajor, vminor);
    hmajor = positive_step(hmajor), hminor = positive_step(hminor);
    vmajor = positive_step(vmajor), vminor = positive_step(vminor);

    for (int i = 0; i < points; i += hminor) draw_line(g.x(i), g.y0, g.x(i), g.y0 - 5, 0);
    for (std::int64_t v = 0; v < max; v += vminor) draw_line(g.x0, g.y(v), g.x0 + 5, g.y(v), 0);
    for (int i = 0; i < points; i += hmajor) {
        draw_line(g.x(i), g.y0, g.x(i), g.y0 - 10, 0);
        const GraphLabel label = labels ? labels[i] : graph_index_label(i);
        const int len = static_cast<int>(std::strlen(label.data()));
        kit_put_text(g.x(i) / 8 - len / 2, g.y0 / 16, label.data(), static_cast<std::uint8_t>(settings.clr_fg));
    }
    for (std::int64_t v = vmajor; v <= max; v += vmajor) {
        draw_line(g.x0, g.y(v), g.x0 + g.w, g.y(v), 8);
        // The 1 taken off puts the number in the text row above its line: a line at y 160 gives
        // row 9, not 10.
        const int row = static_cast<int>((g.y0 - static_cast<double>(v) * g.ys - 1) / 16);
        print_at(g.x0 / 8 - 5, row, settings.clr_fg, "%5ld", static_cast<long>(v));
    }
    draw_line(g.x0, g.y(max), g.x0 + g.w, g.y(max), 8);
}

}  // namespace

// The common labels (an index up to 99999, a month and a day of two digits
// each) are made without snprintf.
GraphLabel graph_index_label(int index) {
    // Zero-filled, so the digits written below are already terminated.
    GraphLabel label{};
    if (index < 0 || index > 99999) {
        std::snprintf(label.data(), label.size(), "%d", index);
        return label;
    }
    const int n = index < 10 ? 1 : index < 100 ? 2 : index < 1000 ? 3 : index < 10000 ? 4 : 5;
    for (int k = n - 1; k >= 0; --k) {  // last digit first, from the right
        label[static_cast<std::size_t>(k)] = static_cast<char>('0' + index % 10);
        index /= 10;
    }
    return label;
}

GraphLabel graph_date_label(int month, int day) {
    GraphLabel label{};
    if (month < 0 || month > 99 || day < 0 || day > 99) {
        std::snprintf(label.data(), label.size(), "%02d%02d", month, day);
        return label;
    }
    label[0] = static_cast<char>('0' + month / 10);
    label[1] = static_cast<char>('0' + month % 10);
    label[2] = static_cast<char>('0' + day / 10);
    label[3] = static_cast<char>('0' + day % 10);
    return label;
}

void set_graph_spacing(int horizontal, int vertical) {
    spacing_x = horizontal;
    spacing_y = vertical;
}

void get_min_scale(std::int32_t range, float scale, std::int32_t spacing, std::int16_t& major, std::int16_t& minor) {
    if (scale == 0.0f) fatal_message("get_min_scale() : dx is 0.0");
    if (spacing == 0) fatal_message("get_min_scale() : minscale is 0");
    major = static_cast<std::int16_t>(range);
    minor = static_cast<std::int16_t>(range);
    if (scale == 0.0f) return;  // after CONT: one step over the whole range

    // The step starts at the value that fills the spacing and climbs to the next 1, 2 or 5 times a
    // power of ten. With range 100, scale 5 and spacing 20, d goes from 4 to 5, so major is 5 and
    // minor 1. If none lies below the range, major stays the whole range.
    auto d = static_cast<std::int64_t>(static_cast<float>(spacing) / scale);
    int m = -1;
    while (d < range) {
        std::int64_t p;
        leading_digit(d, m, p);
        if ((m == 1 || m == 2 || m == 5) && d == m * p) {
            major = static_cast<std::int16_t>(d);
            break;
        }
        ++d;
    }
    if (major == 1) {
        minor = 1;
    } else if (m == 1 || m == 2) {
        minor = static_cast<std::int16_t>(major / 2);
    } else if (m == 5) {
        minor = static_cast<std::int16_t>(major / 5);
    }
}

void plot_graph(const char* title, const char* horizontal_name, const char* vertical_name, int left, int top,
                int right, int bottom, std::int16_t points, std::int32_t least_top, const std::int32_t* values,
                const GraphLabel* labels) {
    Geometry g{};
    // Leaves five columns at the left for the numbers, three rows below for labels and the
    // horizontal name, and two rows above for the title and the vertical name. Columns 0 to 80
    // give x0 = 40 and a width of 584, ending at dot 624.
    g.x0 = (left + 5) * 8;
    g.y0 = (bottom - 3) * 16;
    g.w = (right - left - 7) * 8;
    g.h = (bottom - top - 5) * 16;
    std::int32_t max = least_top;
    for (int i = 0; i < points; ++i)
        if (values[i] > max) max = values[i];
    // Divided by points, not points - 1: four points over 584 dots stand 146 apart, and the last
    // is one step short of the right edge. With no points, or a maximum of 0, the scale is 0 and
    // get_min_scale reports it by fatal_message.
    g.dx = points > 0 ? static_cast<double>(g.w) / points : 0.0;
    g.ys = max != 0 ? static_cast<double>(g.h) / max : 0.0;

    const int title_len = static_cast<int>(std::strlen(title));
    kit_put_text(left + (right - left) / 2 - title_len / 2, top, title, static_cast<std::uint8_t>(settings.clr_fg));
    draw_line(g.x0, g.y0, g.x0 + g.w, g.y0, 0);
    draw_line(g.x0, g.y0, g.x0, g.y0 - g.h, 0);
    draw_ticks_and_grid(g, points, max, labels);
    print_at((g.x0 + g.w) / 8 - 8, g.y0 / 16 + 1, settings.clr_fg, "%-8s", horizontal_name);
    print_at(g.x0 / 8, (g.y0 - g.h) / 16 - 1, settings.clr_fg, "%s", vertical_name);
    for (int i = 0; i + 1 < points; ++i) draw_line(g.x(i), g.y(values[i]), g.x(i + 1), g.y(values[i + 1]), 3);
    // A lone point (every game of one day) has no line to it: its value is
    // drawn level across the plot, so that the graph shows it.
    if (points == 1) draw_line(g.x0, g.y(values[0]), g.x0 + g.w, g.y(values[0]), 3);
}
