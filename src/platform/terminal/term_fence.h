#pragma once
// Counts the terminal's device attributes answers (ESC [ ? digits ; ... c)
// in a byte stream read in pieces of any size. Every terminal answers its
// queries in the order they were sent, so once the answer to a last device
// attributes query is in, the answers to every earlier query are too: the
// bytes read up to there can all be dropped. No allocation, no library call:
// the signal handlers use it.
#include <cstddef>

struct ReplyFence {
    int state = 0;  // 0 outside, 1 after ESC, 2 after ESC [, 3 inside ESC [ ?
    int seen = 0;   // answers counted so far

    void feed(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const char b = p[i];
            if (b == '\x1b') {
                state = 1;
            } else if (state == 1) {
                state = b == '[' ? 2 : 0;
            } else if (state == 2) {
                state = b == '?' ? 3 : 0;
            } else if (state == 3 && b == 'c') {
                ++seen;
                state = 0;
            } else if (state == 3 && !((b >= '0' && b <= '9') || b == ';')) {
                state = 0;
            }
        }
    }
};
