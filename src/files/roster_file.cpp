/*
 * Keeps the roster file and its copy in memory, player_roster, in step. A load replaces whatever
 * the memory held, and a save writes all of it back. The operations that change one player or
 * apply one screen change take the save lock first, read the file again, make the change on what
 * they found and write it before the lock goes. left_out and roster_stamp carry what the last read
 * learned about the file to the next save and to the check for outside changes.
 */
#include "files/roster_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "state/settings.h"
#include "text/decimal.h"
#include "files/kept_copy.h"
#include "files/player_name.h"
#include "files/program_files.h"
#include "platform/dos/environment.h"
#include "files/save_lock.h"
#include "game/ordering.h"
#include "state/current_player.h"
#include "files/leftovers.h"
#include "platform/dos/dos_files.h"
#include "tui/dialogs.h"

// Slots below count hold an entry; the code here follows those pointers without a check.
PlayerRoster player_roster;
char roster_path[96] = {};

namespace {

constexpr int kLineBuffer = 512;

// Entries of the roster file past the roster's limit at the last read: the
// file is kept as it was (player.dat.orig1 ...) before a save drops them.
int left_out = 0;
// The roster file as the last read or write left it.
DosFileStamp roster_stamp;

// The cursor on entry `selected`, the list from `top` as before unless the
// entry would not show.
void place_cursor(int selected, std::int16_t top) {
    // With 21 rows and top 5, entry 30 lies below the last row shown, 25, so top becomes 10 and
    // the entry takes the bottom row. Entry 3 would pull top up to 3.
    PlayerRoster& r = player_roster;
    r.selected = static_cast<std::int16_t>(selected);
    r.top = std::min<std::int16_t>(top, r.selected);
    if (r.selected >= r.top + r.page_size) r.top = static_cast<std::int16_t>(r.selected - r.page_size + 1);
}

// Takes a line apart into a new entry; false when its name is refused.
bool parse_roster_line(char* line, PlayerEntry& e) {
    // A line without commas is a name alone, not a name with its line feed.
    if (std::size_t n = std::strlen(line); n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
    char* rest = nullptr;
    const char* name = strtok_r(line, ",", &rest);
    // A name that fits with its terminator also fits upper, so the copy below cuts nothing off.
    if (!name || std::strlen(name) >= sizeof e.name) return false;
    char upper[sizeof e.name];
    std::snprintf(upper, sizeof upper, "%s", name);
    // Put in upper case before the check, as find_entry compares names byte for byte.
    upcase_name(upper);
    if (!is_acceptable_name(upper)) return false;
    std::memcpy(e.name, upper, sizeof upper);
    game_file_path(e.game_path, sizeof e.game_path, e.name);
    // The fields come in the order save_roster_into prints them; a change to one needs the same
    // change to the other.
    e.games = decimal_low16(strtok_r(nullptr, ",", &rest));
    e.average = decimal_low16(strtok_r(nullptr, ",", &rest));
    e.high = decimal_low16(strtok_r(nullptr, ",", &rest));
    e.last_date.year = decimal_low16(strtok_r(nullptr, ",", &rest));
    e.last_date.month = decimal_low16(strtok_r(nullptr, ",", &rest));
    e.last_date.day = decimal_low16(strtok_r(nullptr, "", &rest));
    return true;
}

int find_entry(const char* name) {
    for (int i = 0; i < player_roster.count; ++i)
        if (std::strcmp(player_roster.entries[i]->name, name) == 0) return i;
    return -1;
}

}  // namespace

// Has to run before the first load or save, as roster_path is empty until then. No separator is
// put between the directory and the name.
void form_roster_path() { std::snprintf(roster_path, sizeof roster_path, "%s%s", settings.datadir, kRosterName); }

// left_out and roster_stamp stay as they are: they describe the file, not the entries in memory.
void free_roster() {
    for (auto& e : player_roster.entries) e.reset();
    player_roster.count = 0;
    player_roster.selected = 0;
    player_roster.top = 0;
}

RosterReport load_roster() {
    free_roster();
    const std::string stuck = remove_save_leftovers(roster_path);
    DosFile f = dos_open(roster_path, "r");
    // When the open fails, the rebuild fills player_roster, places the cursor and, if it gets the
    // lock, writes the file. Nothing is left to read then, hence the early return.
    RosterReport report = f ? RosterReport{} : rebuild_roster();
    report.stuck_leftover = stuck;
    if (!f) return report;
    // Taken from the open stream, so it belongs to the very file being read; a file put in its
    // place meanwhile will show as changed.
    roster_stamp = dos_stream_stamp(*f);
    char line[kLineBuffer];
    left_out = 0;
    while (dos_read_line(*f, line, sizeof line)) {
        std::unique_ptr<PlayerEntry> e = entry_alloc();
        if (!e) break;
        if (!parse_roster_line(line, *e)) continue;
        // Reading goes on past the limit just to count: 103 acceptable lines give 100 entries and
        // left_out 3. Refused lines are not counted.
        if (player_roster.count < kMaxPlayers) player_roster.entries[player_roster.count++] = std::move(e);
        else ++left_out;
    }
    dos_close(std::move(f));
    report.left_out = left_out;
    locate_current_player();
    return report;
}

// Takes no lock itself: a caller that must not lose another process's entries holds it from the
// read to this write.
void save_roster_into(RosterReport& report) {
    if (left_out > 0) {
        note_outcome(report.kept, keep_game_file(roster_path));
        if (not_written(report.kept)) return;  // the entries past the limit stay there
        // The copy now has the dropped entries, so a later save need not keep another.
        left_out = 0;
    }
    DosFile f = dos_open(roster_path, "w");
    if (!f) return note_outcome(report.file, file_failed(FileFault::CantOpen, roster_path));
    for (int i = 0; i < player_roster.count; ++i) {
        const PlayerEntry& e = *player_roster.entries[i];
        dos_printf(*f, "%s,%d,%d,%d,%d,%d,%d\n", e.name, e.games, e.average, e.high, e.last_date.year,
                   e.last_date.month, e.last_date.day);
    }
    if (!dos_close(std::move(f))) return note_outcome(report.file, file_failed(FileFault::CantWrite, roster_path));
    // Read by name after the close has put the new file in place, so that our own save does not
    // pass for another program's.
    roster_stamp = dos_file_stamp(roster_path);
    note_outcome(report.file, file_written(roster_path));
}

bool save_roster() {
    RosterReport report;
    save_roster_into(report);
    return report.file.fate == FileFate::Written;
}

bool roster_changed_on_disk() {
    const DosFileStamp now = dos_file_stamp(roster_path);
    // A file that is missing or can't be looked at does not count as changed.
    return now.state == DosFailure::None && now != roster_stamp;
}

RosterReport reload_roster() {
    PlayerRoster& r = player_roster;
    // Copied, as load_roster frees the entry the name is in.
    const std::string on_cursor = r.selected < r.count ? r.entries[r.selected]->name : "";
    const std::int16_t top = r.top;
    RosterReport report = load_roster();
    const int cursor = on_cursor.empty() ? -1 : find_entry(on_cursor.c_str());
    if (cursor >= 0) place_cursor(cursor, top);  // gone: the cursor as load_roster placed it
    return report;
}

// Leaves player_roster empty, so a caller must not count on entries it held before. In a full
// roster a listed name still gets true and a new one false.
bool roster_has_room_for(const char* name) {
    load_roster();
    const bool room = find_entry(name) >= 0 || player_roster.count < kMaxPlayers;
    free_roster();
    return room;
}

bool roster_entry_matches(const char* name, std::int16_t games, std::int16_t average, std::int16_t high,
                          std::int16_t year, std::int16_t month, std::int16_t day) {
    // A missing roster is made anew from the game files when it is next
    // needed: nothing of it is behind them.
    if (dos_file_stamp(roster_path).state == DosFailure::Missing) return true;
    load_roster();
    const int i = find_entry(name);
    bool same = false;
    if (i >= 0) {
        const PlayerEntry& e = *player_roster.entries[i];
        same = e.games == games && e.average == average && e.high == high && e.last_date.year == year &&
               e.last_date.month == month && e.last_date.day == day;
    }
    // The roster in memory was needed for the comparison only; whatever the caller held there is
    // gone.
    free_roster();
    return same;
}

RosterReport record_player(const char* name, std::int16_t games, std::int16_t average, std::int16_t high,
                           std::int16_t year, std::int16_t month, std::int16_t day) {
    if (!is_acceptable_name(name)) return {};
    // Taken before the read and held to the return, so that no other process's save falls between
    // the read and the write.
    SaveLock lock = take_save_lock();
    if (!lock.ok) {
        RosterReport busy;
        busy.lock = lock.state;
        return busy;
    }
    RosterReport report = load_roster();
    // A refusal met by a rebuild inside load_roster stays in the report; otherwise it tells how
    // this lock was had.
    if (report.lock == DosLockState::Held) report.lock = lock.state;
    int i = find_entry(name);
    if (i < 0) {
        if (player_roster.count >= kMaxPlayers) {
            report.not_listed = name;
            free_roster();
            return report;
        }
        std::unique_ptr<PlayerEntry> e = entry_alloc();
        if (!e) {
            free_roster();
            return report;
        }
        // A new player goes to the end; the order of the others stays.
        i = player_roster.count++;
        player_roster.entries[i] = std::move(e);
    }
    PlayerEntry& e = *player_roster.entries[i];
    std::snprintf(e.name, sizeof e.name, "%s", name);
    game_file_path(e.game_path, sizeof e.game_path, e.name);
    e.games = games;
    e.average = average;
    e.high = high;
    e.last_date.year = year;
    e.last_date.month = month;
    e.last_date.day = day;
    save_roster_into(report);
    free_roster();
    return report;
}

RosterReport save_roster_change(RosterChange change, const char* name) {
    SaveLock lock = take_save_lock();
    if (!lock.ok) {
        RosterReport busy;
        busy.lock = lock.state;
        return busy;
    }
    PlayerRoster& r = player_roster;
    // The roster held, put aside while the file is read.
    std::unique_ptr<PlayerEntry> held[kMaxPlayers];
    const int held_count = r.count;
    // load_roster frees what player_roster holds, and Add still needs the new entry from there.
    for (int i = 0; i < held_count; ++i) held[i] = std::move(r.entries[i]);
    std::string on_cursor = r.selected < held_count && held[r.selected] ? held[r.selected]->name : "";
    const std::int16_t top = r.top;
    RosterReport report = load_roster();
    if (report.lock == DosLockState::Held) report.lock = lock.state;
    const int at = find_entry(name);
    switch (change) {
    case RosterChange::Add:
        // If another process has listed the name already, the entry on disk stands.
        if (at < 0 && r.count < kMaxPlayers) {
            for (int i = 0; i < held_count; ++i)
                if (std::strcmp(held[i]->name, name) == 0) r.entries[r.count++] = std::move(held[i]);
        }
        break;
    case RosterChange::Remove:
        if (at >= 0) {
            // Swapping carries the entry to the last slot: removing B from A B C D gives A C B D,
            // then A C D B, and the last slot is freed.
            for (int i = at; i + 1 < r.count; ++i) r.entries[i].swap(r.entries[i + 1]);
            r.entries[--r.count].reset();
        }
        break;
    case RosterChange::Sort:
        set_sort_callbacks(compare_by_average, move_entry);
        sort_records(r.count);
        break;
    }
    save_roster_into(report);
    const int cursor = on_cursor.empty() ? -1 : find_entry(on_cursor.c_str());
    // When the entry is gone, the cursor stays where load_roster put it, pulled back to the last
    // entry: 9 becomes 8 once ten entries are nine. An empty roster gives 0.
    place_cursor(cursor >= 0 ? cursor : std::min<int>(r.selected, std::max(0, r.count - 1)), top);
    return report;
}

// A player who is not listed gets the last entry, or 0 in an empty roster. top goes up at most
// page_size - 1 rows: with 21 rows, index 30 gives top 10 and index 5 gives top 0.
int locate_current_player() {
    PlayerRoster& r = player_roster;
    int index = find_entry(current_player);
    if (index < 0) index = r.count > 0 ? r.count - 1 : 0;
    r.selected = static_cast<std::int16_t>(index);
    r.top = static_cast<std::int16_t>(index);
    for (int k = 0; k < r.page_size - 1 && r.top > 0; ++k) --r.top;
    return index;
}

std::unique_ptr<PlayerEntry> entry_alloc() { return alloc_or_fatal<PlayerEntry>(); }

void entry_clear(int index) {
    PlayerEntry& e = *player_roster.entries[index];
    e.name[0] = '\0';
    e.game_path[0] = '\0';
    e.games = e.average = e.high = 0;
    e.last_date.year = e.last_date.month = e.last_date.day = 0;
}

// The roster keeps dates without a time, so the time of the copy is set to zero.
void entry_copy(PlayerEntry& destination, const PlayerEntry& source) {
    std::memcpy(destination.name, source.name, sizeof destination.name);
    std::memcpy(destination.game_path, source.game_path, sizeof destination.game_path);
    destination.games = source.games;
    destination.average = source.average;
    destination.high = source.high;
    destination.last_date.year = source.last_date.year;
    destination.last_date.month = source.last_date.month;
    destination.last_date.day = source.last_date.day;
    destination.last_date.hour = destination.last_date.minute = destination.last_date.second = 0;
}

// Nonzero only when entry i has the strictly higher average; equal averages give 0 either way
// round.
int compare_by_average(int i, int j) {
    return player_roster.entries[i]->average > player_roster.entries[j]->average;
}

// Takes entry i out and puts it in at j, moving those between down by one: with i 3 and j 1, A B C
// D becomes A D B C. i must not be less than j, or the loop does nothing and entry j is
// overwritten. Contents are copied; the slots keep their pointers.
void move_entry(int i, int j) {
    PlayerEntry saved{};
    entry_copy(saved, *player_roster.entries[i]);
    for (int k = i; k > j; --k) entry_copy(*player_roster.entries[k], *player_roster.entries[k - 1]);
    entry_copy(*player_roster.entries[j], saved);
}
