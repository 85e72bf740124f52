#include <cstdio>

#include "state/settings.h"
#include "files/roster_file.h"
#include "players/player_screen_parts.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/screen.h"

namespace {

PlayerRoster& r = player_roster;

// In cells 8 pixels wide and 16 high these are columns 2 to 40 and rows 1 to 23, the text area
// together with its header row.
constexpr int kFramePixels[4] = {16, 16, 320, 368};
constexpr int kSeparatorX[] = {40, 120, 160, 192, 224};  // left edges of columns 5, 15, 20, 24, 28

}  // namespace

int player_row(int index) { return kPlayerListTop + index - r.top; }

void draw_player_row(int index) {
    const PlayerEntry& e = *r.entries[index];
    const int row = player_row(index);
    const int fg = settings.clr_fg;
    print_at(2, row, fg, "%3d", index);
    print_at(kPlayerNameCol, row, fg, "%-8s", e.name);
    print_at(15, row, fg, "%5d", e.games);
    // An entry without games has no average, high or date worth showing, so its row ends after the
    // count.
    if (e.games < 1) return;
    print_at(21, row, fg, "%3d", e.average);
    print_at(25, row, fg, "%3d", e.high);
    print_at(29, row, fg, "%4d/%02d/%02d", e.last_date.year, e.last_date.month, e.last_date.day);
}

void redraw_player_list() {
    clear_area(kPlayerListLeft, kPlayerListTop, kPlayerListRight, kPlayerListBottom);
    for (int i = r.top; i < r.count && i - r.top < kPlayerPageSize; ++i) draw_player_row(i);
}

// The frame over whatever screen was there; the two text columns left of it
// are cleared too, so that no text of that screen (the game list's "No.")
// stands before the frame's header or its rows.
void draw_player_frame() {
    const auto [x1, y1, x2, y2] = kFramePixels;
    clear_area(0, 1, kPlayerListRight, kPlayerListBottom);
    fill_box(x1, y1, x2, y2, settings.clr_bg);
    draw_raised_box(x1, y1, x2, y2);
    draw_groove(x1, 31, x2, 31);
    for (int x : kSeparatorX) draw_groove(x, y1, x, y2);
    print_at(2, 1, settings.clr_fg, "No.  Player  Games AveHigh Date");
}

void set_player_screen_keys() {
    const bool any = r.count > 0;
    set_fkey_label(1, "1 Load");
    set_fkey_label(5, "5 Account");
    set_fkey_label(7, any ? "7 Delete" : nullptr);
    set_fkey_label(8, any ? "8 Sort" : nullptr);
    set_fkey_label(10, "10 Quit");
}

void scroll_to_selected() {
    // Callers set top equal to selected first. With both at 29 and a page of 21, top falls 20
    // steps to 9 and entry 29 lands on row 22; a short list stops at top 0.
    for (int k = 0; k < r.page_size - 1 && r.top > 0 && r.top <= r.selected; ++k) --r.top;
}
