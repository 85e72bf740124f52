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

// The ruler above game i and its two rows, at p.
char* put_game_rows(char* p, int i, const GameRecord& g) {
    put(p, kRuler);
    *p++ = '|';
    put_number<4>(p, i);
    *p++ = '|';
    put_number<4>(p, g.date.year);
    for (int f = 1; f <= 9; ++f) {
        *p++ = '|';
        first_mark(p, g, f);
        second_mark(p, g, f);
    }
    *p++ = '|';
    first_mark(p, g, 10);
    tenth_tail(p, g);
    put(p, "\n|    |");
    p = put_places<2>(p, g.date.month, true);
    p = put_places<2>(p, g.date.day, true);
    for (int f = 1; f <= 9; ++f) {
        put(p, "|  ");
        put_number<3>(p, g.score[f]);
    }
    put(p, "|     ");
    put_number<3>(p, g.score[10]);
    put(p, " |\n");
    return p;
}

// text, value ("%d"), then a line end.
void append_line(std::string& out, const char* text, long value) {
    out += text;
    append_decimal(out, value);
    out += '\n';
}

}  // namespace

std::string format_score_sheet(const PlayerGames& player) {
    return whole_page([&player](const PagePieces& put) { format_score_sheet(player, put); },
                      512 + static_cast<std::size_t>(player.games.count) * 232);
}

void format_score_sheet(const PlayerGames& player, const PagePieces& put) {
    PieceBuffer piece(put, kGameRowsRoom);
    std::string& out = piece.text();
    const GameList& games = player.games;
    char buf[64];
    std::snprintf(buf, sizeof buf, "Player : %s\n", player.name);
    out += buf;
    append_line(out, "Games  : ", games.count);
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
    piece.hand_on();  // the lines that hold the player's name, alone
    char rows[kGameRowsRoom];
    for (int i = 0; i < games.count; ++i) piece.append(rows, put_game_rows(rows, i, *games.slot[i]));
    out += kRuler;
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
    dos_write(*f, format_score_sheet(player));
    if (!dos_close(std::move(f))) return file_failed(FileFault::CantWrite, path);
    return file_written(path);
}

