#include "files/score_sheet.h"

#include "files/program_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "state/settings.h"
#include "text/decimal.h"
#include "text/text_put.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "platform/dos/dos_files.h"

namespace {

constexpr char kRuler[] = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\n";
constexpr char kRulerCrLf[] = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\r\n";

// Room for a game's ruler and two rows with every number at its widest
// (under 400 bytes).
constexpr std::size_t kGameRowsRoom = 1024;

// value ("%d"), or in Width places ("%<Width>d").
void put_number(char*& p, long value) { p = put_decimal(p, value); }
template <int Width>
void put_number(char*& p, long value) { p = put_places<Width>(p, value, false); }

inline void first_mark(char*& p, const GameRecord& g, int f) {
    if (is_strike(g, f)) return put(p, " * ");
    if (is_foul(g, f, 0)) return put(p, " F ");
    const bool split = g.split[f] != 0;
    *p++ = split ? '(' : ' ';
    put_number(p, g.ball[f].first_ball);
    *p++ = split ? ')' : ' ';
}

inline void second_mark(char*& p, const GameRecord& g, int f) {
    if (is_strike(g, f)) return put(p, "  ");
    if (is_spare(g, f)) return put(p, " /");
    if (is_foul(g, f, 1)) return put(p, " F");
    *p++ = ' ';
    put_number(p, g.ball[f].second_ball);
}

void tenth_tail(char*& p, const GameRecord& g) {
    if (is_spare(g, 10)) {
        second_mark(p, g, 10);
        *p++ = ' ';
        first_mark(p, g, 11);
        *p++ = '|';
    } else if (is_strike(g, 10) && is_strike(g, 11)) {
        first_mark(p, g, 11);
        first_mark(p, g, 12);
        *p++ = '|';
    } else if (is_strike(g, 10)) {
        first_mark(p, g, 11);
        second_mark(p, g, 11);
        put(p, " |");
    } else {
        second_mark(p, g, 10);
        put(p, "    |");
    }
}

// The marks of a frame without fouls whose balls are 0..10 each: first_mark
// and second_mark of every such frame, made once. 5 bytes, or 6 for a
// second ball of 10 after one that is no spare.
struct FrameMarks {
    char text[8];
    std::uint8_t size;
};

constexpr int kMarkPins = 11;

int marks_index(int first, int second, bool split) { return (first * kMarkPins + second) * 2 + (split ? 1 : 0); }

const FrameMarks* frame_marks() {
    static const auto table = [] {
        static FrameMarks t[kMarkPins * kMarkPins * 2];
        for (int first = 0; first < kMarkPins; ++first)
            for (int second = 0; second < kMarkPins; ++second)
                for (int split = 0; split < 2; ++split) {
                    GameRecord g{};
                    g.ball[1] = BallPair{static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
                    g.split[1] = static_cast<std::int16_t>(split);
                    FrameMarks& m = t[marks_index(first, second, split != 0)];
                    char* p = m.text;
                    first_mark(p, g, 1);
                    second_mark(p, g, 1);
                    m.size = static_cast<std::uint8_t>(p - m.text);
                }
        return t;
    }();
    return table;
}

// "|  " and a score in three places ("%3d"), 0..999, made once.
struct ScoreCells {
    char text[1000][8];
};

const ScoreCells& score_cells() {
    static const auto cells = [] {
        static ScoreCells c;
        for (int v = 0; v < 1000; ++v) {
            char* p = c.text[v];
            put(p, "|  ");
            put_number<3>(p, v);
        }
        return &c;
    }();
    return *cells;
}

// The marks of frames 1..9 and the bar before each, at p; the end.
char* put_frames(char* p, const GameRecord& g) {
    const FrameMarks* const marks = frame_marks();
    for (int f = 1; f <= 9; ++f) {
        *p++ = '|';
        const auto first = static_cast<unsigned>(g.ball[f].first_ball), second = static_cast<unsigned>(g.ball[f].second_ball);
        const bool plain = (first < kMarkPins) & (second < kMarkPins) & (((g.foul >> (2 * f)) & 3u) == 0);
        if (plain) [[likely]] {
            const FrameMarks& m = marks[marks_index(static_cast<int>(first), static_cast<int>(second), g.split[f] != 0)];
            std::memcpy(p, m.text, sizeof m.text);  // the room has the bytes after the marks
            p += m.size;
            continue;
        }
        first_mark(p, g, f);
        second_mark(p, g, f);
    }
    return p;
}

// The running scores of frames 1..9, each after "|  ", at p; the end.
char* put_frame_scores(char* p, const GameRecord& g) {
    const ScoreCells& cells = score_cells();
    for (int f = 1; f <= 9; ++f) {
        const auto score = static_cast<unsigned>(g.score[f]);
        if (score < 1000) [[likely]] {
            std::memcpy(p, cells.text[score], 8);  // the room has the bytes after the cell
            p += 6;
            continue;
        }
        put(p, "|  ");
        put_number<3>(p, g.score[f]);
    }
    return p;
}

// value in four places ("%4d"): 0..9999 by digit pairs, any other as printf.
void put_four_places(char*& p, long value) {
    if (value < 0 || value > 9999) return put_number<4>(p, value);
    const auto v = static_cast<unsigned>(value);
    const unsigned high = v / 100, low = v % 100;
    char text[4] = {' ', ' ', ' ', ' '};
    if (high >= 10) std::memcpy(text, kDigitPairs + 2 * high, 2);
    else if (high > 0) text[1] = static_cast<char>('0' + high);
    if (high > 0 || low >= 10) std::memcpy(text + 2, kDigitPairs + 2 * low, 2);
    else text[3] = static_cast<char>('0' + low);
    std::memcpy(p, text, 4);
    p += 4;
}

// The ruler above game i and its two rows, at p; each line ends in CR LF
// when CrLf, else in LF.
template <bool CrLf>
char* put_game_rows(char* p, int i, const GameRecord& g) {
    if constexpr (CrLf) put(p, kRulerCrLf);
    else put(p, kRuler);
    *p++ = '|';
    put_four_places(p, i);
    *p++ = '|';
    put_four_places(p, g.date.year);
    p = put_frames(p, g);
    *p++ = '|';
    first_mark(p, g, 10);
    tenth_tail(p, g);
    if constexpr (CrLf) *p++ = '\r';
    put(p, "\n|    |");
    p = put_places<2>(p, g.date.month, true);
    p = put_places<2>(p, g.date.day, true);
    p = put_frame_scores(p, g);
    put(p, "|     ");
    put_number<3>(p, g.score[10]);
    if constexpr (CrLf) put(p, " |\r\n");
    else put(p, " |\n");
    return p;
}

// text, value ("%d"), then a line end.
void append_line(std::string& out, const char* text, long value) {
    out += text;
    append_decimal(out, value);
    out += '\n';
}

// The lines before the games: the player's name, the figures, the ruler
// and the heading.
void append_header(std::string& out, const PlayerGames& player) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Player : %s\n", player.name);
    out += buf;
    append_line(out, "Games  : ", player.games.count);
    append_line(out, "Average: ", every_game_average(player.stats));
    append_line(out, "High   : ", every_game_high(player.stats));
    out += kRuler;
    out += "|No. |DATE";
    for (int f = 1; f <= 10; ++f) {
        out += "|  ";
        append_padded(out, f, 2, false);
        out += ' ';
    }
    out += "    |\n";
}

// The sheet's bytes as the file holds them: each line ending in CR LF.
std::string score_sheet_file_text(const PlayerGames& player) {
    const GameList& games = player.games;
    std::string header;
    append_header(header, player);
    std::string out;
    out.reserve(header.size() + 16 + static_cast<std::size_t>(games.count) * 240 + sizeof kRulerCrLf);
    for (const char ch : header) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    char rows[kGameRowsRoom];
    for (int i = 0; i < games.count; ++i) out.append(rows, put_game_rows<true>(rows, i, *games.slot[i]));
    out += kRulerCrLf;
    return out;
}

}  // namespace

