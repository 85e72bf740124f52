#include "files/game_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "state/settings.h"
#include "files/game_line.h"
#include "files/game_line_check.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/program_files.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "files/score_sheet.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "state/current_player.h"
#include "platform/dos/dos_files.h"

namespace {

constexpr int kLineBuffer = 512;  // 511 bytes of a line and the terminator

// Counts a damaged line.
void note_damage(GameFileDamage* damage, int line_number) {
    if (damage->lines++ == 0) damage->first_line = line_number;
}

// Whether the game at index, formatted as a save writes it, is the line
// as it was read (its line feed aside).
bool writes_back(const GameRecord& game, std::string as_read) {
    if (!as_read.empty() && as_read.back() == '\n') as_read.pop_back();
    std::string again;
    format_game_line(game, again);
    again.pop_back();
    return again == as_read;
}

}  // namespace

char* game_file_path(char* destination, std::size_t size, const char* name) {
    if (size == 0) return destination;
    int n = std::snprintf(destination, size, "%s%s%s", settings.datadir, name, kGameFileEnd);
    if (n < 0 || static_cast<std::size_t>(n) >= size) destination[0] = '\0';
    return destination;
}

namespace {

void note_stop(GameFileStop* stop, GameFileStop::Why why, const char* path, std::string reason = {}) {
    if (stop) *stop = GameFileStop{why, path, std::move(reason)};
}

}  // namespace

GameFileRead read_game_file(const char* path, PlayerGames& into, GameFileDamage* damage, DosFileStamp* stamp,
                            GameFileStop* stop) {
    free_player_games(into);
    GameList& games = into.games;
    DosFile f = dos_open(path, "r");
    if (!f) {
        const bool missing = dos_last_failure() == DosFailure::Missing;
        if (stamp) {
            *stamp = DosFileStamp{};
            stamp->state = missing ? DosFailure::Missing : DosFailure::Unreadable;
        }
        return missing ? GameFileRead::Missing : GameFileRead::Unreadable;
    }
    if (stamp) *stamp = dos_stream_stamp(*f);
    char line[kLineBuffer];
    GameFileRead result = GameFileRead::Loaded;
    int line_number = 0;    // of the line being read, from 1
    bool continued = false;  // this read goes on with a line longer than one read
    for (;;) {
        // A line whole in the stream's read-ahead is read where it lies;
        // any other (a part of a line longer than a read, the file's last
        // line without a line feed ...) is copied out as it comes.
        const char* whole = nullptr;
        std::size_t whole_bytes = 0;
        const bool in_place = !continued && dos_take_whole_line(*f, sizeof line, whole, whole_bytes);
        const std::size_t bytes = in_place ? whole_bytes + 1 : dos_read_line_bytes(*f, line, sizeof line);
        if (bytes == 0) break;
        if (!continued) ++line_number;
        // A read that filled the buffer without a line feed: the line goes on
        // in the next read. (A line holding a NUL byte is taken as the text
        // before it, and that is never a full read.)
        const bool cut =
            !in_place && bytes == kLineBuffer - 1 && line[bytes - 1] != '\n' && !std::memchr(line, '\0', bytes);
        const bool continued_before = continued;
        continued = cut;
        const int i = games.count;
        if (i == kMaxGames) {
            note_stop(stop, GameFileStop::Why::TooManyGames, path);
            result = GameFileRead::Stopped;
            break;
        }
        games.slot[i] = game_alloc();
        if (!games.slot[i]) {
            note_stop(stop, GameFileStop::Why::NoMemory, path);
            result = GameFileRead::Stopped;
            break;
        }
        // A sound line is read once, its numbers taken as it is judged; lines
        // are judged damaged only for a caller that counts damage.
        GameRecord& game = *games.slot[i];
        bool sound;
        if (in_place) {
            sound = store_sound_game_bytes(game, whole, whole_bytes);
            if (!sound) {  // read the general way, from a copy as a read makes it
                std::memcpy(line, whole, whole_bytes);
                line[whole_bytes] = '\n';
                line[whole_bytes + 1] = '\0';
            }
        } else {
            sound = !continued_before && !cut && store_sound_game_line(game, line);
        }
        const bool damaged = damage && !sound;
        if (damaged) note_damage(damage, line_number);
        // The line as it came, to tell whether a save would write it back the same.
        std::string as_read;
        if (damaged) as_read = line;
        if (!sound) parse_game_line(game, line);
        if (damaged && (cut || continued_before || !writes_back(game, as_read))) ++damage->rewritten;
        games.count = static_cast<std::int16_t>(i + 1);
    }
    if (damage && result == GameFileRead::Loaded) {
        damage->after_ctrl_z = dos_lines_after_end_of_text(*f);
        if (damage->after_ctrl_z > 0) ++damage->rewritten;
    }
    if (!dos_close(std::move(f)) && result == GameFileRead::Loaded) {
        // Part of the file could not be read: the games read so far stay,
        // and the user is told before anything is saved over it.
        note_stop(stop, GameFileStop::Why::CutShort, path, dos_last_failure_reason());
        result = GameFileRead::Stopped;
    }
    return result;
}

GameFileRead read_game_file(const char* path, GameFileDamage* damage, DosFileStamp* stamp, GameFileStop* stop) {
    return read_game_file(path, current_games(), damage, stamp, stop);
}

namespace {

// The roster entry and the score sheet brought up to date with the games
// just read, where a save that failed half-way left them behind.
void mend_roster_and_sheet(GameFileLoad& load) {
    const PlayerGames& games = current_games();
    const DateStamp last = last_game_date(games.games);
    const bool entry_stale = !roster_entry_matches(current_player, games.games.count, games.stats.average,
                                                   games.stats.high, last.year, last.month, last.day);
    const DosFileStamp file = dos_file_stamp(current_game_path);
    const DosFileStamp sheet = dos_file_stamp(score_sheet_path(current_player).c_str());
    const bool sheet_stale = sheet.state == DosFailure::None ? sheet.modified_ns < file.modified_ns
                                                             : entry_stale && sheet.state == DosFailure::Missing;
    if (entry_stale)
        load.roster = record_player(current_player, games.games.count, games.stats.average, games.stats.high,
                                    last.year, last.month, last.day);
    if (sheet_stale) load.sheet = write_score_sheet(games);
}

}  // namespace

GameFileLoad read_player_games_file(bool register_new) {
    GameFileLoad load;
    const DosLock reading = take_read_lock();
    load.read = read_current_games(&load.damage, &load.stop);
    if (load.read == GameFileRead::Missing && register_new) load.roster = record_player(current_player, 0, 0, 0, 0, 0, 0);
    keep_before_next_save(load.read, load.damage);
    load.leaves = attach_leaves(current_game_path);
    attach_marks(current_game_path, current_game_list());
    compute_statistics();
    if (load.read == GameFileRead::Loaded) mend_roster_and_sheet(load);
    return load;
}
