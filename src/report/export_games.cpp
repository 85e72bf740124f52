/*
 * Writes the games of the game table as CSV or JSON, and holds the helpers that let comments and
 * cells survive the way out and back. Both exports walk the table from game 0 and append to one
 * string; frame_balls and frame_standing hide from them how frame 10 differs from the others. A
 * comment goes from trimmed Shift-JIS bytes to UTF-8, with the bytes beside it in hexadecimal when
 * the text would not convert back exactly. game_identity reuses the fields of a CSV row, so a
 * change to csv_fields changes identities too.
 */
#include "report/export_games.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "files/decimal.h"
#include "game/game_table.h"
#include "game/racks.h"
#include "pins/leaves.h"
#include "platform/dos/sjis.h"
#include "report/import_standing.h"
#include "report/json_out.h"
#include "report/notation.h"

// Ball k (from 0) of frame f stands at (f - 1) * 2 + k, so f10_3 is at 18 + 2 = 20. csv_fields
// finds the names of split balls this way, and the header takes its column order from here.
const char* const kBallColumnNames[kBallColumns] = {
    "f1_1", "f1_2", "f2_1", "f2_2", "f3_1", "f3_2", "f4_1", "f4_2", "f5_1", "f5_2", "f6_1",
    "f6_2", "f7_1", "f7_2", "f8_1", "f8_2", "f9_1", "f9_2", "f10_1", "f10_2", "f10_3",
};

