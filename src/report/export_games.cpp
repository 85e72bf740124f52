#include "report/export_games.h"

#include <cstdio>
#include <cstring>

#include "game/game_table.h"
#include "platform/dos/sjis.h"
#include "report/json_out.h"
#include "report/notation.h"
#include "report/racks.h"
#include "report/report_writer.h"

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
    return FrameBalls{strike ? 1 : 2, {first_ball(index, frame), second_ball(index, frame), 0},
                      {split_flag(index, frame) != 0, false, false}};
}

std::string game_date_text(int index) {
    const DateStamp& d = game_record(index).date;
    return date_text(DateKey{d.year} * 10000 + d.month * 100 + d.day);
}

void csv_row(std::string& out, int index) {
    out += std::to_string(index);
    out += ',';
    out += game_date_text(index);
    out += ',';
    out += std::to_string(frame_score(index, 10));
    out += ',';
    csv_field(out, export_comment(index));
    std::string splits;
    for (int f = 1; f <= 10; ++f) {
        const FrameBalls b = frame_balls(index, f);
        const int columns = f == 10 ? 3 : 2;
        for (int k = 0; k < columns; ++k) {
            out += ',';
            if (k < b.count) out += std::to_string(b.pins[k]);
            if (k < b.count && b.split[k]) {
                if (!splits.empty()) splits += ' ';
                splits += kBallColumnNames[(f - 1) * 2 + k];
            }
        }
    }
    out += ',';
    out += splits;
    out += ',';
    csv_field(out, game_notation(index));
    out += "\r\n";
}

void json_game(std::string& out, int index) {
    out += "    {\"game\": " + std::to_string(index) + ", \"date\": ";
    json_string(out, game_date_text(index));
    out += ", \"score\": " + std::to_string(frame_score(index, 10)) + ", \"comment\": ";
    json_string(out, export_comment(index));
    out += ", \"frames\": [";
    for (int f = 1; f <= 10; ++f) {
        const FrameBalls b = frame_balls(index, f);
        out += f == 1 ? "\n      {\"balls\": [" : ",\n      {\"balls\": [";
        for (int k = 0; k < b.count; ++k) out += (k ? ", " : "") + std::to_string(b.pins[k]);
        out += "], \"splits\": [";
        for (int k = 0; k < b.count; ++k) out += std::string(k ? ", " : "") + (b.split[k] ? "true" : "false");
        out += "], \"score\": " + std::to_string(frame_score(index, f)) + "}";
    }
    out += "]}";
}

}  // namespace

std::string export_comment(int index) {
    std::string sjis = game_comment(index);
    while (!sjis.empty() && sjis.back() == ' ') sjis.pop_back();
    return sjis_to_utf8(sjis);
}

void csv_field(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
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

std::string export_csv() {
    std::string out = "game,date,score,comment";
    for (const char* name : kBallColumnNames) out += std::string(",") + name;
    out += ",splits,notation\r\n";
    out.reserve(static_cast<std::size_t>(game_table.count) * 128 + out.size());
    for (int i = 0; i < game_table.count; ++i) csv_row(out, i);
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