std::string format_score_sheet(const PlayerGames& player) {
    return whole_page([&player](const PagePieces& put) { format_score_sheet(player, put); },
                      512 + static_cast<std::size_t>(player.games.count) * 232);
}

void format_score_sheet(const PlayerGames& player, const PagePieces& put) {
    PieceBuffer piece(put, kGameRowsRoom);
    const GameList& games = player.games;
    append_header(piece.text(), player);
    piece.hand_on();  // the lines that hold the player's name, alone
    char rows[kGameRowsRoom];
    for (int i = 0; i < games.count; ++i) piece.append(rows, put_game_rows<false>(rows, i, *games.slot[i]));
    piece.text() += kRuler;
    piece.hand_on();
}

std::string score_sheet_path(const char* player) {
    char path[128];
    // "%s\%s.prn": the separator after the directory, which names the same
    // file whether the directory ends with one or not, and is shown once.
    const std::size_t n = std::strlen(settings.datadir);
    const char* separator = n > 0 && settings.datadir[n - 1] == '\\' ? "" : "\\";
    std::snprintf(path, sizeof path, "%s%s%s%s", settings.datadir, separator, player, kScoreSheetEnd);
    return path;
}

std::string format_score_sheet(const char* player) {
    set_player_name(current_games(), player);
    return format_score_sheet(current_games());
}

void format_score_sheet(const char* player, const PagePieces& put) {
    set_player_name(current_games(), player);
    format_score_sheet(current_games(), put);
}

FileOutcome write_score_sheet(const PlayerGames& player) {
    const std::string path = score_sheet_path(player.name);
    DosFile f = dos_open(path.c_str(), "w");
    if (!f) return file_failed(FileFault::CantOpen, path);
    dos_write_as_is(*f, score_sheet_file_text(player));
    if (!dos_close(std::move(f))) return file_failed(FileFault::CantWrite, path);
    return file_written(path);
}

