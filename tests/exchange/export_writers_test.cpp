#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../game/game_helpers.h"
#include "../pins/pins_helpers.h"
#include "../temp_home.h"
#include "exchange/export_games.h"
#include "exchange/import_standing.h"
#include "exchange/json_out.h"
#include "files/score_sheet.h"
#include "game/game_key.h"
#include "game/statistics.h"
#include "platform/dos/sjis.h"

namespace {

// A comment's text a character at a time, every byte through the tables.
std::string plain_comment_text(std::string_view sjis) {
    std::string out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(sjis[i]);
        char32_t u;
        if (sjis_is_lead(b) && i + 1 < sjis.size() && sjis_is_trail(static_cast<std::uint8_t>(sjis[i + 1])))
            u = sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i])));
        else if (b == 0x5C) u = U'\u00A5';
        else if (b == 0x7E) u = U'\u203E';
        else if (b < 0x20) u = U'\u2400' + b;
        else if (b == 0x7F) u = U'\u2421';
        else u = sjis_code_to_unicode(b);
        utf8_append(out, u == 0 ? U'\uFFFD' : u);
    }
    return out;
}

// The comment's bytes when its text does not give them back, by converting back.
std::string plain_comment_bytes(std::string sjis) {
    while (!sjis.empty() && sjis.back() == ' ') sjis.pop_back();
    std::string back;
    if (utf8_to_sjis_exact(plain_comment_text(sjis), back) && back == sjis) return {};
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "x";
    for (const char ch : sjis) out += {kHex[static_cast<std::uint8_t>(ch) >> 4], kHex[ch & 15]};
    return out;
}

// A JSON string a byte at a time.
std::string plain_json_string(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        char escape[8];
        if (ch == '"' || ch == '\\') out += {'\\', ch};
        else if (ch == '\n') out += "\\n";
        else if (ch == '\r') out += "\\r";
        else if (ch == '\t') out += "\\t";
        else if (ch == '\b') out += "\\b";
        else if (ch == '\f') out += "\\f";
        else if (b < 0x20 || b == 0x7F) out += (std::snprintf(escape, sizeof escape, "\\u%04x", b), escape);
        else out += ch;
    }
    return out + "\"";
}

// Comments of the table: every byte alone and among ASCII, mixes of the
// characters that read back and those that do not.
std::vector<std::string> comment_table() {
    std::vector<std::string> v = {"", " ", "game 1", "yen\\tilde~", "=SUM(A1)", "a,\"b\"", "\x82\xA0\x88\x9F",
                                  "\x81\x5F\x81\x60\x81\x91", "\x87\x40\xED\x40\xFA\x40", "\xB6\xC5 kana",
                                  "trail \x82", "\x1A\x0D\x0A\x7F", "\x81\x7C\xFF\xFE\xA0"};
    for (int b = 1; b < 256; ++b) {
        v.push_back(std::string(1, static_cast<char>(b)));
        v.push_back("ab" + std::string(1, static_cast<char>(b)) + "cd");
    }
    return v;
}

}  // namespace

// The text of a comment, taken a run of plain ASCII at a time, is what
// converting each byte gives; for every Shift-JIS pair too.
TEST(ExportWriters, CommentTextAsEveryByteConverts) {
    for (const std::string& c : comment_table()) EXPECT_EQ(comment_text(c), plain_comment_text(c)) << c;
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string c = {'a', static_cast<char>(lead), static_cast<char>(trail), 'z'};
            ASSERT_EQ(comment_text(c), plain_comment_text(c)) << lead << " " << trail;
        }
}

// The comment_sjis bytes, left out at once for plain ASCII, are what
// converting the text back says.
TEST(ExportWriters, CommentBytesAsTheTextConvertsBack) {
    TempHome home;
    const int i = add_game(repeat({9, 0}, 10));
    for (const std::string& c : comment_table()) {
        set_game_comment(i, c.c_str());
        EXPECT_EQ(export_comment_bytes(i), plain_comment_bytes(game_comment(i))) << c;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x01; trail <= 0xFF; trail += 3) {
            const char c[] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
            set_game_comment(i, c);
            ASSERT_EQ(export_comment_bytes(i), plain_comment_bytes(c)) << lead << " " << trail;
        }
}

// JSON strings escape as a byte at a time does, appended or written in place.
TEST(ExportWriters, JsonStringsAsEveryByteEscapes) {
    std::vector<std::string> texts = {"", "plain", "日本 ⑦", "a\"b\\c"};
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    texts.push_back(all);
    texts.push_back(std::string("nul\0in", 6));
    for (const std::string& t : texts) {
        std::string appended = "x";
        json_string(appended, t);
        EXPECT_EQ(appended, "x" + plain_json_string(t));
        std::string written(t.size() * 6 + 2, '\0');
        written.resize(static_cast<std::size_t>(put_json_string(written.data(), t) - written.data()));
        EXPECT_EQ(written, plain_json_string(t));
    }
}

