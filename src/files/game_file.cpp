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

void note_stop(GameFileStop* stop, GameFileStop::Why why, const char* path, std::string reason) {
    if (stop) *stop = GameFileStop{why, path, std::move(reason)};
}

GameLineReader::GameLineReader(DosStream& file) : file_(file) {}

[[gnu::always_inline]] inline bool GameLineReader::take_here() {
    // A line whole in the stream's read-ahead is read where it lies;
    // any other (a part of a line longer than a read, the file's last
    // line without a line feed ...) is copied out as it comes.
    in_place_ = !continued_ && dos_take_whole_line(file_, sizeof line_, whole_, whole_bytes_);
    const std::size_t bytes = in_place_ ? whole_bytes_ + 1 : dos_read_line_bytes(file_, line_, sizeof line_);
    if (bytes == 0) return false;
    if (!continued_) ++line_number_;
    // A read that filled the buffer without a line feed: the line goes on
    // in the next read. (A line holding a NUL byte is taken as the text
    // before it, and that is never a full read.)
    cut_ = !in_place_ && bytes == kLineBuffer - 1 && line_[bytes - 1] != '\n' && !std::memchr(line_, '\0', bytes);
    continued_before_ = continued_;
    continued_ = cut_;
    return true;
}

[[gnu::always_inline]] inline void GameLineReader::read_into_here(GameRecord& game, GameFileDamage* damage) {
    // A sound line is read once, its numbers taken as it is judged; lines
    // are judged damaged only for a caller that counts damage.
    bool sound;
    if (in_place_) {
        sound = store_sound_game_bytes(game, whole_, whole_bytes_);
        if (!sound) {  // read the general way, from a copy as a read makes it
            std::memcpy(line_, whole_, whole_bytes_);
            line_[whole_bytes_] = '\n';
            line_[whole_bytes_ + 1] = '\0';
        }
    } else {
        sound = !continued_before_ && !cut_ && store_sound_game_line(game, line_);
    }
    const bool damaged = damage && !sound;
    if (damaged) note_damage(damage, line_number_);
    // The line as it came, to tell whether a save would write it back the same.
    std::string as_read;
    if (damaged) as_read = line_;
    if (!sound) parse_game_line(game, line_);
    if (damaged && (cut_ || continued_before_ || !writes_back(game, as_read))) ++damage->rewritten;
}

bool GameLineReader::take() { return take_here(); }
void GameLineReader::read_into(GameRecord& game, GameFileDamage* damage) { read_into_here(game, damage); }

void GameLineReader::finish(GameFileRead& result, GameFileDamage* damage, GameFileStop* stop, const char* path,
                            DosFile file) {
    if (damage && result == GameFileRead::Loaded) {
        damage->after_ctrl_z = dos_lines_after_end_of_text(*file);
        if (damage->after_ctrl_z > 0) ++damage->rewritten;
    }
    if (!dos_close(std::move(file)) && result == GameFileRead::Loaded) {
        // Part of the file could not be read: the games read so far stay,
        // and the user is told before anything is saved over it.
        note_stop(stop, GameFileStop::Why::CutShort, path, dos_last_failure_reason());
        result = GameFileRead::Stopped;
    }
}

GameFileRead open_game_file(const char* path, DosFile& file, DosFileStamp* stamp) {
    file = dos_open(path, "r");
    if (!file) {
        const bool missing = dos_last_failure() == DosFailure::Missing;
        if (stamp) {
            *stamp = DosFileStamp{};
            stamp->state = missing ? DosFailure::Missing : DosFailure::Unreadable;
        }
        return missing ? GameFileRead::Missing : GameFileRead::Unreadable;
    }
    if (stamp) *stamp = dos_stream_stamp(*file);
    return GameFileRead::Loaded;
}

GameFileRead read_game_file(const char* path, PlayerGames& into, GameFileDamage* damage, DosFileStamp* stamp,
                            GameFileStop* stop) {
    free_player_games(into);
    GameList& games = into.games;
    DosFile f;
    GameFileRead result = open_game_file(path, f, stamp);
    if (result != GameFileRead::Loaded) return result;
    GameLineReader reader(*f);
    while (reader.take_here()) {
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
        reader.read_into_here(*games.slot[i], damage);
        games.count = static_cast<std::int16_t>(i + 1);
    }
    GameLineReader::finish(result, damage, stop, path, std::move(f));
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
