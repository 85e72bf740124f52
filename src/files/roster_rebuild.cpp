// The roster made anew from the game files of the data directory.
#include <cstring>
#include <new>

#include "files/game_file.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "game/statistics.h"
#include "platform/dos/dos_files.h"

namespace {

RebuildProgress progress = nullptr;

void tell(RebuildStep step, const char* name) {
    if (progress) progress(step, name);
}

// The summary of one game file, read into `games` (a value of the
// rebuild's own: the current player's games are not touched).
void summarise(PlayerEntry& e, PlayerGames& games, RosterReport& report) {
    tell(RebuildStep::Reading, e.name);
    GameFileStop stop;
    if (read_game_file(e.game_path, games, nullptr, nullptr, &stop) == GameFileRead::Stopped)
        report.unread.push_back(stop);
    compute_statistics(games);
    e.games = games.games.count;
    e.average = every_game_average(games.stats);
    e.high = every_game_high(games.stats);
    const DateStamp last = last_game_date(games.games);
    e.last_date.year = last.year;
    e.last_date.month = last.month;
    e.last_date.day = last.day;
    tell(RebuildStep::Read, e.name);
}

// The entry of one match of the search, or null when it names no player.
std::unique_ptr<PlayerEntry> entry_of(const DosFindData& found) {
    const std::string name = player_of_found_file(found);
    if (name.empty()) return nullptr;
    std::unique_ptr<PlayerEntry> e = entry_alloc();
    if (!e) return nullptr;
    std::memcpy(e->name, name.c_str(), name.size() + 1);
    game_file_path(e->game_path, sizeof e->game_path, e->name);
    if (!e->game_path[0]) return nullptr;
    return e;
}

}  // namespace

void set_rebuild_progress(RebuildProgress told) { progress = told; }

RosterReport rebuild_roster() {
    RosterReport report;
    report.rebuilt = true;
    SaveLock lock = take_rebuild_lock();
    report.lock = lock.state;
    free_roster();
    char pattern[kGamePathBytes];
    game_file_path(pattern, sizeof pattern, "*");
    std::unique_ptr<PlayerGames> games(new (std::nothrow) PlayerGames{});
    if (!games) return report;
    DosFindData dta;
    for (int rc = dos_find_first(pattern, kDosHidden | kDosSystem | kDosDirectory, dta);
         rc == 0 && player_roster.count < kMaxPlayers; rc = dos_find_next(dta)) {
        std::unique_ptr<PlayerEntry> e = entry_of(dta);
        if (!e) continue;
        summarise(*e, *games, report);
        player_roster.entries[player_roster.count++] = std::move(e);
    }
    tell(RebuildStep::Finished, "");
    if (lock.ok) save_roster_into(report);  // another process busy saving: its roster stands
    locate_current_player();
    return report;
}
