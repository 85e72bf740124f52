/*
 * Draws the configuration screen and runs its key loop, which moves over nine rows and hands the
 * chosen one to edit_setting. A setting goes by its index, 0..8: config_row gives its row,
 * draw_setting_value shows it and edit_setting changes it. Values are read straight from the
 * shared settings and own_settings, with no working copy to discard; leaving the screen is what
 * writes the files. Text is placed in cells, boxes in pixels, a cell being 8 wide and 16 high.
 */
#include "config/config_screen.h"

#include <cstring>
#include <string>

#include "config/config_choosers.h"
#include "state/settings.h"
#include "config/own_settings_file.h"
#include "config/settings_file.h"
#include "platform/dos/dos_dirs.h"
#include "state/own_settings.h"
#include "platform/machine/text_screen.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/screen.h"

namespace {

constexpr int kLabelWidth = 10;
constexpr int kEditMark = 133;  // green, reversed: the label of the row being edited
constexpr int kTitleAttr = 33;

// Indexed by setting, in the order that draw_setting_value and edit_setting switch on; all three
// must change together.
constexpr const char* kLabels[kConfigSettings] = {"KWZ DIR",    "Forground", "Ave every", "Ave total",
                                                  "Background", "Title",     "Function",  "Graph"};
constexpr const char* kGraphTexts[2] = {"TIMES", "DATE"};
constexpr const char* kPinsLabel = "Pins";

// The first bytes of the data directory text that fit the value column, a
// full-width character never split, padded with spaces over the old value.
void draw_datadir_text() {
    const char* text = settings.datadir_text;
    const int len = static_cast<int>(std::strlen(text));
    // With 16 single bytes before a full-width character, 16 + 2 is over 17, so n stays 16 and a
    // space fills the last cell.
    int n = 0;
    while (n < len) {
        const int step = wide_char_at(text, len, n) ? 2 : 1;
        if (n + step > kDatadirShown) break;
        n += step;
    }
    print_at(kConfigValueCol, kConfigFirstRow, settings.clr_fg, "%-*.*s", kDatadirShown, n, text);
}

// Which host directory drive C: (the program's own drive, the first run's
// data directory) is, in one line on a raised strip of its own under the
// panels (whatever the screen behind showed on that row is cleared first);
// the directory's end where the whole does not fit.
void draw_drive_c_line() {
    constexpr int kRoom = 72;
    constexpr int kFirstCol = kConfigLabelCol - 1;
    clear_area(kFirstCol - 2, kConfigDriveRow, kFirstCol + kRoom + 1, kConfigDriveRow + 1);
    const int x1 = 8 * kFirstCol - 4, y1 = 16 * kConfigDriveRow + 1;
    const int x2 = 8 * (kFirstCol + kRoom) + 4, y2 = 16 * kConfigDriveRow + 15;
    fill_box(x1, y1, x2, y2, settings.clr_bg);
    draw_raised_box(x1, y1, x2, y2);
    const std::string lead = "C:\\ is ";
    const std::string dir = dos_drive_host_dir('C');
    const char* shown = dir.c_str();
    const int len = static_cast<int>(dir.size());
    const int room = kRoom - static_cast<int>(lead.size());
    std::string cut;
    if (len > room) {
        // The lead takes 7 of the 72 cells and "..." 3 more, so 62 bytes are left: a 70-byte
        // directory is cut from byte 8. Stepping over a full-width character may leave 61, and the
        // padding fills the gap.
        int at = 0;
        while (len - at > room - 3) at += wide_char_at(shown, len, at) ? 2 : 1;
        cut = "..." + dir.substr(static_cast<std::size_t>(at));
        shown = cut.c_str();
    }
    print_at(kFirstCol, kConfigDriveRow, settings.clr_fg, "%s%-*s", lead.c_str(), room, shown);
}

void draw_swatch(int row, int colour) { fill_box(136, 16 * row + 2, 176, 16 * row + 14, colour); }

void draw_graph_row() {
    // The step of 6 below is the longest text and a space, as in choose_option, so the chooser
    // uses the same cells.
    const int chosen = graph_choice(settings.panel_mode);
    for (int i = 0; i < 2; ++i)
        print_at(kConfigValueCol + 6 * i, kConfigFirstRow + 7, i == chosen ? settings.clr_highlight : settings.clr_fg,
                 "%s", kGraphTexts[i]);
}

void mark_label(int selected, int on) { highlight_area(kConfigLabelCol, config_row(selected), kLabelWidth, 1, on); }

// Kegwise's own settings on a raised strip of their own below the panels.
void draw_own_settings() {
    // On row 20 this gives y 315..335, between the Config panel's lower edge at 308 and the drive
    // line's strip from 337.
    const int x1 = 8 * kConfigLabelCol - 4, y1 = 16 * kOwnSettingsRow - 5;
    const int x2 = 8 * (kConfigLabelCol + 30) + 4, y2 = 16 * kOwnSettingsRow + 15;
    clear_area(kConfigLabelCol - 1, kOwnSettingsRow, kConfigLabelCol + 31, kOwnSettingsRow + 1);
    fill_box(x1, y1, x2, y2, settings.clr_bg);
    draw_raised_box(x1, y1, x2, y2);
    print_at(kConfigLabelCol, kOwnSettingsRow, settings.clr_fg, "%s", kPinsLabel);
    draw_setting_value(kConfigSettings);
}

// Highlights pin_entry, the value in force, which may be on for this run alone while
// pin_entry_stored is off.
void draw_pins_row() {
    for (int i = 0; i < 2; ++i)
        print_at(kConfigValueCol + 4 * i, kOwnSettingsRow, (i == 1) == own_settings.pin_entry ? settings.clr_highlight : settings.clr_fg,
                 "%s", i == 0 ? "OFF" : "ON");
}

}  // namespace

