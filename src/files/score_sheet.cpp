#include "files/score_sheet.h"

#include <cstdio>

#include "state/settings.h"
#include "files/decimal.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "platform/dos/dos_files.h"
#include "tui/dialogs.h"

namespace {

constexpr const char* kRuler = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\n";

// text, value in width places ("%<width>d"), then tail.
void append(std::string& out, const char* text, int value, int width, const char* tail) {
    out += text;
    append_padded(out, value, width, false);
    out += tail;
}

void first_mark(std::string& out, int i, int f) {
    if (is_strike(i, f)) out += " * ";
    else if (split_flag(i, f)) append(out, "(", first_ball(i, f), 0, ")");
    else append(out, " ", first_ball(i, f), 0, " ");
}

void second_mark(std::string& out, int i, int f) {
    if (is_strike(i, f)) out += "  ";
    else if (is_spare(i, f)) out += " /";
    else append(out, " ", second_ball(i, f), 0, "");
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
    append(out, "|", i, 4, "|");
    append_padded(out, d.year, 4, false);
    for (int f = 1; f <= 9; ++f) {
        out += "|";
        first_mark(out, i, f);
        second_mark(out, i, f);
    }
    out += "|";
    first_mark(out, i, 10);
    tenth_tail(out, i);
    out += "\n";
    out += "|    |";
    append_padded(out, d.month, 2, true);
    append_padded(out, d.day, 2, true);
    for (int f = 1; f <= 9; ++f) append(out, "|  ", frame_score(i, f), 3, "");
    append(out, "|     ", frame_score(i, 10), 3, " |");
    out += "\n";
}

}  // namespace

std::string format_score_sheet(const char* player) {
    std::string out;
    out.reserve(256 + static_cast<std::size_t>(game_table.count) * 240);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Player : %s\n", player);
    out += buf;
    append(out, "Games  : ", game_table.count, 0, "\n");
    append(out, "Average: ", player_stats.average, 0, "\n");
    append(out, "High   : ", player_stats.high, 0, "\n");
    out += kRuler;
    out += "|No. |DATE";
    for (int f = 1; f <= 10; ++f) append(out, "|  ", f, 2, " ");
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
        file_fatal("can't write", path);
        return false;
    }
    return true;
}