namespace {

// The balls of one frame as thrown (first..), with each ball's split flag.
struct FrameBalls {
    int count;
    std::int16_t pins[3];
    bool split[3];
};

FrameBalls frame_balls(int index, int frame) {
    if (frame == 10) {
        const TenthFrame t = tenth_frame(index);
        return FrameBalls{t.balls, {t.ball[0], t.ball[1], t.ball[2]}, {t.split[0] != 0, t.split[1] != 0, t.split[2] != 0}};
    }
    const bool strike = is_strike(index, frame);
    // A strike counts as one ball; what second_ball gives is stored all the same but lies beyond
    // count, so readers must stop at count. In these frames only the first ball can carry a split
    // flag.
    return FrameBalls{strike ? 1 : 2, {first_ball(index, frame), second_ball(index, frame), 0},
                      {split_flag(index, frame) != 0, false, false}};
}

// A number of at least width digits, zeros in front; a negative one as it is.
void put_zero_padded(std::string& out, long v, int width) {
    if (v < 0) append_decimal(out, v);
    else append_padded(out, v, width, true);
}

void put_date(std::string& out, int index) {
    const DateStamp& d = game_record(index).date;
    put_zero_padded(out, d.year, 4);
    out += '-';
    put_zero_padded(out, d.month, 2);
    out += '-';
    put_zero_padded(out, d.day, 2);
}

// A CSV field, quoted when it holds a comma, a quote, CR or LF.
void put_csv_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

bool starts_formula(std::string_view text) {
    // Leading apostrophes are looked through, so '=1 counts as well as =1. protect_cell then makes
    // it ''=1 and unprotect_cell takes exactly one away, which gives back a comment that had its
    // own apostrophe.
    const std::size_t k = text.find_first_not_of('\'');
    return k != std::string_view::npos && (text[k] == '=' || text[k] == '+' || text[k] == '-' || text[k] == '@');
}

// The fields after the game number, without the row's end; without the
// score (kept by the table only once it is scored) for the game's identity.
void csv_fields(std::string& out, int index, bool bytes_column, bool with_score = true) {
    put_date(out, index);
    out += ',';
    // Left empty rather than left out, so the later fields keep their places.
    if (with_score) append_decimal(out, frame_score(index, 10));
    out += ',';
    put_csv_field(out, protect_cell(export_comment(index)));
    const char* splits[kBallColumns];
    int split_count = 0;
    for (int f = 1; f <= 10; ++f) {
        const FrameBalls b = frame_balls(index, f);
        const int columns = f == 10 ? 3 : 2;
        for (int k = 0; k < columns; ++k) {
            out += ',';
            // A ball not thrown leaves its column empty, while a ball that took no pins writes 0.
            // A strike in frame 1 gives 10 in f1_1 and nothing in f1_2.
            if (k < b.count) append_decimal(out, b.pins[k]);
            if (k < b.count && b.split[k]) splits[split_count++] = kBallColumnNames[(f - 1) * 2 + k];
        }
    }
    out += ',';
    for (int k = 0; k < split_count; ++k) {
        if (k) out += ' ';
        out += splits[k];
    }
    out += ',';
    std::string notation;
    append_notation(notation, index);  // never a comma, quote or line end
    out += protect_cell(std::move(notation));
    if (bytes_column) {
        out += ',';
        // An x and hexadecimal digits need no quoting.
        out += export_comment_bytes(index);
    }
}

// The pins standing after each ball of a frame, in the order thrown; none
// where the game has no leaves.
int frame_standing(int index, int frame, std::optional<PinSet> standing[3]) {
    BallSpot spots[3];
    const int n = frame_balls_thrown(index, frame, spots);
    const bool fits = has_leaves(index) && leaves_fit(index);
    // Entries from n on are not touched, so the caller passes an array of empty optionals.
    for (int k = 0; k < n; ++k) standing[k] = fits ? ball_leave(index, spots[k]) : std::nullopt;
    return n;
}

// The standing columns s1_1 .. s10_3 of a row (the pins left, "0" for none,
// empty where not recorded).
void standing_fields(std::string& out, int index) {
    for (int f = 1; f <= 10; ++f) {
        std::optional<PinSet> standing[3];
        const int n = frame_standing(index, f, standing);
        for (int k = 0; k < (f == 10 ? 3 : 2); ++k) {
            out += ',';
            if (k < n && standing[k]) out += standing_text(*standing[k]);
        }
    }
}

void csv_row(std::string& out, int index, bool bytes_column, bool standing_columns) {
    append_decimal(out, index);
    out += ',';
    csv_fields(out, index, bytes_column);
    if (standing_columns) standing_fields(out, index);
    out += "\r\n";
}

void json_game(std::string& out, int index) {
    out += "    {\"game\": ";
    append_decimal(out, index);
    out += ", \"date\": \"";
    put_date(out, index);
    out += "\", \"score\": ";
    // Frame scores run on from frame to frame, so that of frame 10 is the game's.
    append_decimal(out, frame_score(index, 10));
    out += ", \"comment\": ";
    json_string(out, export_comment(index));
    if (const std::string bytes = export_comment_bytes(index); !bytes.empty()) {
        out += ", \"comment_sjis\": ";
        json_string(out, bytes);
    }
    out += ", \"frames\": [";
    for (int f = 1; f <= 10; ++f) {
        const FrameBalls b = frame_balls(index, f);
        out += f == 1 ? "\n      {\"balls\": [" : ",\n      {\"balls\": [";
        for (int k = 0; k < b.count; ++k) {
            if (k) out += ", ";
            append_decimal(out, b.pins[k]);
        }
        out += "], \"splits\": [";
        for (int k = 0; k < b.count; ++k) {
            if (k) out += ", ";
            out += b.split[k] ? "true" : "false";
        }
        out += "], \"standing\": [";
        std::optional<PinSet> standing[3];
        frame_standing(index, f, standing);
        for (int k = 0; k < b.count; ++k) {
            if (k) out += ", ";
            // null means the pins were not recorded; an empty list means none were left standing.
            if (!standing[k]) {
                out += "null";
                continue;
            }
            out += '[';
            for (int p = 1, first = 1; p <= 10; ++p)
                if (has_pin(*standing[k], p)) {
                    if (!first) out += ", ";
                    append_decimal(out, p);
                    first = 0;
                }
            out += ']';
        }
        out += "], \"score\": ";
        append_decimal(out, frame_score(index, f));
        out += '}';
    }
    out += "]}";
}

}  // namespace

