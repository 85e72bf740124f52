// Saving a player's games under the save lock: what is on disk now is read,
// checked and the one change applied to it, so that a second Kegwise on the
// same data directory never loses a game.
//
// What holds between saves, for each open game file (GameFileState):
//  1. state.valid: state.stamp is the file as this session last read or
//     wrote it, and state.games the key of each of its games then.
//  2. state.matches_games: game i of the value is the game of games[i], or a
//     change made to it since; a change can then be placed by its index.
//  3. A save whose file still has state.stamp writes the value as it is; any
//     other reads the file into a value of its own and applies the one
//     change there, the value taking the result.
//  4. Every write of the game file is followed by the notes of 1 and 2.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "files/game_file.h"
#include "files/game_line.h"
#include "files/kept_copy.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "files/score_sheet.h"
#include "game/current_games.h"
#include "game/game_key.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "state/current_player.h"

namespace {

// The games as the file's bytes: each LF of their lines as CR LF.
std::string format_games(const GameList& games) {
    std::string text;
    text.reserve(static_cast<std::size_t>(games.count) * 128);
    for (int i = 0; i < games.count; ++i) {
        const std::size_t at = text.size();
        format_game_line(*games.slot[i], text);
        // A line's LF is its last byte; one before it (in a comment) is widened where it is.
        if (std::memchr(text.data() + at, '\n', text.size() - at - 1))
            for (std::size_t lf = text.find('\n', at); lf < text.size() - 1; lf = text.find('\n', lf + 2))
                text.insert(lf, 1, '\r');
        text.back() = '\r';
        text += '\n';
    }
    return text;
}

// The keys of the games, as the file now holds them.
void note_known_games(GameFileState& state, const GameList& games) {
    state.games.resize(static_cast<std::size_t>(games.count));
    for (int i = 0; i < games.count; ++i) put_game_key(*games.slot[i], state.games[static_cast<std::size_t>(i)]);
    state.matches_games = true;
}

void note_known(GameFileState& state, const GameList& games, GameFileRead read, const DosFileStamp& stamp) {
    state.valid = read != GameFileRead::Unreadable;  // a stopped read knows the games it read
    state.stamp = stamp;
    note_known_games(state, games);
}

void owe_kept_copy(GameFileState& state, GameFileRead read, const GameFileDamage& damage) {
    state.kept_copy_owed = damage.rewritten > 0 || read == GameFileRead::Stopped;
}

// The game of `games` that is the game known by `key`: the one at `hint`
// when it is that game, else the first; -1 when none is.
int find_game_in(const GameList& games, const GameKey& key, int hint) {
    auto is_it = [&](int j) { return game_key(*games.slot[j]) == key; };
    if (hint >= 0 && hint < games.count && is_it(hint)) return hint;
    for (int j = 0; j < games.count; ++j)
        if (is_it(j)) return j;
    return -1;
}

enum class Applied { Yes, Gone, Full };

// Applies the change to the games on disk, `disk`; `ours` holds this
// session's games (the records of the change move from it). `place` becomes
// where the changed game stands.
Applied apply_change(const GameFileState& state, const GameChange& change, PlayerGames& ours, PlayerGames& disk,
                     SavedPlace& place) {
    GameList& t = disk.games;
    const bool known_game =
        state.matches_games && change.index >= 0 && change.index < static_cast<int>(state.games.size());
    const int j = known_game ? find_game_in(t, state.games[static_cast<std::size_t>(change.index)], change.index) : -1;
    switch (change.kind) {
    case GameChangeKind::Append:
        if (t.count + change.count > kMaxGames) return Applied::Full;
        for (int k = change.index; k < change.index + change.count; ++k) t.slot[t.count++] = std::move(ours.games.slot[k]);
        place.index = t.count - 1;
        return Applied::Yes;
    case GameChangeKind::Replace:
        if (j < 0) return Applied::Gone;
        t.slot[j] = std::move(ours.games.slot[change.index]);
        place.index = j;
        return Applied::Yes;
    case GameChangeKind::Remove:
        if (j < 0) return Applied::Gone;
        remove_game(t, j);
        place.index = j;
        return Applied::Yes;
    case GameChangeKind::Sort: sort_by_date(t); return Applied::Yes;
    case GameChangeKind::Whole: break;
    }
    return Applied::Yes;
}

// The change made to what is on disk now, read into a value of its own;
// `games` takes the result. Saved when it is there to be written; otherwise
// nothing is to be written, and the report says why.
SaveResult apply_to_disk(GameFileState& state, PlayerGames& games, const GameChange& change, SaveReport& report) {
    std::unique_ptr<PlayerGames> disk(new (std::nothrow) PlayerGames{});
    if (!disk) return SaveResult::NotSaved;
    set_player_name(*disk, games.name);
    GameFileDamage damage;
    DosFileStamp stamp;
    const GameFileRead read = read_game_file(state.path.c_str(), *disk, &damage, &stamp, &report.stop);
    if (read == GameFileRead::Stopped) {
        report.disk_stopped = true;
        return SaveResult::NotSaved;
    }
    if (read == GameFileRead::Unreadable) {
        report.disk = file_failed(FileFault::Unreadable, state.path);
        return SaveResult::Refused;
    }
    attach_leaves(state.path.c_str(), disk->games);
    attach_marks(state.path.c_str(), disk->games);
    SavedPlace at{true, -1};
    const Applied applied = apply_change(state, change, games, *disk, at);
    if (applied == Applied::Full) {
        report.full = true;
        return SaveResult::NotSaved;
    }
    // The game is no longer on disk as this session read it: the value
    // becomes what is on disk, and a changed game is kept for the user.
    if (applied == Applied::Gone && change.kind == GameChangeKind::Replace)
        state.unsaved = std::move(games.games.slot[change.index]);
    swap_player_games(games, *disk);
    compute_statistics(games);
    report.place = at;
    if (applied == Applied::Yes) {
        if (damage.rewritten > 0) state.kept_copy_owed = true;
        return SaveResult::Saved;
    }
    owe_kept_copy(state, read, damage);
    note_known(state, games.games, read, stamp);
    return SaveResult::Changed;
}

// Writes the games to the game file, then the leaves beside it, the roster
// entry and the score sheet. The save lock is held.
SaveResult write_games(GameFileState& state, PlayerGames& games, SaveReport& report) {
    const char* path = state.path.c_str();
    DosFile f = dos_open(path, "w");
    if (!f && dos_last_failure() == DosFailure::ReadOnly) {
        // As on the original machine, a read-only game file stays as it is.
        report.game_file = file_failed(FileFault::ReadOnly, state.path);
        return SaveResult::Refused;
    }
    if (!f) {
        report.game_file = file_failed(FileFault::CantOpen, state.path);
        return SaveResult::NotSaved;
    }
    if (state.kept_copy_owed) {
        report.kept = keep_game_file(path);
        if (not_written(report.kept)) return SaveResult::NotSaved;
        state.kept_copy_owed = false;
    }
    dos_write_as_is(*f, format_games(games.games));
    if (!dos_close(std::move(f))) {
        report.game_file = file_failed(FileFault::CantWrite, state.path);
        return SaveResult::NotSaved;
    }
    report.game_file = file_written(state.path);
    state.valid = true;
    state.stamp = dos_file_stamp(path);
    note_known_games(state, games.games);
    report.leaves = write_leaves_file(path, games.games);
    report.marks = write_marks_file(path, games.games);
    const DateStamp last = last_game_date(games.games);
    report.roster = record_player(games.name, games.games.count, every_game_average(games.stats), every_game_high(games.stats), last.year,
                                  last.month, last.day);
    report.sheet = write_score_sheet(games);
    const bool all_written = !not_written(report.leaves) && !not_written(report.marks) && !not_written(report.roster.kept) &&
                             !not_written(report.roster.file) && !save_lock_refuses(report.roster.lock) &&
                             report.roster.not_listed.empty() && !not_written(report.sheet);
    return all_written ? SaveResult::Saved : SaveResult::Partly;
}

// The current player's games and game file, the name and path as they stand.
PlayerGames& current_player_value() {
    set_player_name(current_games(), current_player);
    return current_games();
}

}  // namespace

