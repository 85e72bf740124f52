/*
 * Builds a chart as SVG text appended to one string, in the order of the calls. open_chart leaves
 * the svg element open, the axes, legend and marks go inside it, and close_chart ends it and the
 * figure. Positions are in viewBox units taken from the ChartFrame; nice_scale chooses the value
 * range that y_of and value_axis share, so marks placed with y_of agree with the grid lines. Text
 * widths are estimated from the number of bytes and the font size, since nothing here can measure
 * text.
 */
#include "report/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "report/html_out.h"

namespace {

constexpr double kCharWidth = 0.62;  // a digit's width in font sizes, near enough for spacing labels

// Used for both the start and the end tag of a mark, so that they agree.
const char* tag_of(Swatch shape) { return shape == Swatch::Dot || shape == Swatch::Ring ? "circle" : "rect"; }

void tick_text(std::string& out, double v, const char* unit) {
    // Ticks come from repeated addition, so a value within 1e-9 of a whole number is printed as
    // that number; 2.5 keeps its fraction.
    if (std::fabs(v - std::round(v)) < 1e-9) out += std::to_string(static_cast<long long>(std::llround(v)));
    else svg_number(out, v);
    out += unit;
}

}  // namespace

// Takes the first round step that is no smaller than the range divided by ticks, then widens both
// ends to multiples of it. For 83..227 and 5 ticks, rough is 28.8 and power 10; 10, 20 and 25 are
// too small, so the step is 50 and the axis runs from 50 to 250.
ValueScale nice_scale(double low, double high, int ticks, double floor) {
    low = std::max(low, floor);
    // An empty or reversed range becomes one unit high, since the logarithm below needs a positive
    // value.
    if (!(high > low)) high = low + 1;
    const double rough = (high - low) / std::max(ticks, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (power * m >= rough) {
            step = power * m;
            break;
        }
    if (step < 1) step = 1;  // the report's values are whole pins, games and percents
    ValueScale s{std::floor(low / step) * step, std::ceil(high / step) * step, step};
    // Rounding down can pass below a floor that is no multiple of the step.
    if (s.lo < floor) s.lo = floor;
    // y_of divides by hi - lo, which must not be zero.
    if (s.hi <= s.lo) s.hi = s.lo + step;
    return s;
}

// SVG's y grows downwards, so lo lies on the plot's bottom and hi on its top. With the plot from
// 30 to 230 and a scale of 0..200, the value 50 gives 230 - 0.25 * 200 = 180. A value outside the
// scale is not clamped and falls outside the plot.
double y_of(const ChartFrame& f, const ValueScale& s, double v) {
    return f.plot_bottom() - (v - s.lo) / (s.hi - s.lo) * (f.plot_bottom() - f.plot_top());
}

// The figure scrolls sideways where the screen is too narrow for the chart:
// a box the keyboard can reach, named by the chart's title.
void open_chart(std::string& out, const ChartFrame& f, const char* id, const char* title, bool wide) {
    out += wide ? "<figure class=\"chart wide\"" : "<figure class=\"chart\"";
    html_attr(out, "id", id);
    out += " tabindex=\"0\"";
    html_attr(out, "aria-label", title);
    // The svg has a viewBox but no width or height of its own, so the page decides its size and
    // the text scales with it.
    out += "><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
    svg_number(out, f.width);
    out += ' ';
    svg_number(out, f.height);
    out += "\" font-size=\"";
    svg_number(out, f.font);
    out += "\" role=\"img\"";
    html_attr(out, "aria-label", title);
    out += ">\n";
}

void value_axis(std::string& out, const ChartFrame& f, const ValueScale& s, const char* name, const char* unit) {
    out += "<g class=\"axis\">";
    // The thousandth of a step allows for rounding in the repeated addition, which could otherwise
    // lose the tick at hi.
    for (double v = s.lo; v <= s.hi + s.step / 1000; v += s.step) {
        const double y = y_of(f, s, v);
        out += "<line class=\"grid\"";
        svg_ends(out, f.plot_left(), f.plot_right(), y, y);
        out += "/><text class=\"tick\" text-anchor=\"end\"";
        svg_attr(out, "x", f.plot_left() - 5);
        // The text's y is its baseline; about a third of the font size lower centres the digits on
        // the grid line.
        svg_attr(out, "y", y + f.font * 0.35);
        out += '>';
        tick_text(out, v, unit);
        out += "</text>";
    }
    out += "<line class=\"edge\"";
    svg_ends(out, f.plot_left(), f.plot_left(), f.plot_top(), f.plot_bottom());
    // Moved first and turned after, so the name turns about its own middle and reads upwards.
    out += "/><text class=\"name\" text-anchor=\"middle\" transform=\"translate(";
    svg_number(out, f.font);
    out += ' ';
    svg_number(out, (f.plot_top() + f.plot_bottom()) / 2);
    out += ") rotate(-90)\">";
    html_text(out, name);
    out += "</text></g>\n";
}

void bottom_axis(std::string& out, const ChartFrame& f, const std::vector<AxisLabel>& labels, const char* name) {
    out += "<g class=\"axis\"><line class=\"edge\"";
    svg_ends(out, f.plot_left(), f.plot_right(), f.plot_bottom(), f.plot_bottom());
    out += "/>";
    // Each label whole in the chart (one at either end of the plot moved in),
    // left out where it would overlap the one before; the last label is
    // kept, the one before it left out instead.
    struct Placed {
        // half is half the estimated width; text points into labels, which outlives this list.
        double x, half;
        const std::string* text;
    };
    std::vector<Placed> shown;
    const double gap = f.font * 0.6;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const AxisLabel& l = labels[k];
        const double half = static_cast<double>(l.text.size()) * f.font * kCharWidth / 2;
        // Ten characters at font 12 have half = 37.2, so a label at x = 20 moves to 38.2. A label
        // has to be narrower than the chart, because std::clamp needs its lower bound to be no
        // greater than its upper one.
        const Placed p{std::clamp(l.x, half + 1, f.width - half - 1), half, &l.text};
        // Looks at shown afresh at each call, so the second test below sees the list after
        // pop_back. Two labels with half 37.2 at font 12 need centres at least 74.4 + 7.2 = 81.6
        // apart.
        const auto overlaps = [&] { return !shown.empty() && p.x - p.half < shown.back().x + shown.back().half + gap; };
        // Gives up one label at most, and not the first: when two labels in all overlap, the first
        // stays and the last is left out.
        if (overlaps() && k + 1 == labels.size() && shown.size() > 1) shown.pop_back();
        if (overlaps()) continue;
        shown.push_back(p);
    }
    for (const Placed& p : shown) {
        out += "<text class=\"tick\" text-anchor=\"middle\"";
        svg_attr(out, "x", p.x);
        svg_attr(out, "y", f.plot_bottom() + f.font * 1.3);
        out += '>';
        html_text(out, *p.text);
        out += "</text>";
    }
    out += "<text class=\"name\" text-anchor=\"middle\"";
    svg_attr(out, "x", (f.plot_left() + f.plot_right()) / 2);
    svg_attr(out, "y", f.height - 4);
    out += '>';
    html_text(out, name);
    out += "</text></g>\n";
}

