#include "exchange/export_games.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "exchange/columns.h"
#include "exchange/json_out.h"
#include "exchange/notation.h"
#include "game/current_games.h"
#include "game/racks.h"
#include "pins/leaves.h"
#include "platform/dos/sjis.h"
#include "text/decimal.h"
#include "text/page_pieces.h"
#include "text/text_put.h"

namespace {

// Room for one game's CSV row or JSON object with each field at its widest:
// the JSON object is the longer, under 2 KB with every number at six places,
// a 20-byte comment of three-byte characters and its bytes in hex, or every
// frame's standing pins listed in full.
constexpr std::size_t kGameRoom = 4096;

// The balls of one frame as thrown (first..), with each ball's split flag.
struct FrameBalls {
    int count;
    std::int16_t pins[3];
    bool split[3];
};

// The balls of frame f (1..9) of a game.
FrameBalls frame_balls(const GameRecord& g, int f) {
    const BallPair b = g.ball[f];
    return FrameBalls{is_strike(g, f) ? 1 : 2, {b.first_ball, b.second_ball, 0}, {g.split[f] != 0, false, false}};
}

// The balls of the tenth frame of a game.
FrameBalls tenth_balls(const GameRecord& g) {
    const TenthFrame t = tenth_frame(g);
    return FrameBalls{t.balls, {t.ball[0], t.ball[1], t.ball[2]}, {t.split[0] != 0, t.split[1] != 0, t.split[2] != 0}};
}

// The pins standing after each ball of every frame (1..10), in the order
// thrown; none where the game has no leaves (or leaves that do not fit).
struct GameStanding {
    bool recorded = false;  // the game has leaves that fit it
    std::optional<PinSet> after[11][3];
};

GameStanding game_standing(const GameRecord& g) {
    GameStanding s;
    if (!has_leaves(g) || !leaves_fit(g)) return s;
    s.recorded = true;
    BallSpot spots[kMaxBalls];
    const int n = thrown_balls_of(g.ball, spots);
    int in_frame[11] = {};
    for (int k = 0; k < n; ++k) {
        const int frame = spots[k].entry < 10 ? spots[k].entry : 10;
        if (in_frame[frame] < 3) s.after[frame][in_frame[frame]++] = ball_leave(g, spots[k]);
    }
    return s;
}

// The comment's bytes without its trailing spaces.
std::string_view trimmed_comment(const GameRecord& g) {
    const char* comment = g.comment;
    std::size_t n = strnlen(comment, kCommentBytes);
    while (n >= 8 && std::memcmp(comment + n - 8, "        ", 8) == 0) n -= 8;  // the padding, eight spaces at a time
    while (n > 0 && comment[n - 1] == ' ') --n;
    return {comment, n};
}

// A byte a comment's text gives as it is, and that reads back as itself.
bool plain_comment_byte(std::uint8_t b) { return b >= 0x20 && b < 0x7F && b != 0x5C && b != 0x7E; }

// The comment's text (room for 3 bytes a byte of sjis).
char* put_comment_text(char* at, std::string_view sjis) {
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        if (plain_comment_byte(b)) {
            *at++ = static_cast<char>(b);
            continue;
        }
        char32_t u;
        if (sjis_is_lead(b) && i + 1 < sjis.size() && sjis_is_trail(static_cast<std::uint8_t>(sjis[i + 1]))) {
            u = sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i])));
        } else if (b == 0x5C) {
            u = U'\u00A5';
        } else if (b == 0x7E) {
            u = U'\u203E';
        } else if (b < 0x20) {
            u = U'\u2400' + b;
        } else if (b == 0x7F) {
            u = U'\u2421';
        } else {
            u = sjis_code_to_unicode(b);
        }
        at = put_utf8(at, u == 0 ? U'\uFFFD' : u);
    }
    return at;
}

