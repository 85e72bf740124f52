// The leaves chart of the report page: a small deck for each of the most
// frequent leaves, with its conversion.
#include <algorithm>
#include <cstdio>

#include "report/chart_frame.h"
#include "report/html_out.h"
#include "report/report_charts.h"

namespace {

constexpr std::size_t kShownLeaves = 12;
constexpr int kLeaveColumns = 4;
constexpr double kLeaveCellWidth = 115, kLeaveCellHeight = 134;
constexpr double kPinStep = 17.5, kPinRadius = 6.4;
// The width of a figure's character at the chart's font (14 units), with room to spare.
constexpr double kTickCharWidth = 14 * 0.62;

// A whole percent, rounded, of a conversion (0 without chances).
std::string percent_text(std::optional<double> percent) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f", percent.value_or(0));
    return buf;
}

// Pin p's place on a deck drawn as the bowler sees it from the foul line:
// the 7 8 9 10 row at the back (top), the headpin in front (bottom); in pin
// steps from the deck's middle across and from the back row down.
struct PinPlace {
    double across, down;
};
constexpr PinPlace kPinPlaces[11] = {{0, 0},    {0, 3},      {-0.5, 2}, {0.5, 2}, {-1, 1}, {0, 1},
                                     {1, 1},    {-1.5, 0},   {-0.5, 0}, {0.5, 0}, {1.5, 0}};

void deck(std::string& out, PinSet standing, double centre_x, double top) {
    for (int pin = 1; pin <= 10; ++pin) {
        out += has_pin(standing, pin) ? "<circle class=\"pin up\"" : "<circle class=\"pin down\"";
        svg_attr(out, "cx", centre_x + kPinPlaces[pin].across * kPinStep);
        svg_attr(out, "cy", top + kPinPlaces[pin].down * kPinStep * 0.87);
        svg_attr(out, "r", kPinRadius);
        out += "/>";
    }
}

// A leave's figures: "made of chances (percent%)", or the shorter
// "made/chances percent%" where the counts run to hundreds.
std::string leave_figures(const LeaveTally& t, bool short_form) {
    const std::string made = std::to_string(t.made), chances = std::to_string(t.chances);
    const std::string pct = percent_text(percent_of(Tally{t.made, t.chances}));
    return short_form ? made + "/" + chances + " " + pct + "%" : made + " of " + chances + " (" + pct + "%)";
}

double figures_width(const std::string& text) { return static_cast<double>(text.size()) * kTickCharWidth; }

// One leave's cell: its deck, its name, and a bar of its conversion whose
// rect is the mark carrying the figures.
void leave_cell(std::string& out, const LeaveTally& t, double x, double y, bool short_form) {
    const double centre = x + kLeaveCellWidth / 2;
    deck(out, t.leave, centre, y + 14);
    const std::string name = leave_name(t.leave);
    out += "<text class=\"leave-name\" text-anchor=\"middle\"";
    svg_attr(out, "x", centre);
    svg_attr(out, "y", y + 86);
    // A leave of many pins is pressed into its cell rather than cut by it.
    if (const double wide = static_cast<double>(name.size()) * 7.7; wide > kLeaveCellWidth - 8) {
        svg_attr(out, "textLength", kLeaveCellWidth - 8);
        out += " lengthAdjust=\"spacingAndGlyphs\"";
    }
    out += '>';
    out += name;
    out += "</text>";
    const double track = kLeaveCellWidth - 24, left = x + 12;
    const std::optional<double> percent = percent_of(Tally{t.made, t.chances});
    out += "<rect class=\"track\"";
    svg_box(out, left, y + 94, track, 7);
    out += "/><rect class=\"bar mark\"";
    svg_box(out, left, y + 94, track * percent.value_or(0) / 100, 7);
    plain_attr(out, "data-leave", name);
    html_attr(out, "data-chances", t.chances);
    html_attr(out, "data-made", t.made);
    number_attr(out, "data-percent", percent);
    close_mark(out, Swatch::Bar, name + ": " + std::to_string(t.made) + " made of " + std::to_string(t.chances));
    // Pressed into the cell where even the short form would run into the next deck.
    const std::string figures = leave_figures(t, short_form);
    out += "<text class=\"tick\" text-anchor=\"middle\"";
    svg_attr(out, "x", centre);
    svg_attr(out, "y", y + 117);
    if (figures_width(figures) > kLeaveCellWidth - 6) {
        svg_attr(out, "textLength", kLeaveCellWidth - 6);
        out += " lengthAdjust=\"spacingAndGlyphs\"";
    }
    out += '>';
    out += figures;
    out += "</text>\n";
}

}  // namespace

void leaves_chart(std::string& out, const ReportFigures& r) {
    const LeaveFigures& f = r.leaves;
    if (f.games == 0 || f.leaves.empty()) return;
    const std::size_t shown = std::min(f.leaves.size(), kShownLeaves);
    const auto rows = static_cast<double>((shown + kLeaveColumns - 1) / kLeaveColumns);
    const ChartFrame frame{kLeaveColumns * kLeaveCellWidth + 20, rows * kLeaveCellHeight + 10, 10, 10, 10, 0, 14};
    open_chart(out, frame, "leaves", "The most frequent leaves", false);
    // One form for every cell: the short one when any cell's long one would not fit.
    bool short_form = false;
    for (std::size_t k = 0; k < shown; ++k)
        short_form = short_form || figures_width(leave_figures(f.leaves[k], false)) > kLeaveCellWidth - 6;
    for (std::size_t k = 0; k < shown; ++k)
        leave_cell(out, f.leaves[k], frame.left + static_cast<double>(k % kLeaveColumns) * kLeaveCellWidth,
                   frame.top + static_cast<double>(k / kLeaveColumns) * kLeaveCellHeight, short_form);
    close_chart(out, "The most frequent leaves.",
                "The pins the first ball left standing (filled, the others rings) with how often the second ball took them all, the " +
                    std::to_string(static_cast<std::int64_t>(shown)) + " most frequent of " + std::to_string(f.games) +
                    (f.games == 1 ? " game" : " games") + " with the pins recorded.");
}
