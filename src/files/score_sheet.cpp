#include "files/score_sheet.h"

#include <cstdio>

#include "config/settings.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "players/current_player.h"
#include "platform/dos_files.h"
#include "tui/dialogs.h"

namespace {

constexpr const char* kRuler = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\n";

void append(std::string& out, const char* fmt, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, value);
    out += buf;
}

void first_mark(std::string& out, int i, int f) {
    if (is_strike(i, f)) out += " * ";
    else if (split_flag(i, f)) append(out, "(%d)", first_ball(i, f));
    else append(out, " %d ", first_ball(i, f));
}

void second_mark(std::string& out, int i, int f) {
    if (is_strike(i, f)) out += "  ";
    else if (is_spare(i, f)) out += " /";
    else append(out, " %d", second_ball(i, f));
}

void tenth_tail(std::string& out, int i) {
    if (is_spare(i, 10)) {
        second_mark(out, i, 10);
        out += " ";
        first_mark(out, i, 11);
        out += "|";
    } else if (is_strike(i, 10) && is_strike(i, 11)) {
        first_mark(out, i, 11);
        first_mark(out, i, 12);
        out += "|";
    } else if (is_strike(i, 10)) {
        first_mark(out, i, 11);
        second_mark(out, i, 11);
        out += " |";
    } else {
        second_mark(out, i, 10);
        out += "    |";
    }
}

void game_rows(std::string& out, int i) {
    DateStamp d{};
    game_date(i, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%4d|%4d", i, d.year);
    out += buf;
    for (int f = 1; f <= 9; ++f) {
        out += "|";
        first_mark(out, i, f);
        second_mark(out, i, f);
    }
    out += "|";
    first_mark(out, i, 10);
    tenth_tail(out, i);
    out += "\n";
    std::snprintf(buf, sizeof buf, "|    |%02d%02d", d.month, d.day);
    out += buf;
    for (int f = 1; f <= 9; ++f) append(out, "|  %3d", frame_score(i, f));
    append(out, "|     %3d |", frame_score(i, 10));
    out += "\n";
}

}  // namespace

std::string format_score_sheet(const char* player) {
    std::string out;
    out.reserve(256 + static_cast<std::size_t>(game_table.count) * 240);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Player : %s\n", player);
    out += buf;
    append(out, "Games  : %d\n", game_table.count);
    append(out, "Average: %d\n", player_stats.average);
    append(out, "High   : %d\n", player_stats.high);
    out += kRuler;
    out += "|No. |DATE";
    for (int f = 1; f <= 10; ++f) append(out, "|  %2d ", f);
    out += "    |\n";
    for (int i = 0; i < game_table.count; ++i) {
        out += kRuler;
        game_rows(out, i);
    }
    out += kRuler;
    return out;
}

bool write_score_sheet() {
    char path[128];
    std::snprintf(path, sizeof path, "%s\\%s.prn", settings.datadir, current_player);
    DosFile f = open_or_fatal(path, "w");
    if (!f) return false;
    std::string text = format_score_sheet(current_player);
    dos_write(*f, text.data(), text.size());
    if (!dos_close(std::move(f))) {
        fatal_message("can't write : %s", path);
        return false;
    }
    return true;
}