// The comment's bytes as export_comment_bytes gives them (room for 1 + 2
// bytes a byte); nothing when its text gives them back.
char* put_comment_bytes(char* at, std::string_view sjis) {
    static const char kHex[] = "0123456789ABCDEF";
    bool plain = true;
    for (const char ch : sjis) plain &= plain_comment_byte(static_cast<std::uint8_t>(ch));
    if (plain) return at;  // ASCII the text keeps as it is
    std::string back;
    if (utf8_to_sjis_exact(comment_text(sjis), back) && back == sjis) return at;
    *at++ = 'x';
    for (const char ch : sjis) {
        const auto b = static_cast<std::uint8_t>(ch);
        *at++ = kHex[b >> 4];
        *at++ = kHex[b & 15];
    }
    return at;
}

// A number of at least Width digits, zeros in front; a negative one as it is.
template <int Width>
inline void put_zero_padded(char*& p, long v) {
    p = v < 0 ? put_decimal(p, v) : put_places<Width>(p, v, true);
}

inline void put_date(char*& p, const GameRecord& g) {
    const DateStamp& d = g.date;
    const auto year = static_cast<unsigned>(d.year), month = static_cast<unsigned>(d.month), day = static_cast<unsigned>(d.day);
    if (year < 10000 && month < 100 && day < 100) [[likely]] {
        char text[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
        std::memcpy(text, kDigitPairs + 2 * (year / 100), 2);
        std::memcpy(text + 2, kDigitPairs + 2 * (year % 100), 2);
        std::memcpy(text + 5, kDigitPairs + 2 * month, 2);
        std::memcpy(text + 8, kDigitPairs + 2 * day, 2);
        std::memcpy(p, text, sizeof text);
        p += sizeof text;
        return;
    }
    put_zero_padded<4>(p, d.year);
    *p++ = '-';
    put_zero_padded<2>(p, d.month);
    *p++ = '-';
    put_zero_padded<2>(p, d.day);
}

// A text cell as it is exported: an apostrophe in front of a formula.
void put_protected(char*& p, std::string_view text) {
    if (starts_formula(text)) *p++ = '\'';
    put_text(p, text);
}

// A CSV field, quoted when it holds a comma, a quote, CR or LF.
void put_csv_field(char*& p, std::string_view text) {
    bool quoted = false;
    for (const char ch : text) quoted = quoted || ch == ',' || ch == '"' || ch == '\r' || ch == '\n';
    if (!quoted) return put_text(p, text);
    *p++ = '"';
    for (const char ch : text) {
        if (ch == '"') *p++ = '"';
        *p++ = ch;
    }
    *p++ = '"';
}

// The fields after the game number, without the row's end; without the
// score (kept by the table only once it is scored) for the game's identity.
char* put_csv_fields(char* p, const GameRecord& g, bool bytes_column) {
    put_date(p, g);
    *p++ = ',';
    p = put_decimal(p, g.score[10]);
    *p++ = ',';
    const std::string_view sjis = trimmed_comment(g);
    const bool plain = std::all_of(sjis.begin(), sjis.end(), [](char ch) {
        return plain_comment_byte(static_cast<std::uint8_t>(ch)) && ch != ',' && ch != '"';
    });
    if (plain && !starts_formula(sjis)) {
        put_text(p, sjis);  // its own text, no quotes needed
    } else {
        char text[kCommentBytes * 3 + 2];
        text[0] = '\'';
        char* const comment = text + 1;
        const std::string_view utf8(comment, static_cast<std::size_t>(put_comment_text(comment, sjis) - comment));
        put_csv_field(p, starts_formula(utf8) ? std::string_view(text, utf8.size() + 1) : utf8);
    }
    const char* splits[kBallColumns];
    int split_count = 0;
    for (int f = 1; f <= 9; ++f) {  // a strike's second ball is not thrown
        *p++ = ',';
        p = put_decimal(p, g.ball[f].first_ball);
        if (g.split[f]) splits[split_count++] = kBallColumnNames[(f - 1) * 2];
        *p++ = ',';
        if (!is_strike(g, f)) p = put_decimal(p, g.ball[f].second_ball);
    }
    const FrameBalls tenth = tenth_balls(g);
    for (int k = 0; k < 3; ++k) {
        *p++ = ',';
        if (k >= tenth.count) continue;
        p = put_decimal(p, tenth.pins[k]);
        if (tenth.split[k]) splits[split_count++] = kBallColumnNames[18 + k];
    }
    *p++ = ',';
    for (int k = 0; k < split_count; ++k) {
        if (k) *p++ = ' ';
        put_text(p, splits[k]);
    }
    *p++ = ',';
    char notation[kNotationRoom];
    put_protected(p, std::string_view(notation, static_cast<std::size_t>(put_notation(notation, g, 10) - notation)));
    if (bytes_column) {
        *p++ = ',';
        if (!plain) p = put_comment_bytes(p, sjis);
    }
    return p;
}

// A standing field as standing_text gives it: the pins left, space apart,
// "0" for none.
void put_standing(char*& p, PinSet standing) {
    if (standing == kNoPins) {
        *p++ = '0';
        return;
    }
    bool first = true;
    for (int pin = 1; pin <= 10; ++pin) {
        if (!has_pin(standing, pin)) continue;
        if (!first) *p++ = ' ';
        first = false;
        p = put_decimal(p, pin);
    }
}

// The standing columns s1_1 .. s10_3 of a row (the pins left, "0" for none,
// empty where not recorded).
void put_standing_fields(char*& p, const GameRecord& g) {
    const GameStanding s = game_standing(g);
    for (int f = 1; f <= 10; ++f)
        for (int k = 0; k < (f == 10 ? 3 : 2); ++k) {
            *p++ = ',';
            if (s.after[f][k]) put_standing(p, *s.after[f][k]);
        }
}

// The ball column names of the game's fouled balls, space apart.
void put_fouls(char*& p, const GameRecord& g) {
    if (g.foul == 0) return;
    const TenthFrame t = tenth_frame(g);
    bool first = true;
    for (int column = 0; column < kBallColumns; ++column) {
        if (column < 18 && column % 2 == 1 && is_strike(g, column / 2 + 1)) continue;
        const BallOfColumn b = ball_of_column(column, t.ball[0], t.ball[1]);
        if (b.entry == 0 || !is_foul(g, b.entry, b.ball)) continue;
        if (!first) *p++ = ' ';
        first = false;
        put_text(p, kBallColumnNames[column]);
    }
}

// Which of the columns only some players' exports have a row gets.
struct RowColumns {
    bool bytes = false, standing = false, foul = false, practice = false;
};

char* put_csv_row(char* p, int index, const GameRecord& g, const RowColumns& columns) {
    p = put_decimal(p, index);
    *p++ = ',';
    p = put_csv_fields(p, g, columns.bytes);
    if (columns.standing) put_standing_fields(p, g);
    if (columns.foul) {
        *p++ = ',';
        put_fouls(p, g);
    }
    if (columns.practice) {
        *p++ = ',';
        if (g.practice) put(p, "true");
    }
    put(p, "\r\n");
    return p;
}

// The splits and standing lists of 0..3 balls none of which is split, of a
// game without leaves.
constexpr std::string_view kNoSplits[] = {"", "false", "false, false", "false, false, false"};
constexpr std::string_view kNoStanding[] = {"", "null", "null, null", "null, null, null"};

// `before`, then a JSON key and its colon: `"name": `.
template <std::size_t B, std::size_t N>
void put_key(char*& p, const char (&before)[B], const char (&name)[N]) {
    put(p, before);
    *p++ = '"';
    put(p, name);
    put(p, "\": ");
}

// A frame's members from its balls to its score's key: `"balls": [..],
// "splits": [..]`, its fouls when one of its balls is one, `"standing": [..],
// "score": `. `f` 1..10; tenth_pins: the tenth frame's first two balls.
void put_frame_members(char*& p, const GameRecord& g, int f, const FrameBalls& b, const GameStanding& standing,
                       const std::int16_t (&tenth_pins)[3]) {
    put_key(p, "", kBallsKey);
    *p++ = '[';
    for (int k = 0; k < b.count; ++k) {
        if (k) put(p, ", ");
        p = put_decimal(p, b.pins[k]);
    }
    put_key(p, "], ", kSplitsColumn);
    *p++ = '[';
    if (!b.split[0] && !b.split[1] && !b.split[2]) put_text(p, kNoSplits[b.count]);
    else
        for (int k = 0; k < b.count; ++k) {
            if (k) put(p, ", ");
            if (b.split[k]) put(p, "true");
            else put(p, "false");
        }
    if (g.foul != 0) {
        // The entry and ball of each ball of the frame, in the order thrown.
        const BallOfColumn at[3] = {ball_of_column((f - 1) * 2, tenth_pins[0], tenth_pins[1]),
                                    ball_of_column((f - 1) * 2 + 1, tenth_pins[0], tenth_pins[1]),
                                    ball_of_column(20, tenth_pins[0], tenth_pins[1])};
        bool any = false;
        for (int k = 0; k < b.count; ++k) any |= at[k].entry != 0 && is_foul(g, at[k].entry, at[k].ball);
        if (any) {
            put_key(p, "], ", kFoulsKey);
            *p++ = '[';
            for (int k = 0; k < b.count; ++k) {
                if (k) put(p, ", ");
                put_text(p, at[k].entry != 0 && is_foul(g, at[k].entry, at[k].ball) ? "true" : "false");
            }
        }
    }
    put_key(p, "], ", kStandingKey);
    *p++ = '[';
    if (!standing.recorded) put_text(p, kNoStanding[b.count]);
    else
        for (int k = 0; k < b.count; ++k) {
            if (k) put(p, ", ");
            const std::optional<PinSet>& after = standing.after[f][k];
            if (!after) {
                put(p, "null");
                continue;
            }
            *p++ = '[';
            for (int pin = 1, first = 1; pin <= 10; ++pin)
                if (has_pin(*after, pin)) {
                    if (!first) put(p, ", ");
                    p = put_decimal(p, pin);
                    first = 0;
                }
            *p++ = ']';
        }
    put_key(p, "], ", kScoreColumn);
}

// put_frame_members of a frame 1..9 without fouls or standing pins whose
// balls are 0..10, for each first ball, second ball (0 after a strike) and
// split flag, made once.
struct FrameMembers {
    char text[96];
    std::uint8_t size;
};

constexpr int kMemberPins = 11;

int members_index(int first, int second, bool split) { return (first * kMemberPins + second) * 2 + (split ? 1 : 0); }

const FrameMembers* plain_frame_members() {
    static const FrameMembers* const table = [] {
        static FrameMembers t[kMemberPins * kMemberPins * 2];
        const GameStanding none;
        const std::int16_t no_tenth[3] = {};
        for (int first = 0; first < kMemberPins; ++first)
            for (int second = 0; second < kMemberPins; ++second)
                for (int split = 0; split < 2; ++split) {
                    GameRecord g{};
                    g.ball[1] = BallPair{static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
                    g.split[1] = static_cast<std::int16_t>(split);
                    FrameMembers& m = t[members_index(first, second, split != 0)];
                    char* p = m.text;
                    put_frame_members(p, g, 1, frame_balls(g, 1), none, no_tenth);
                    m.size = static_cast<std::uint8_t>(p - m.text);
                }
        return t;
    }();
    return table;
}

char* put_json_game(char* p, int index, const GameRecord& g) {
    put_key(p, "    {", kGameColumn);
    p = put_decimal(p, index);
    put_key(p, ", ", kDateColumn);
    *p++ = '"';
    put_date(p, g);
    *p++ = '"';
    put_key(p, ", ", kScoreColumn);
    p = put_decimal(p, g.score[10]);
    if (g.practice) {
        put_key(p, ", ", kPracticeColumn);
        put(p, "true");
    }
    put_key(p, ", ", kCommentColumn);
    const std::string_view sjis = trimmed_comment(g);
    if (std::all_of(sjis.begin(), sjis.end(), [](char ch) { return plain_comment_byte(static_cast<std::uint8_t>(ch)) && ch != '"'; })) {
        // Bytes that are their own text and need no escape, and no bytes member.
        *p++ = '"';
        put_text(p, sjis);
        *p++ = '"';
    } else {
        char text[kCommentBytes * 3];
        p = put_json_string(p, std::string_view(text, static_cast<std::size_t>(put_comment_text(text, sjis) - text)));
        char bytes[1 + kCommentBytes * 2];
        if (const char* end = put_comment_bytes(bytes, sjis); end != bytes) {
            put_key(p, ", ", kCommentBytesColumn);
            p = put_json_string(p, std::string_view(bytes, static_cast<std::size_t>(end - bytes)));
        }
    }
    put_key(p, ", ", kFramesKey);
    *p++ = '[';
    const GameStanding standing = game_standing(g);
    const FrameBalls tenth = tenth_balls(g);
    const FrameMembers* const plain = plain_frame_members();
    for (int f = 1; f <= 10; ++f) {
        if (f == 1) put(p, "\n      {");
        else put(p, ",\n      {");
        const auto first = static_cast<unsigned>(g.ball[f].first_ball);
        const auto second = first == 10 ? 0u : static_cast<unsigned>(g.ball[f].second_ball);
        if (f < 10 && first < kMemberPins && second < kMemberPins && !standing.recorded && ((g.foul >> (2 * f)) & 3u) == 0) {
            const FrameMembers& m = plain[members_index(static_cast<int>(first), static_cast<int>(second), g.split[f] != 0)];
            std::memcpy(p, m.text, sizeof m.text);  // the game's room has the bytes after the members
            p += m.size;
        } else {
            put_frame_members(p, g, f, f < 10 ? frame_balls(g, f) : tenth, standing, tenth.pins);
        }
        p = put_decimal(p, g.score[f]);
        *p++ = '}';
    }
    put(p, "]}");
    return p;
}

}  // namespace

std::string comment_text(std::string_view sjis) {
    std::string out(sjis.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(put_comment_text(out.data(), sjis) - out.data()));
    return out;
}

std::string_view export_comment_sjis(const GameRecord& g) { return trimmed_comment(g); }

std::string export_comment(int index) { return comment_text(trimmed_comment(game_record(index))); }

std::string export_comment_bytes(int index) {
    const std::string_view sjis = trimmed_comment(game_record(index));
    std::string out(1 + sjis.size() * 2, '\0');
    out.resize(static_cast<std::size_t>(put_comment_bytes(out.data(), sjis) - out.data()));
    return out;
}

bool starts_formula(std::string_view text) {
    const std::size_t k = text.find_first_not_of('\'');
    return k != std::string_view::npos && (text[k] == '=' || text[k] == '+' || text[k] == '-' || text[k] == '@');
}

std::string unprotect_cell(std::string text) {
    if (!text.empty() && text[0] == '\'' && starts_formula(text)) text.erase(0, 1);
    return text;
}


std::string export_csv() { return whole_page([](const PagePieces& put) { export_csv(put); }); }

std::string export_json(const std::string& player_utf8) {
    return whole_page([&player_utf8](const PagePieces& put) { export_json(player_utf8, put); });
}

namespace {

// The current player's games as a source.
GameSource current_games_source() {
    auto next = std::make_shared<int>(0);
    return GameSource{[next]() -> const GameRecord* { return *next < game_count() ? &game_record((*next)++) : nullptr; },
                      [next] { *next = 0; }, {}};
}

}  // namespace

void export_csv(const PagePieces& put) { export_csv(current_games_source(), put); }

bool plain_export_text(std::string_view text) {
    const auto odd = [](std::uint8_t c) {
        const bool plain = c >= 0x20 && c < 0x7F && c != 0x5C && c != 0x7E;
        return !plain && c != '\n' && c != '\r';
    };
    // Sixteen bytes at a time (the compiler's vectors), the rest one by one.
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    const char* p = text.data();
    std::size_t n = text.size();
    Bytes any{};
    for (; n >= sizeof(Bytes); n -= sizeof(Bytes), p += sizeof(Bytes)) {
        Bytes v;
        std::memcpy(&v, p, sizeof v);
        const auto plain = (v >= 0x20) & (v < 0x7F) & (v != 0x5C) & (v != 0x7E);
        any |= reinterpret_cast<Bytes>(~(plain | (v == '\n') | (v == '\r')));
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &any, sizeof halves);
    if ((halves[0] | halves[1]) != 0) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (odd(static_cast<std::uint8_t>(p[k]))) return false;
    return true;
}

void export_csv(const GameSource& games, const PagePieces& put) {
    PieceBuffer piece(put, kGameRoom + 2);
    std::string& out = piece.text();
    out = std::string(kGameColumn) + ',' + kDateColumn + ',' + kScoreColumn + ',' + kCommentColumn;
    for (const char* name : kBallColumnNames) out += std::string(",") + name;
    // The columns only some players' games need, found in a first pass
    // unless the source knows there are none.
    char bytes[1 + kCommentBytes * 2];
    RowColumns columns{false, false, false, false};
    if (!games.plain || !games.plain()) {
        while (const GameRecord* g = games.next()) {
            columns.bytes |= !columns.bytes && put_comment_bytes(bytes, trimmed_comment(*g)) != bytes;
            // The standing columns only for a player who has recorded leaves.
            columns.standing |= !columns.standing && has_leaves(*g) && leaves_fit(*g);
            columns.foul |= g->foul != 0;
            columns.practice |= g->practice;
        }
        games.restart();
    }
    out += std::string(",") + kSplitsColumn + ',' + kNotationColumn;
    if (columns.bytes) out += std::string(",") + kCommentBytesColumn;
    if (columns.standing)
        for (const char* name : kStandingColumnNames) out += std::string(",") + name;
    if (columns.foul) out += std::string(",") + kFoulColumn;
    if (columns.practice) out += std::string(",") + kPracticeColumn;
    out += "\r\n";
    char row[kGameRoom];
    int i = 0;
    while (const GameRecord* g = games.next()) piece.append(row, put_csv_row(row, i++, *g, columns));
    piece.hand_on();
}

void export_json(const std::string& player_utf8, const PagePieces& put) {
    export_json(player_utf8, current_games_source(), put);
}

void export_json(const std::string& player_utf8, const GameSource& games, const PagePieces& put) {
    PieceBuffer piece(put, kGameRoom + 2);
    std::string& out = piece.text();
    out = std::string("{\"") + kPlayerKey + "\": ";
    json_string(out, player_utf8);
    out += std::string(", \"") + kGamesKey + "\": [";
    char game[kGameRoom + 2] = {',', '\n'};
    int i = 0;
    while (const GameRecord* g = games.next()) {
        char* const start = i ? game : game + 1;  // ",\n" between games, "\n" before the first
        piece.append(start, put_json_game(game + 2, i, *g));
        ++i;
    }
    out += i ? "\n]}\n" : "]}\n";
    piece.hand_on();
}

std::string export_json_game(int index) {
    char game[kGameRoom];
    std::string out(game, put_json_game(game, index, game_record(index)));
    const std::size_t start = out.find('{');
    return out.substr(start) + "\n";
}
