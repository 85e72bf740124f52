#pragma once
// Games handed to a page one at a time, for pages made as the games are read.
#include <functional>

struct GameRecord;

// The games of a page, in table order, each scored: next() the next one
// (null after the last), restart() to go over them again from the first.
// The record next() gives may be the same storage each time, valid until
// the next call.
struct GameSource {
    std::function<const GameRecord*()> next;
    std::function<void()> restart;
    // When given: true when it is known without going over the games that
    // none has a column only some players' exports have (a comment that
    // needs its bytes, leaves, a foul, a practice game).
    std::function<bool()> plain;
};
