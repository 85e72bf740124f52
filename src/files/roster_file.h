#pragma once
// The roster: one summary line per player in "player.dat" of the data
// directory. Held in memory only while an operation needs it.
#include <cstdint>
#include <memory>

#include "files/game_file.h"
#include "files/roster_report.h"
#include "game/date_stamp.h"

struct PlayerEntry {
    char name[15];                   // 1..8 bytes under the name rules, terminated
    char game_path[kGamePathBytes];  // "%s%s.kwz"; never stored in the file
    std::int16_t games;
    std::int16_t average;
    std::int16_t high;
    DateStamp last_date;             // year, month, day only
};

struct PlayerRoster {
    std::unique_ptr<PlayerEntry> entries[kMaxPlayers];  // slots 0..count-1 in roster order
    std::int16_t count = 0;
    std::int16_t selected = 0;
    std::int16_t top = 0;
    std::int16_t page_size = 21;
};

extern PlayerRoster player_roster;
// "%splayer.dat" of the data directory, formed once at start-up.
extern char roster_path[96];
void form_roster_path();

// From the roster file, or rebuilt from the game files when it is missing;
// the selection placed on the current player. At most 100 entries are read;
// lines whose name the name rules refuse are skipped.
RosterReport load_roster();
// Writes every entry, replacing the file (first keeping the file as it was
// when entries past the limit were left out of its read); what happened is
// noted in report (see note_outcome).
void save_roster_into(RosterReport& report);
// save_roster_into, true when the file was written.
bool save_roster();
void free_roster();
// Anew from the game files of the data directory (subdirectories skipped,
// at most 100), written; the current player and its games untouched. Each
// game file read is told to the rebuild progress first (see
// set_rebuild_progress).
RosterReport rebuild_roster();
// Told of each game file a rebuild reads (see RebuildProgress).
// Null: nothing is told (the default).
void set_rebuild_progress(RebuildProgress progress);
// Records one player's summary in the roster file: the entry of that name
// changed, or appended when there is none. A full roster (100 entries) takes
// no new player: the file stays as it was and `not_listed` names the player.
RosterReport record_player(const char* name, std::int16_t games, std::int16_t average, std::int16_t high,
                           std::int16_t year, std::int16_t month, std::int16_t day);
// Whether the roster lists the player with exactly this summary (true when
// there is no roster file: it is rebuilt from the game files when needed).
bool roster_entry_matches(const char* name, std::int16_t games, std::int16_t average, std::int16_t high,
                          std::int16_t year, std::int16_t month, std::int16_t day);
// Whether record_player would list the player: an entry of that name, or
// room for one more.
bool roster_has_room_for(const char* name);
int locate_current_player();

// Whether the roster file is no longer what the last load_roster read or
// save_roster wrote (another program saved it): a cheap look at the file.
bool roster_changed_on_disk();
// The roster held read again from the file, the cursor on the entry it was on.
RosterReport reload_roster();

// One change the player screen made to the roster it holds.
enum class RosterChange {
    Add,     // the entry named `name` (in the roster held) was registered
    Remove,  // the entry named `name` was deleted
    Sort,    // the entries were sorted by average
};
// Writes one change of the player screen under the save lock, applied to
// the roster on disk now (other processes' entries as they are there):
// the entry added when the file has none of that name, removed, or the
// entries on disk sorted. The roster held becomes the result, the cursor on
// the entry it was on.
RosterReport save_roster_change(RosterChange change, const char* name);

std::unique_ptr<PlayerEntry> entry_alloc();
void entry_clear(int index);
void entry_copy(PlayerEntry& destination, const PlayerEntry& source);
int compare_by_average(int i, int j);
void move_entry(int i, int j);