// Each standing column says what standing_text says of its pins, for every
// leave a first ball can leave.
TEST(ExportWriters, StandingFieldsForEveryLeave) {
    TempHome home;
    for (PinSet s = 0; s < kFullRack; ++s) {
        std::vector<std::string> leaves = {leave_name(s)};
        if (s != kNoPins) leaves.push_back("");  // the spare
        for (int ball = 0; ball < 11; ++ball) leaves.push_back("");  // strikes to the end
        add_game_by_leaves(leaves);
    }
    compute_statistics();
    const std::string csv = export_csv();
    std::size_t at = csv.find("\r\n") + 2;
    for (PinSet s = 0; s < kFullRack; ++s) {
        const std::size_t end = csv.find("\r\n", at);
        const std::string row = csv.substr(at, end - at);
        at = end + 2;
        std::size_t field = 0;
        for (int comma = 0; comma < 27; ++comma) field = row.find(',', field) + 1;
        EXPECT_EQ(row.substr(field, row.find(',', field) - field), standing_text(s)) << row;
    }
}

// A game with every number at its widest and a comment of control bytes:
// each writer's buffer holds it (the sanitizers watch the writing).
TEST(ExportWriters, WidestGameFits) {
    TempHome home;
    const int i = add_game({}, -32768, -32768, -32768);
    for (int f = 1; f < kBallEntries; ++f) {
        set_first_ball(i, f, -32768);
        set_second_ball(i, f, -32768);
        set_split_flag(i, f, 1);
    }
    for (int f = 0; f < kScoreEntries; ++f) set_frame_score(i, f, -32768);
    set_game_comment(i, "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0B\x0C\x0E\x0F\x10\x11\x12\x13\x14\x15\x16");
    const std::string json = export_json("P");
    EXPECT_NE(json.find("\"comment_sjis\": \"x0102030405060708090B0C0E0F10111213141516\""), std::string::npos);
    EXPECT_NE(json.find("{\"balls\": [-32768, -32768], \"splits\": [true, false], \"standing\": [null, null], \"score\": -32768}"),
              std::string::npos) << json;
    const std::string csv = export_csv();
    EXPECT_NE(csv.find("0,-32768--32768--32768,-32768,␁␂␃␄␅␆␇␈␉␋␌␎␏␐␑␒␓␔␕␖,-32768,-32768,"), std::string::npos) << csv;
    // The game's identity, by which an import knows it again, holds the extremes as they are.
    const GameKey key = game_key(game_record(i));
    EXPECT_EQ(key.number[0], -32768);
    EXPECT_EQ(key.number[3 * kBallEntries - 1], 1);
    EXPECT_EQ(std::string(key.comment), std::string(game_comment(i)));
    EXPECT_NE(format_score_sheet("P").find("|   0|-32768|(-32768) -32768|"), std::string::npos);
}

// A page of many games (an export, the score sheet) goes out in pieces of
// some tens of KB, never whole, and the pieces joined are the page.
TEST(ExportWriters, ManyGamesGoOutInBoundedPieces) {
    TempHome home;
    constexpr int kGames = 1500;
    for (int g = 0; g < kGames; ++g) add_game(repeat({g % 10, 0}, 10), 1996, 3, 1 + g % 28);
    compute_statistics();
    const struct {
        const char* format;
        std::function<void(const PagePieces&)> make;
        std::string whole;
        std::string each_game;  // found once a game (and once in a CSV's header row)
        std::size_t found;
    } cases[] = {
        {"csv", [](const PagePieces& put) { export_csv(put); }, export_csv(), "\r\n", kGames + 1},
        {"json", [](const PagePieces& put) { export_json("P", put); }, export_json("P"), "{\"game\": ", kGames},
        {"sheet", [](const PagePieces& put) { format_score_sheet("P", put); }, format_score_sheet("P"), "\n|    |", kGames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::string joined;
        std::size_t pieces = 0, largest = 0;
        c.make([&](std::string_view piece) {
            ++pieces;
            largest = std::max(largest, piece.size());
            joined += piece;
        });
        EXPECT_EQ(joined, c.whole);
        EXPECT_GT(pieces, 1u);
        EXPECT_LE(largest, 64u * 1024 + 4096) << "of a page of " << joined.size() << " bytes";
        std::size_t found = 0;
        for (std::size_t at = joined.find(c.each_game); at != std::string::npos; at = joined.find(c.each_game, at + 1))
            ++found;
        EXPECT_EQ(found, c.found);
    }
    // The sheet's header, which alone holds the player's name, is a piece of its own.
    std::string first;
    format_score_sheet("P", [&first](std::string_view piece) {
        if (first.empty()) first = piece;
    });
    EXPECT_EQ(first.substr(0, 9), "Player : ");
    const std::string heading_end = "|  10     |\n";
    ASSERT_GE(first.size(), heading_end.size());
    EXPECT_EQ(first.substr(first.size() - heading_end.size()), heading_end) << first;
}
