#include "files/game_file.h"

#include <cstdio>
#include <string>

#include "state/settings.h"
#include "files/game_line.h"
#include "files/roster_file.h"
#include "files/score_sheet.h"
#include "game/game_table.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "platform/dos/dos_files.h"
#include "tui/dialogs.h"
#include "tui/screen.h"

namespace {

constexpr int kLineBuffer = 512;  // 511 bytes of a line and the terminator

}  // namespace

char* game_file_path(char* destination, std::size_t size, const char* name) {
    if (size == 0) return destination;
    int n = std::snprintf(destination, size, "%s%s.kwz", settings.datadir, name);
    if (n < 0 || static_cast<std::size_t>(n) >= size) destination[0] = '\0';
    return destination;
}

GameFileRead read_game_file(const char* path) {
    games_free_all();
    DosFile f = dos_open(path, "r");
    if (!f) return GameFileRead::Missing;
    char line[kLineBuffer];
    GameFileRead result = GameFileRead::Loaded;
    while (dos_read_line(*f, line, sizeof line)) {
        int i = game_table.count;
        if (i == kMaxGames) {
            fatal_message("too many game : %d", kMaxGames);
            result = GameFileRead::Stopped;
            break;
        }
        game_table.slot[i] = game_alloc();
        if (!game_table.slot[i]) {
            result = GameFileRead::Stopped;
            break;
        }
        parse_game_line(i, line);
        game_table.count = static_cast<std::int16_t>(i + 1);
    }
    if (!dos_close(std::move(f)) && result == GameFileRead::Loaded) {
        // Part of the file could not be read: the games read so far stay,
        // and the user is told before anything is saved over it.
        fatal_message("can't read : %s", path);
        result = GameFileRead::Stopped;
    }
    return result;
}

void load_games() {
    show_message("Loading... %s", current_player);
    remove_save_leftovers(settings.datadir);
    remove_save_leftovers(current_game_path);  // beside the file its links lead to
    if (read_game_file(current_game_path) == GameFileRead::Missing) {
        show_message("Player %s is New", current_player);
        record_player(current_player, 0, 0, 0, 0, 0, 0);
    }
    compute_statistics();
    select_last_game();
    show_message("done");
}

bool save_games() {
    DosFile f = open_or_fatal(current_game_path, "w");
    if (!f) return false;
    std::string text;
    text.reserve(static_cast<std::size_t>(game_table.count) * 128);
    for (int i = 0; i < game_table.count; ++i) format_game_line(i, text);
    dos_write(*f, text.data(), text.size());
    if (!dos_close(std::move(f))) {
        fatal_message("can't write : %s", current_game_path);
        return false;
    }
    DateStamp last{};
    if (game_table.count > 0) game_date(game_table.count - 1, last);
    record_player(current_player, game_table.count, player_stats.average, player_stats.high, last.year, last.month,
                  last.day);
    write_score_sheet();
    return true;
}
