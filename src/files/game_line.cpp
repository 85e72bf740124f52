#include "files/game_line.h"

#include <cstdio>
#include <cstring>

#include "files/decimal.h"
#include "game/game_table.h"
#include "platform/sjis.h"

namespace {

// At most 20 bytes of text, never half of a two-byte character.
void store_comment(int index, const char* text) {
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
    set_game_comment(index, cut);
}

}  // namespace

void parse_game_line(int index, char* line) {
    char* rest = nullptr;
    auto field = [&](char* start) { return decimal_low16(strtok_r(start, ",", &rest)); };
    DateStamp date{};
    date.year = field(line);
    date.month = field(nullptr);
    date.day = field(nullptr);
    game_set_date(index, date);
    for (int f = 1; f < kBallEntries; ++f) {
        set_first_ball(index, f, field(nullptr));
        set_second_ball(index, f, field(nullptr));
        set_split_flag(index, f, field(nullptr));
    }
    char* comment = strtok_r(nullptr, "\n", &rest);
    if (!comment) {
        set_game_comment(index, " ");
        return;
    }
    std::size_t n = std::strlen(comment);
    if (n > 0 && comment[n - 1] == ',') comment[n - 1] = '\0';
    store_comment(index, comment);
}

void format_game_line(int index, std::string& out) {
    char buf[64];
    DateStamp d{};
    game_date(index, d);
    std::snprintf(buf, sizeof buf, "%d,%d,%d,", d.year, d.month, d.day);
    out += buf;
    for (int f = 1; f < kBallEntries; ++f) {
        std::snprintf(buf, sizeof buf, "%d,%d,%d,", first_ball(index, f), second_ball(index, f), split_flag(index, f));
        out += buf;
    }
    out += game_comment(index);
    out += '\n';
}