namespace {

// Only the byte 0x20 is dropped. It is never the second byte of a Shift-JIS character, so no
// character is cut in half.
std::string trimmed_comment(int index) {
    std::string sjis = game_comment(index);
    while (!sjis.empty() && sjis.back() == ' ') sjis.pop_back();
    return sjis;
}

}  // namespace

std::string comment_text(std::string_view sjis) {
    std::string out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        char32_t u;
        // Pairs are tried first because a second byte may itself be 0x5C or 0x7E: 0x95 0x5C is one
        // character, not a stray byte and a yen sign. A lead byte without a fitting second byte
        // falls through to the single-byte cases.
        if (sjis_is_lead(b) && i + 1 < sjis.size() && sjis_is_trail(static_cast<std::uint8_t>(sjis[i + 1]))) {
            u = sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i])));
        } else if (b == 0x5C) {
            u = U'\u00A5';
        } else if (b == 0x7E) {
            u = U'\u203E';
        } else if (b < 0x20) {
            // Control codes become their visible symbols, such as U+2409 for a TAB, so a line end
            // in a comment does not break the row.
            u = U'\u2400' + b;
        } else if (b == 0x7F) {
            u = U'\u2421';
        } else {
            u = sjis_code_to_unicode(b);
        }
        utf8_append(out, u == 0 ? U'\uFFFD' : u);
    }
    return out;
}

std::string export_comment(int index) { return comment_text(trimmed_comment(index)); }

std::string export_comment_bytes(int index) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string sjis = trimmed_comment(index);
    std::string back;
    // Converting back must both succeed and give the same bytes, since different bytes can share
    // one text, as those shown as U+FFFD do. An empty result tells the callers that the text alone
    // is enough.
    if (utf8_to_sjis_exact(comment_text(sjis), back) && back == sjis) return {};
    // The bytes 0x41 0x01 are written as x4101; with the x in front, a spreadsheet does not take
    // the digits for a number.
    std::string out = "x";
    for (char ch : sjis) {
        const auto b = static_cast<std::uint8_t>(ch);
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string protect_cell(std::string text) {
    if (starts_formula(text)) text.insert(text.begin(), '\'');
    return text;
}

std::string unprotect_cell(std::string text) {
    if (!text.empty() && text[0] == '\'' && starts_formula(text)) text.erase(0, 1);
    return text;
}

// Without the game number and score, a game keeps its identity wherever it stands in the table.
// The bytes field is asked for here whatever export_csv decides, so the result does not depend on
// the other games. Standing pins are not part of it.
std::string game_identity(int index) {
    std::string out;
    csv_fields(out, index, true, false);
    return out;
}

std::string export_csv() {
    std::string out = "game,date,score,comment";
    for (const char* name : kBallColumnNames) out += std::string(",") + name;
    bool bytes_column = false;
    // One game that needs its bytes written gives the column to all rows, and the search stops
    // there.
    for (int i = 0; i < game_table.count && !bytes_column; ++i) bytes_column = !export_comment_bytes(i).empty();
    out += bytes_column ? ",splits,notation,comment_sjis" : ",splits,notation";
    // The standing columns only for a player who has recorded leaves.
    bool standing_columns = false;
    for (int i = 0; i < game_table.count && !standing_columns; ++i) standing_columns = has_leaves(i) && leaves_fit(i);
    if (standing_columns)
        for (const char* name : kStandingColumnNames) out += std::string(",") + name;
    out += "\r\n";
    out.reserve(static_cast<std::size_t>(game_table.count) * 128 + out.size());
    for (int i = 0; i < game_table.count; ++i) csv_row(out, i, bytes_column, standing_columns);
    return out;
}

std::string export_json(const std::string& player_utf8) {
    std::string out = "{\"player\": ";
    json_string(out, player_utf8);
    out += ", \"games\": [";
    out.reserve(static_cast<std::size_t>(game_table.count) * 900);
    for (int i = 0; i < game_table.count; ++i) {
        out += i ? ",\n" : "\n";
        json_game(out, i);
    }
    out += game_table.count ? "\n]}\n" : "]}\n";
    return out;
}
