/*
 * Zeroes what entries 11 and 12 hold beyond the extra balls that strikes or a spare earn.
 */
#include "entry/tenth_frame.h"

#include "game/current_games.h"

namespace {

void clear_entry(int index, int entry) {
    set_first_ball(index, entry, 0);
    set_second_ball(index, entry, 0);
    set_split_flag(index, entry, 0);
}

}  // namespace

void close_tenth_frame(int index) {
    if (is_strike(index, 10)) {
        if (is_strike(index, 11)) {
            set_second_ball(index, 12, 0);
        } else {
            clear_entry(index, 12);
        }
    } else if (is_spare(index, 10)) {
        // Entry 11's first ball is the spare's one extra ball, so it stays.
        set_second_ball(index, 11, 0);
        clear_entry(index, 12);
    } else {
        clear_entry(index, 11);
        clear_entry(index, 12);
    }
}
