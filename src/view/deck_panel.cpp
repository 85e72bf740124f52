/*
 * Redraws the whole deck panel on each call and keeps no state of its own: background and old text
 * go first, then the frame, the ten pins and the key legend, so a changed set of marked pins is
 * shown by calling again.
 */
#include "view/deck_panel.h"

#include "messages/messages.h"
#include "state/settings.h"
#include "tui/draw.h"
#include "tui/screen.h"

namespace {

// The table below is indexed by pin number, so its entry 0 is a filler; pin 7 is at column 39, row
// 15.
struct PinCell {
    int col, row;
};

// Each pin's two cells, the deck as the bowler sees it from the foul line.
constexpr PinCell kPinCell[11] = {{0, 0},   {45, 21}, {43, 19}, {47, 19}, {41, 17}, {45, 17},
                                  {49, 17}, {39, 15}, {43, 15}, {47, 15}, {51, 15}};

constexpr int kLegendCol = 57;
constexpr const char* kDownPin = "\x81\x45";  // ・

// `before` is tested first, so a pin already down stays a dot even if it is in `marked`.
void draw_pin(int pin, PinSet before, PinSet marked) {
    const PinCell c = kPinCell[pin];
    if (!has_pin(before, pin)) print_at(c.col, c.row, settings.clr_fg, "%s", kDownPin);
    else print_at(c.col, c.row, has_pin(marked, pin) ? settings.clr_highlight : settings.clr_fg, "%2d", pin);
}

}  // namespace

void draw_deck(PinSet before, PinSet marked, const char* title, bool first_ball) {
    fill_box(248, 232, 639, 367, settings.clr_bg);
    clear_area(31, 14, 80, 23);
    draw_raised_box(248, 228, 631, 367);
    for (int pin = 1; pin <= 10; ++pin) draw_pin(pin, before, marked);
    print_at(kLegendCol, 15, settings.clr_fg, "%.20s", title);
    print_at(kLegendCol, 17, settings.clr_fg, "%s", tr("1-9, 0  a pin"));
    print_at(kLegendCol, 18, settings.clr_fg, "%s", tr("RETURN  the ball"));
    print_at(kLegendCol, 19, settings.clr_fg, "%s", first_ball ? tr("*       strike") : tr("/       spare"));
    print_at(kLegendCol, 20, settings.clr_fg, "%s", first_ball ? tr("G, -    gutter") : tr("-       miss"));
    print_at(kLegendCol, 21, settings.clr_highlight, "%2d", 7);
    print_at(kLegendCol + 2, 21, settings.clr_fg, "%s", tr(" stands"));
}
