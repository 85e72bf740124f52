#include "view/game_list.h"

#include <cstring>

#include "state/settings.h"
#include "game/current_games.h"
#include "game/scoring.h"
#include "platform/dos/sjis.h"
#include "tui/draw.h"
#include "text/field_text.h"
#include "tui/screen.h"
#include "view/list_cursor.h"
#include "view/marks.h"

namespace {

constexpr int kListTop = 2;

// Draws the grid the list shares with every game slot: the grooves and the
// small boxes of the second and third balls.
void draw_list_grid() {
    for (int j = 0; j < list_cursor.page_size; ++j) draw_groove(0, 32 * j + 31, 640, 32 * j + 31);
    draw_groove(24, 16, 24, 224);
    for (int i = 0; i < 10; ++i) draw_groove(56 + 48 * i, 16, 56 + 48 * i, 224);
    draw_groove(560, 16, 560, 224);
    const int light = light_colour();
    for (int j = 0; j < list_cursor.page_size; ++j) {
        const int y = 32 + 32 * j;
        for (int k = 1; k <= 10; ++k) {
            draw_line(48 * k + 36, y, 48 * k + 36, y + 16, light);
            draw_line(48 * k + 36, y + 16, 48 * k + 56, y + 16, light);
        }
        draw_line(536, y, 536, y + 16, light);
        draw_line(536, y + 16, 556, y + 16, light);
    }
}

void draw_statistics_box() {
    draw_groove(8, 256, 232, 256);
    draw_groove(120, 256, 120, 352);
    draw_raised_box(8, 240, 235, 352);
}

// One half of the comment: ten bytes from `start` (a character boundary),
// padded with spaces; the first byte of a character that the half's end (or
// the comment's) would split becomes a space.
void comment_part(const char* comment, int len, int start, char out[11]) {
    for (int i = 0; i < 10; ++i) out[i] = start + i < len ? comment[start + i] : ' ';
    for (int i = 0; i < 10; ++i) {
        if (!sjis_is_lead(static_cast<std::uint8_t>(out[i]))) continue;
        if (i + 1 < 10 && start + i + 1 < len) {
            // Stepping over the second byte matters: its value may also lie in the lead-byte
            // range, and testing it would blank half of a good character.
            ++i;  // a whole character
        } else {
            out[i] = ' ';
        }
    }
    out[10] = 0;
}

void draw_comment(int index, int row) {
    const char* comment = game_comment(index);
    const int len = static_cast<int>(std::strlen(comment));
    const bool wide_at_9 = wide_char_at(comment, len, 9);
    char part[11];
    comment_part(comment, len, 0, part);
    print_at(70, row, settings.clr_fg, "%s", part);
    // A two-byte character on bytes 9 and 10 is blanked at the end of the upper half and opens the
    // lower one instead. The lower half then shows bytes 9 to 18.
    comment_part(comment, len, wide_at_9 ? 9 : 10, part);
    print_at(70, row + 1, settings.clr_fg, "%s", part);
}

// The bonus balls are kept as frames 11 and 12. After a strike the first call also blanks columns
// 64 to 66, so the bonus marks must be drawn after it. Strike, strike, 5 fills columns 61, 64 and
// 67 from frames 10, 11 and 12.
void draw_tenth_frame(int index) {
    draw_ball_marks(index, 10, 61, 2);
    if (is_spare(index, 10)) {
        draw_ball_marks(index, 11, 67, 1);
    } else if (is_strike(index, 10)) {
        if (is_strike(index, 11)) {
            draw_ball_marks(index, 11, 64, 1);
            draw_ball_marks(index, 12, 67, 1);
        } else {
            draw_ball_marks(index, 11, 64, 2);
        }
    }
}

}  // namespace

int game_mark_row(int index) { return kListTop + 2 * (index - list_cursor.top); }

void draw_game_screen() {
    draw_title();
    fill_box(0, 16, 640, 368, settings.clr_bg);
    clear_area(0, 1, 80, 23);
    draw_raised_box(0, 16, 640, 224);
    draw_list_grid();
    print_at(0, 1, settings.clr_fg, "No.date");
    for (int k = 1; k <= 10; ++k) print_at(6 * k + 3, 1, settings.clr_fg, "%2d", k);
    print_at(71, 1, settings.clr_fg, "Comment");
    draw_statistics_box();
}

void draw_ball_marks(int index, int frame, int column, int balls) {
    const int row = game_mark_row(index);
    char mark[4];
    if (is_strike(index, frame)) {
        print_at(column, row, settings.clr_fg, " %s", kStrikeText);
        // Wipes a second-ball mark left from before the frame became a strike.
        if (balls == 2) print_at(column + 3, row, settings.clr_fg, "   ");
        return;
    }
    first_ball_mark(index, frame, mark);
    print_at(column, row, settings.clr_fg, "%s", mark);
    if (balls == 2) {
        second_ball_mark(index, frame, mark);
        print_at(column + 3, row, settings.clr_fg, "%s", mark);
    }
}

void draw_game_number(int index, int attr) {
    const int row = game_mark_row(index);
    if (index < 1000) {
        print_at(0, row, attr, "%3d", index);
        print_at(0, row + 1, attr, "   ");
    } else {
        // 1005 is shown as " 10" over " 05"; %02d keeps the zero.
        print_at(0, row, attr, "%3d", index / 100);
        print_at(0, row + 1, attr, " %02d", index % 100);
    }
}

void draw_game_row(int index, int frames) {
    const int row = game_mark_row(index);
    DateStamp date{};
    game_date(index, date);
    draw_game_number(index, settings.clr_fg);
    print_at(3, row, settings.clr_fg, "%4d", date.year);
    print_at(3, row + 1, settings.clr_fg, "%2d", date.month);
    print_at(5, row + 1, settings.clr_fg, "%02d", date.day);

    // While a strike or spare waits for its bonus balls the row shows no scores.
    const bool scores = frames > 9 || (!is_strike(index, frames) && !is_spare(index, frames));
    score_game(index);
    for (int k = 1; k <= 9 && k <= frames; ++k) {
        draw_ball_marks(index, k, 6 * k + 1, 2);
        if (scores) print_at(6 * k + 4, row + 1, settings.clr_fg, "%3d", frame_score(index, k));
    }
    if (frames > 9) {
        draw_tenth_frame(index);
        print_at(64, row + 1, settings.clr_every_ave, "%3d", frame_score(index, 10));
    }
    if (frames == 13) {
        draw_comment(index, row);
        // A practice game is in no average: its mark stands in the average's cells.
        if (game_record(index).practice) draw_practice_mark(index);
        else print_at(67, row + 1, settings.clr_total_ave, "%3d", game_average(index));
    }
    // The selection's number cells, only while the selected game is on the list:
    // a game of the table, or the new game being entered after the last one.
    const int sel = list_cursor.selected;
    const bool entered = sel < game_count() || (sel == game_count() && sel < kMaxGames && current_game_list().slot[sel]);
    if (sel >= list_cursor.top && sel < list_cursor.top + list_cursor.page_size && entered)
        highlight_area(0, game_mark_row(sel), 3, 2, 1);
}

void draw_practice_mark(int index) {
    print_at(67, game_mark_row(index) + 1, settings.clr_total_ave, "%s", game_record(index).practice ? " \x82\x6F" : "   ");
}

void redraw_game_list() {
    clear_area(0, 2, 80, 14);
    const int end = list_cursor.top + list_cursor.page_size;
    for (int i = list_cursor.top; i < end && i < game_count(); ++i) draw_game_row(i, 13);
}
