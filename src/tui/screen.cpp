/*
 * Takes over the text and graphics screen, draws the shared title, text and messages on it, and
 * gives the earlier screen back at the end. screen_start must come first: it saves what it
 * replaces, and screen_end, also registered as the exit hook, restores it. Between them the
 * drawing functions read colours from the shared settings, while one static record keeps the
 * title, the cursor flags and whether the screen is up.
 */
#include "tui/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "state/settings.h"
#include "platform/machine/console.h"
#include "platform/dos/exit.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/keys.h"

namespace {

struct ScreenState {
    bool up = false;
    bool fkey_line_was_shown = false;
    char title[kTextCols + 1] = {};
    bool cursor_shown = false, cursor_thin = false;
    bool saved_shown = false, saved_thin = false;
};
ScreenState scr;

void end_hook() { screen_end(); }

void show_cursor_state(bool shown, bool thin) {
    kit_cursor_show(shown);
    if (shown) kit_cursor_thin(thin);
}

}  // namespace

bool screen_is_up() { return scr.up; }

void screen_start() {
    kit_break_off();
    // Registered before the screen is touched, so an exit at any later step still runs screen_end.
    kit_on_exit(end_hook);
    settings.clr_highlight = 37;
    settings.clr_fg = 1;
    settings.clr_bg = 15;
    settings.clr_title = 9;
    settings.clr_function = 6;
    scr.title[0] = '\0';
    // The text is saved before the mode change and the clearing below, and the function-key line's
    // state is read before it is turned off; later, both would record the new screen.
    kit_text_save();
    scr.fkey_line_was_shown = text_screen.fkey_line_shown;
    kit_console_25_lines();
    kit_console_fkey_line(false);
    kit_cursor_show(false);
    scr.cursor_shown = false;
    kit_clear_text();
    kit_program_keys();
    kit_graph_save();
    kit_graph_start();
    scr.up = true;
}

void screen_frame(const char* title) {
    fill_box(0, 16, 639, 367, settings.clr_bg);
    fill_box(0, 368, 639, 382, 7);
    std::snprintf(scr.title, sizeof scr.title, "%s", title != nullptr ? title : "");
    draw_title();
    reset_fkeys();
}

// A second run (the exit hook after a normal end) finds nothing saved and
// leaves the screen as the first run left it.
void screen_end() {
    kit_unprogram_keys();
    kit_graph_end();
    kit_graph_restore();
    kit_cursor_show(true);
    if (scr.fkey_line_was_shown) kit_console_fkey_line(true);
    kit_text_restore();
    scr.up = false;
}

void draw_title() {
    fill_box(0, 0, 639, 15, settings.clr_title);
    int n = static_cast<int>(std::strlen(scr.title));
    // Centres by bytes: a title of 10 starts at column 34, one of 80 would start at -1 and is put
    // at 0.
    int col = 39 - n / 2;
    kit_put_text(col < 0 ? 0 : col, 0, scr.title, 225);
}

void print_at(int col, int row, int attr, const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    kit_put_text(col, row, buf, static_cast<std::uint8_t>(attr));
}

void clear_area(int left, int top, int right, int bottom) {
    static const char spaces[kTextCols + 1] = "                                                                                ";
    if (left < 0) left = 0;
    if (right > kTextCols) right = kTextCols;
    if (top < 0) top = 0;
    if (bottom > kTextRows) bottom = kTextRows;
    // A negative width cast to size_t would become a huge count.
    if (right <= left) return;
    for (int row = top; row < bottom; ++row)
        kit_put_text_n(left, row, spaces, static_cast<std::size_t>(right - left), 1);
}

void highlight_area(int col, int row, int width, int height, int on) {
    if (width <= 0 || height <= 0) return;
    auto attr = static_cast<std::uint8_t>(on != 0 ? settings.clr_highlight : settings.clr_fg);
    kit_fill_attr(col, row, col + width - 1, row + height - 1, attr);
}

void show_message(const char* fmt, ...) {
    if (!scr.up) return;
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    clear_area(0, 23, 80, 24);
    kit_put_text(0, 23, buf, 1);
}

// One level is saved: a second call before cursor_restore overwrites the first state. Mode 0 hides
// the cursor, 2 makes it thin, 3 does not, and other modes show it in the shape it has.
void cursor_mode(int mode) {
    scr.saved_shown = scr.cursor_shown;
    scr.saved_thin = scr.cursor_thin;
    if (mode == 0) {
        scr.cursor_shown = false;
        kit_cursor_show(false);
        return;
    }
    scr.cursor_shown = true;
    kit_cursor_show(true);
    if (mode == 2 || mode == 3) {
        scr.cursor_thin = mode == 2;
        kit_cursor_thin(scr.cursor_thin);
    }
}

void cursor_restore() {
    scr.cursor_shown = scr.saved_shown;
    scr.cursor_thin = scr.saved_thin;
    show_cursor_state(scr.cursor_shown, scr.cursor_thin);
}

void tui_reset() {
    scr = ScreenState{};
    fkeys_reset_state();
    keys_reset();
}
