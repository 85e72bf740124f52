#pragma once
// A line graph of one series of whole numbers in a rectangle of text cells.
#include <array>
#include <cstdint>

using GraphLabel = std::array<char, 12>;  // a point's label, terminated

// A point's label: "%d" of a game's index; "%02d%02d" of a month and a day.
GraphLabel graph_index_label(int index);
GraphLabel graph_date_label(int month, int day);

// The least distances in pixels between labelled ticks on the horizontal and
// the vertical axis; they stay set until the next call.
void set_graph_spacing(int horizontal, int vertical);

// Draws axes, ticks, grid lines with value labels, point labels, the axis
// names and the series into the cells (left, top) .. (right, bottom), the
// bounds just outside. The vertical scale reaches at least least_top.
// Labels null: each point is labelled with its index (graph_index_label),
// made only for the few points that get a label.
void plot_graph(const char* title, const char* horizontal_name, const char* vertical_name, int left, int top,
                int right, int bottom, std::int16_t points, std::int32_t least_top, const std::int32_t* values,
                const GraphLabel* labels);

// The smallest step of 1, 2 or 5 times a power of ten whose ticks stand at
// least `spacing` pixels apart at `scale` pixels per unit (major), and the
// step of the unlabelled ticks between them (minor). Both are `range` when
// no such step lies below it.
void get_min_scale(std::int32_t range, float scale, std::int32_t spacing, std::int16_t& major, std::int16_t& minor);