void legend(std::string& out, const ChartFrame& f, const std::vector<LegendItem>& items) {
    out += "<g class=\"legend\">";
    double x = f.plot_left();
    const double y = f.plot_top() - f.font;
    for (const LegendItem& item : items) {
        const double sample = 22;
        if (item.swatch == Swatch::Line || item.swatch == Swatch::Dashed) {
            out += "<line class=\"";
            out += item.series;
            out += item.swatch == Swatch::Dashed ? " line dashed\"" : " line\"";
            svg_ends(out, x, x + sample, y, y);
            out += "/>";
        } else {
            // The sample is drawn by the same function as the chart's marks, so the two look
            // alike; it sits in the middle of the 22 units a line sample takes.
            open_mark(out, item.series, item.swatch, x + sample / 2, y, 4.5);
            close_mark(out, item.swatch, "");
        }
        out += "<text";
        svg_attr(out, "x", x + sample + 4);
        svg_attr(out, "y", y + f.font * 0.35);
        out += '>';
        html_text(out, item.label);
        out += "</text>";
        // Sample, gap, estimated text and space before the next entry: seven letters at font 12
        // take 22 + 4 + 46.2 + 14 = 86.2 units. The entries stay on one line, however many there
        // are.
        x += sample + 4 + static_cast<double>(std::string_view(item.label).size()) * f.font * 0.55 + 14;
    }
    out += "</g>\n";
}

// The tag stays open after its position, so a caller can add attributes before close_mark, which
// must be given the same shape.
void open_mark(std::string& out, const char* series, Swatch shape, double x, double y, double size) {
    out += '<';
    out += tag_of(shape);
    out += " class=\"";
    out += series;
    out += shape == Swatch::Ring || shape == Swatch::Box ? " mark hollow\"" : " mark\"";
    if (shape == Swatch::Dot || shape == Swatch::Ring) return svg_circle(out, x, y, size);
    const double half = shape == Swatch::Bar ? size : size * 0.9;  // a square looks as big as a circle a little smaller
    svg_box(out, x - half, y - half, 2 * half, 2 * half);
}

void close_mark(std::string& out, Swatch shape, const std::string& tip) {
    // Without a tip the element closes itself; with one, the title becomes its child, which
    // browsers show as a tooltip.
    if (tip.empty()) {
        out += "/>";
        return;
    }
    out += "><title>";
    html_text(out, tip);
    out += "</title></";
    out += tag_of(shape);
    out += '>';
}

// Ends the elements that open_chart began, so it comes after the last mark.
void close_chart(std::string& out, const char* title, const std::string& caption, const char* narrow_note) {
    out += "</svg><figcaption><strong>";
    html_text(out, title);
    out += "</strong> ";
    html_text(out, caption);
    if (narrow_note) {
        out += " <span class=\"narrow\">";
        html_text(out, narrow_note);
        out += "</span>";
    }
    out += "</figcaption></figure>\n";
}
