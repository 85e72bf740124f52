#include "entry/game_editor.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "messages/messages.h"
#include "state/settings.h"
#include "entry/ball_entry.h"
#include "entry/pin_entry.h"
#include "entry/tenth_frame.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "tui/dialogs.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/side_panel.h"

namespace {

constexpr const char* kSplitHint = "if split, push with SHIFT key or input '='.";
constexpr const char* kPinsHint = N_("pins left standing: 1-9, 0 (the 10 pin); RETURN takes the ball");
constexpr int kDateDone = 3;
constexpr int kCommentFrame = 13;

struct EditorState {
    int index;
    int row;             // the game's mark row
    int date_field = 0;  // 0 year, 1 month, 2 day, 3 the date is done
    int frame = 0;       // 0 the date, 1..10 frames, 11..12 the tenth frame's extra balls, 13 the comment
    int ball = 1;
    bool done = false;
    bool pins = false;   // the balls are entered on the deck
    bool deck_shown = false;  // the deck stands in the side panel
};

// The first or the second ball of an entry, by count or on the deck.
KeyCode first_ball_prompt(EditorState& s, int entry, int column) {
    s.deck_shown |= s.pins;
    return s.pins ? enter_ball_by_pins(s.index, {entry, 0}, column) : enter_first_ball(s.index, entry, column);
}
KeyCode second_ball_prompt(EditorState& s, int entry, int column) {
    s.deck_shown |= s.pins;
    return s.pins ? enter_ball_by_pins(s.index, {entry, 1}, column) : enter_second_ball(s.index, entry, column);
}

// Off the balls (the date, the comment, the end): the side panel as it was.
void put_deck_away(EditorState& s) {
    if (!s.deck_shown) return;
    s.deck_shown = false;
    draw_side_panel();
}

bool is_back(KeyCode key) { return key == kKeyShiftLeft || key == kKeyLeft; }

void go(EditorState& s, int frame, int ball) {
    s.frame = frame;
    s.ball = ball;
}

// One field of the date, printed back in clr_fg; the key that ended it moves
// between the fields.
void edit_date(EditorState& s) {
    DateStamp date{};
    game_date(s.index, date);
    if (s.date_field == 0) {
        ask_short(3, s.row, 4, date.year, 1975, 2050);
        print_at(3, s.row, settings.clr_fg, "%4d", date.year);
    } else if (s.date_field == 1) {
        ask_short(3, s.row + 1, 2, date.month, 1, 12);
        print_at(3, s.row + 1, settings.clr_fg, "%2d", date.month);
    } else {
        ask_short(5, s.row + 1, 2, date.day, 1, days_in_month(date.year, date.month));
        print_at(5, s.row + 1, settings.clr_fg, "%2d", date.day);
        show_message("%s", s.pins ? tr(kPinsHint) : kSplitHint);
    }
    game_set_date(s.index, date);
    const KeyCode key = last_key();
    if (key == kKeyShiftLeft) {
        if (s.date_field > 0) --s.date_field;
    } else if (key == kKeyShiftRight || key == kKeyReturn) {
        if (++s.date_field == kDateDone) go(s, 1, 1);
    } else if (key == kKeyEsc) {
        s.done = true;
    }
}

void first_ball_of_frame(EditorState& s) {
    const int f = s.frame;
    const KeyCode key = first_ball_prompt(s, f, 6 * f + 1);
    if (is_back(key)) {
        if (f == 1) {
            s.date_field = 2;
            go(s, 0, 1);
        } else {
            go(s, f - 1, is_strike(s.index, f - 1) ? 1 : 2);
        }
    } else if (key == kKeyRight || key == kKeyShiftRight || key == kKeyReturn) {
        if (is_strike(s.index, f)) go(s, f + 1, 1);
        else s.ball = 2;
    } else if (key == kKeyEsc) {
        s.done = true;
    } else if (key == '*') {
        if (f < 10) draw_ball_marks(s.index, f, 6 * f + 1, 2);
        go(s, f + 1, 1);
    } else {
        s.ball = 2;
    }
}

void second_ball_of_frame(EditorState& s) {
    const int f = s.frame;
    const KeyCode key = second_ball_prompt(s, f, 6 * f + 4);
    if (is_back(key)) {
        s.ball = 1;
    } else if (key == kKeyEsc) {
        s.done = true;
    } else {
        if (key != '/' && f < 10) draw_game_row(s.index, f);
        go(s, f + 1, 1);
    }
}

// The tenth frame closed and its row drawn with `frames`; on to the comment.
void finish_tenth_frame(EditorState& s, int frames) {
    close_tenth_frame(s.index);
    draw_game_row(s.index, frames);
    go(s, kCommentFrame, 1);
}

// Frame 11: the fill ball after a spare, the two balls after a strike, or
// nothing after an open tenth frame.
void extra_balls(EditorState& s) {
    if (is_spare(s.index, 10)) {
        const KeyCode key = first_ball_prompt(s, 11, 67);
        if (is_back(key)) go(s, 10, 1);
        else if (key == kKeyEsc) s.done = true;
        else finish_tenth_frame(s, 11);
    } else if (!is_strike(s.index, 10)) {
        finish_tenth_frame(s, 10);
    } else if (s.ball == 1) {
        const KeyCode key = first_ball_prompt(s, 11, 64);
        if (is_back(key)) go(s, 10, 1);
        else if (key == kKeyEsc) s.done = true;
        else if (key == '*') go(s, 12, 1);
        else s.ball = 2;
    } else {
        const KeyCode key = second_ball_prompt(s, 11, 67);
        if (is_back(key)) go(s, 10, 1);
        else if (key == kKeyEsc) s.done = true;
        else finish_tenth_frame(s, 12);
    }
}

// Frame 12: the third ball after two strikes in the tenth frame.
void third_ball(EditorState& s) {
    const KeyCode key = first_ball_prompt(s, 12, 67);
    if (is_back(key)) go(s, 11, 1);
    else if (key == kKeyEsc) s.done = true;
    else finish_tenth_frame(s, 12);
}

void edit_comment(EditorState& s) {
    char text[kCommentBytes + 1];
    std::snprintf(text, sizeof text, "%s", game_comment(s.index));
    pad_field(text, kCommentBytes);
    char prompt[32];
    std::snprintf(prompt, sizeof prompt, "Input Comment (%d) :", kCommentBytes);
    ask_text(prompt, text);
    if (text[0] == '\0') std::snprintf(text, sizeof text, " ");
    set_game_comment(s.index, text);
    show_message("%s", "");
    if (last_key() == kKeyShiftLeft) go(s, 10, 1);
    else s.done = true;
}

void edit_step(EditorState& s) {
    if (s.frame == 0 || s.frame == kCommentFrame) put_deck_away(s);
    if (s.frame == 0) {
        edit_date(s);
    } else if (s.frame <= 10) {
        show_message("%s", s.pins ? tr(kPinsHint) : kSplitHint);
        if (s.ball == 1) first_ball_of_frame(s);
        else second_ball_of_frame(s);
    } else if (s.frame == 11) {
        extra_balls(s);
    } else if (s.frame == 12) {
        third_ball(s);
    } else {
        edit_comment(s);
    }
}

}  // namespace

int edit_game(int index) {
    std::unique_ptr<GameRecord> undo = alloc_or_fatal<GameRecord>();
    if (!undo) return 0;  // CONT at "can't allocate memory": the game is left untouched
    game_copy(*undo, game_record(index));
    EditorState s{index, game_mark_row(index)};
    s.pins = enters_pins(index);
    while (!s.done) edit_step(s);
    put_deck_away(s);
    if (last_key() == kKeyEsc) {
        show_message("abort");
        game_copy(game_record(index), *undo);
        return 0;
    }
    return 1;
}