// Row 19 is skipped, as the panels' lower edge and the strip's upper edge both lie in it.
int config_row(int index) { return index < kConfigSettings ? kConfigFirstRow + index : kOwnSettingsRow; }

// A mode from 4 up has the help showing, so 4 comes off first: 0 and 4 give TIMES, 1 and 5 give
// DATE.
int graph_choice(int panel_mode) { return (panel_mode >= 4 ? panel_mode - 4 : panel_mode) != 0 ? 1 : 0; }

void draw_panel(int col, int row, int width, int height, const char* title) {
    clear_area(col - 1, row - 1, col + width + 1, row + height + 2);
    // The height leaves out the title row: Config, on row 10 with height 8, spans y 156..308, 4
    // pixels beyond its nine rows at either end.
    const int x1 = 8 * col - 4, y1 = 16 * row - 4, x2 = 8 * (col + width) + 4, y2 = 16 * (row + height + 1) + 4;
    fill_box(x1, y1, x2, y2, settings.clr_bg);
    draw_raised_box(x1, y1, x2, y2);
    const int len = static_cast<int>(std::strlen(title));
    kit_put_text(col + width / 2 - len / 2, row, title, kTitleAttr);
}

void draw_setting_value(int index) {
    const int row = config_row(index);
    switch (index) {
    case 0: draw_datadir_text(); break;
    case 1: print_at(kConfigValueCol, row, settings.clr_fg, "*****"); break;
    case 2: print_at(kConfigValueCol, row, settings.clr_every_ave, "*****"); break;
    case 3: print_at(kConfigValueCol, row, settings.clr_total_ave, "*****"); break;
    case 4: draw_swatch(row, settings.clr_bg); break;
    case 5: draw_swatch(row, settings.clr_title); break;
    case 6: draw_swatch(row, settings.clr_function); break;
    case 7: draw_graph_row(); break;
    default: draw_pins_row(); break;
    }
}

void draw_config_screen() {
    // draw_panel clears and fills its area, so the panels must come before the labels, values and
    // samples inside them.
    draw_panel(kConfigLabelCol, kConfigFirstRow - 1, 30, kConfigSettings, "Config");
    draw_panel(kConfigLabelCol + 33, kConfigFirstRow - 1, 11, kConfigSettings, "TEXT");
    draw_panel(kConfigLabelCol + 48, kConfigFirstRow - 1, 11, kConfigSettings, "GRAPH");
    for (int i = 0; i < kConfigSettings; ++i) print_at(kConfigLabelCol, kConfigFirstRow + i, settings.clr_fg, "%s", kLabels[i]);
    for (int i = 0; i < kConfigSettings; ++i) draw_setting_value(i);
    for (int n = 0; n < kSampleCount; ++n) draw_text_sample(n, false);
    for (int n = 0; n < kSampleCount; ++n) draw_graph_sample(n);
    draw_own_settings();
    draw_drive_c_line();
}

void config_screen() {
    push_fkeys();
    set_fkey_label(10, "10 Quit");
    draw_config_screen();
    // Tells at the end whether the own settings need writing; pin entry switched on for this run
    // alone is no change.
    const bool stored_pins = own_settings.pin_entry_stored;
    int selected = 0;
    for (bool open = true; open;) {
        mark_label(selected, 1);
        const KeyCode key = wait_key();
        mark_label(selected, 0);
        switch (key) {
        case kKeyUp: if (selected > 0) --selected; break;
        case kKeyDown: if (selected < kConfigRows - 1) ++selected; break;
        case kKeyReturn: {
            // mark_label passes no attribute, so clr_highlight is changed for that one call. It is
            // put back before edit_setting because the graph and pins rows draw their chosen text
            // in it.
            const std::int16_t highlight = settings.clr_highlight;
            settings.clr_highlight = kEditMark;
            mark_label(selected, 1);
            settings.clr_highlight = highlight;
            edit_setting(selected);
            break;
        }
        case kKeyEsc: case 'Q': case 'q': case kKeyF10: open = false; break;
        default: break;
        }
    }
    // Written on every way out, ESC included, even when nothing was changed.
    save_settings();
    if (own_settings.pin_entry_stored != stored_pins) save_own_settings();
    pop_fkeys();
}
