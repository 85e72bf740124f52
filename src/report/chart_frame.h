#pragma once
// The frame every chart of the report page is drawn in: an inline SVG of
// width x height units, the plot inside the margins, a value axis on the
// left and labels along the bottom, a legend above, a caption below.
#include <string>
#include <vector>

struct ChartFrame {
    double width, height;              // the SVG's viewBox, 0 0 width height
    double left, right, top, bottom;   // margins around the plot
    double font;                       // the text's size, in the same units
    double plot_left() const { return left; }
    double plot_right() const { return width - right; }
    double plot_top() const { return top; }
    double plot_bottom() const { return height - bottom; }
    double plot_width() const { return width - left - right; }
};

// A value axis from lo to hi (lo < hi) with a tick at each multiple of step.
struct ValueScale {
    double lo, hi, step;
};

// The smallest round axis holding low..high: steps of 1, 2, 2.5 or 5 times
// a power of ten, about `ticks` of them; never below floor.
ValueScale nice_scale(double low, double high, int ticks, double floor = 0);
// The y coordinate of v on the frame's plot.
double y_of(const ChartFrame& f, const ValueScale& s, double v);

// <figure><svg ...> with an accessible title; `wide` charts take the
// page's whole width.
void open_chart(std::string& out, const ChartFrame& f, const char* id, const char* title, bool wide);
// The grid lines and tick labels of the value axis, its name turned along
// it; `unit` follows each tick label ("%" or "").
void value_axis(std::string& out, const ChartFrame& f, const ValueScale& s, const char* name, const char* unit = "");
// Labels under the plot at the given x, with the axis name below; labels
// that would overlap the one before are left out.
struct AxisLabel {
    double x;
    std::string text;
};
void bottom_axis(std::string& out, const ChartFrame& f, const std::vector<AxisLabel>& labels, const char* name);

// A legend entry: the class of its series and how its sample is drawn.
// Marks are circles and squares, filled or hollow (Ring, Box): the cheapest
// shapes for a browser to draw by the thousand, told apart in black and white.
enum class Swatch { Line, Dashed, Dot, Square, Ring, Box, Bar };
struct LegendItem {
    const char* series;   // a class: s1..s4, bar
    Swatch swatch;
    const char* label;
};
void legend(std::string& out, const ChartFrame& f, const std::vector<LegendItem>& items);
// A point mark of a series, left open for its data attributes: "<circle ..."
// or "<rect ..."; close it with close_mark.
void open_mark(std::string& out, const char* series, Swatch shape, double x, double y, double size);
// The mark's tooltip and its end tag.
void close_mark(std::string& out, Swatch shape, const std::string& tip);
// </svg>, the caption and </figure>; the caption is plain text, and the
// narrow note is shown only where the screen is too narrow for the chart.
void close_chart(std::string& out, const char* title, const std::string& caption, const char* narrow_note = nullptr);