GameFileRead read_games(GameFileState& state, PlayerGames& games, GameFileDamage* damage, GameFileStop* stop) {
    GameFileDamage counted;
    if (!damage) damage = &counted;
    DosFileStamp stamp;
    const GameFileRead read = read_game_file(state.path.c_str(), games, damage, &stamp, stop);
    note_known(state, games.games, read, stamp);
    owe_kept_copy(state, read, *damage);
    return read;
}

SaveReport save_change(GameFileState& state, PlayerGames& games, const GameChange& change) {
    SaveReport report;
    state.unsaved.reset();
    // A delete or a sort moves games to other places in the value: one not
    // written leaves the value's places no longer those of the file as read.
    const bool moves_games = change.kind != GameChangeKind::Append && change.kind != GameChangeKind::Replace;
    SaveLock lock = take_save_lock();
    report.lock = lock.state;
    if (!lock.ok) {
        if (moves_games) state.matches_games = false;
        report.result = SaveResult::Refused;
        return report;
    }
    bool from_disk = false;
    if (change.kind != GameChangeKind::Whole && !(state.valid && dos_file_stamp(state.path.c_str()) == state.stamp)) {
        report.result = apply_to_disk(state, games, change, report);
        if (report.result != SaveResult::Saved) {
            if (report.result != SaveResult::Changed && moves_games) state.matches_games = false;
            return report;
        }
        from_disk = true;  // the value is now the games on disk with the change
    }
    report.result = write_games(state, games, report);
    const bool game_file_written = report.result == SaveResult::Saved || report.result == SaveResult::Partly;
    if (!game_file_written && (from_disk || moves_games)) state.matches_games = false;
    return report;
}

GameFileState& current_game_file() {
    static GameFileState state;
    state.path = current_game_path;
    return state;
}

GameFileRead read_current_games(GameFileDamage* damage, GameFileStop* stop) {
    GameFileState& state = current_game_file();
    const bool owed = state.kept_copy_owed;
    const GameFileRead read = read_games(state, current_player_value(), damage, stop);
    state.kept_copy_owed = owed;  // owed only as keep_before_next_save says
    return read;
}

void keep_before_next_save(GameFileRead read, const GameFileDamage& damage) {
    owe_kept_copy(current_game_file(), read, damage);
}

SaveReport save_change_of_games(const GameChange& change) {
    return save_change(current_game_file(), current_player_value(), change);
}

std::unique_ptr<GameRecord> take_unsaved_game() { return std::move(current_game_file().unsaved); }

bool games_changed_on_disk() {
    const GameFileState& state = current_game_file();
    return state.valid && dos_file_stamp(state.path.c_str()) != state.stamp;
}

bool game_file_deleted_on_disk() {
    const GameFileState& state = current_game_file();
    return state.valid && state.stamp.state == DosFailure::None &&
           dos_file_stamp(state.path.c_str()).state == DosFailure::Missing;
}

bool known_game_key(int index, GameKey& key) {
    const GameFileState& state = current_game_file();
    if (index < 0 || index >= static_cast<int>(state.games.size())) return false;
    key = state.games[static_cast<std::size_t>(index)];
    return true;
}

int find_game(const GameKey& key, int hint) { return find_game_in(current_game_list(), key, hint); }
