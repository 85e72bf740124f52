#include "files/game_line.h"

#include <cstdio>
#include <cstring>

#include "text/decimal.h"
#include "files/game_line_check.h"
#include "game/game_record.h"
#include "platform/dos/sjis.h"

namespace {

// At most 20 bytes of text, never half of a two-byte character.
void store_comment(GameRecord& game, const char* text) {
    char cut[kCommentBytes + 1];
    std::size_t n = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (p[n]) {
        std::size_t width = sjis_is_lead(p[n]) && p[n + 1] ? 2 : 1;
        if (n + width > kCommentBytes) break;
        n += width;
    }
    std::memcpy(cut, text, n);
    cut[n] = '\0';
    set_game_comment(game, cut);
}

// The comment: the rest of the line up to its line feed, one last comma not counted.
void store_line_comment(GameRecord& game, char* rest) {
    char* comment = next_field(rest, '\n');
    if (!comment) {
        set_game_comment(game, " ");
        return;
    }
    std::size_t n = std::strlen(comment);
    if (n > 0 && comment[n - 1] == ',') comment[n - 1] = '\0';
    store_comment(game, comment);
}

}  // namespace

void parse_game_line(GameRecord& game, char* line) {
    char* rest = line;
    auto field = [&]() { return decimal_low16(next_field(rest, ',')); };
    DateStamp date{};
    date.year = field();
    date.month = field();
    date.day = field();
    game_set_date(game, date);
    for (int f = 1; f < kBallEntries; ++f) {
        game.ball[f].first_ball = field();
        game.ball[f].second_ball = field();
        game.split[f] = field();
    }
    store_line_comment(game, rest);
}

namespace {

// The comment of a sound line, from `comment` to `end` (game_line_check.h).
// A line as read ends at its comment's end (with its line feed): the
// comment, one last comma not counted, is kept whole (a sound comment fits);
// an empty one reads as one space, as store_line_comment has it.
void store_sound_comment(GameRecord& game, char* comment, const char* end) {
    if (*end == '\0' || (end[0] == '\n' && end[1] == '\0')) {
        std::size_t n = static_cast<std::size_t>(end - comment);
        if (n == 0) {
            set_game_comment(game, " ");
            return;
        }
        if (comment[n - 1] == ',') --n;
        char* kept = game.comment;
        std::memcpy(kept, comment, n);
        kept[n] = '\0';
        return;
    }
    store_line_comment(game, comment);
}

}  // namespace

bool store_sound_game_line(GameRecord& game, char* line) {
    const char* comment = nullptr;
    const char* end = nullptr;
    if (!read_sound_game_line(line, game, comment, end)) return false;
    store_sound_comment(game, line + (comment - line), end);
    return true;
}

bool store_sound_game_bytes(GameRecord& game, const char* line, std::size_t length) {
    const char* comment = read_sound_game_numbers(line, length, game);
    if (!comment) return false;
    // The comment, one last comma not counted, is kept whole when it fits
    // (as store_sound_comment keeps it); an empty one reads as one space.
    std::size_t n = static_cast<std::size_t>(line + length - comment);
    if (n == 0) {
        set_game_comment(game, " ");
        return true;
    }
    if (comment[n - 1] == ',') --n;
    if (n > static_cast<std::size_t>(kCommentBytes)) return false;
    std::memcpy(game.comment, comment, n);
    game.comment[n] = '\0';
    return true;
}

namespace {

// v of any size as "%d" writes it, then a comma, at p; past them.
char* put_any_number(char* p, int v) {
    if (v >= 10 && v <= 99) {  // a month, a day, a ten
        *p++ = static_cast<char>('0' + v / 10);
        *p++ = static_cast<char>('0' + v % 10);
        *p++ = ',';
        return p;
    }
    if (v >= 1000 && v <= 9999) {  // a year
        p[3] = static_cast<char>('0' + v % 10);
        p[2] = static_cast<char>('0' + v / 10 % 10);
        p[1] = static_cast<char>('0' + v / 100 % 10);
        p[0] = static_cast<char>('0' + v / 1000);
        p[4] = ',';
        return p + 5;
    }
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    if (v < 0) *p++ = '-';
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    while (n > 0) *p++ = digits[--n];
    *p++ = ',';
    return p;
}

// The same, the common number (a pin count, a flag) written on the spot.
inline char* put_number(char* p, int v) {
    if (static_cast<unsigned>(v) > 9) return put_any_number(p, v);
    *p++ = static_cast<char>('0' + v);
    *p++ = ',';
    return p;
}

}  // namespace

// The line is put together in a buffer and appended at once: 39 numbers of
// 16 bits (at most 7 bytes each with the comma), the comment, a comma and
// the line feed.
void format_game_line(const GameRecord& game, std::string& out) {
    char line[3 * kBallEntries * 7 + kCommentBytes + 2];
    char* p = line;
    const DateStamp& d = game.date;
    p = put_number(p, d.year);
    p = put_number(p, d.month);
    p = put_number(p, d.day);
    for (int f = 1; f < kBallEntries; ++f) {
        p = put_number(p, game.ball[f].first_ball);
        p = put_number(p, game.ball[f].second_ball);
        p = put_number(p, game.split[f]);
    }
    // The reader takes one trailing comma for the field's separator: a comment
    // that ends in a comma, or an empty one (read from a line that ended in
    // two commas), gets one more, so that it reads back as it is.
    const char* comment = game.comment;
    const std::size_t n = strnlen(comment, kCommentBytes);
    std::memcpy(p, comment, n);
    p += n;
    if (n == 0 || comment[n - 1] == ',') *p++ = ',';
    *p++ = '\n';
    out.append(line, static_cast<std::size_t>(p - line));
}
