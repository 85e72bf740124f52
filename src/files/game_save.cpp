// Saving the current player's games under the save lock: what is on disk
// now is read, checked and the one change applied to it, so that a second
// Kegwise on the same data directory never loses a game.
#include <algorithm>
#include <string>
#include <vector>

#include "files/game_file.h"
#include "files/game_line.h"
#include "game/game_key.h"
#include "files/kept_copy.h"
#include "files/leaves_file.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "files/score_sheet.h"
#include "game/game_stash.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "state/current_player.h"

namespace {

// What the current game file held when this session last read or wrote it:
// its stamp and the key of each of its games (what a save writes of it).
// Not valid after a read that found the file unreadable.
struct KnownFile {
    bool valid = false;
    DosFileStamp stamp;
    std::vector<GameKey> games;
    // Whether game i of the table is the game of games[i] (or a change made
    // to it). Not after a delete or a sort that was not written, nor after
    // a table read again from disk and then not written: a change then
    // cannot be placed by its index.
    bool matches_table = false;
};
KnownFile known;

// Set after a read when the file holds what a save would not write back:
// damaged lines, or games past a stopped read. The next save keeps the file
// as it was before it rewrites it.
bool keep_before_save = false;
std::unique_ptr<GameRecord> unsaved_game;

// The games of the table as the file's text.
std::string format_table() {
    std::string text;
    text.reserve(static_cast<std::size_t>(game_count()) * 128);
    for (int i = 0; i < game_count(); ++i) format_game_line(i, text);
    return text;
}

// The keys of the games of the table, as the file now holds them.
void note_known_games() {
    known.games.resize(static_cast<std::size_t>(game_count()));
    for (int i = 0; i < game_count(); ++i) put_game_key(game_record(i), known.games[static_cast<std::size_t>(i)]);
    known.matches_table = true;
}

void note_known(GameFileRead read, const DosFileStamp& stamp) {
    known.valid = read != GameFileRead::Unreadable;  // a stopped read knows the games it read
    known.stamp = stamp;
    note_known_games();
}

}  // namespace

int find_game(const GameKey& key, int hint) {
    auto is_it = [&](int j) { return game_key(game_record(j)) == key; };
    if (hint >= 0 && hint < game_count() && is_it(hint)) return hint;
    for (int j = 0; j < game_count(); ++j)
        if (is_it(j)) return j;
    return -1;
}

namespace {

enum class Applied { Yes, Gone, Full };

// Applies the change to the games on disk, which the table holds; `ours` holds
// this session's table. `place` becomes where the changed game stands.
Applied apply_change(const GameChange& change, PlayerGames& ours, SavedPlace& place) {
    GameList& t = current_game_list();
    const bool known_game =
        known.matches_table && change.index >= 0 && change.index < static_cast<int>(known.games.size());
    switch (change.kind) {
    case GameChangeKind::Append:
        if (t.count + change.count > kMaxGames) return Applied::Full;
        for (int k = change.index; k < change.index + change.count; ++k) t.slot[t.count++] = std::move(ours.games.slot[k]);
        place.index = t.count - 1;
        return Applied::Yes;
    case GameChangeKind::Replace: {
        const int j = known_game ? find_game(known.games[static_cast<std::size_t>(change.index)], change.index) : -1;
        if (j < 0) return Applied::Gone;
        t.slot[j] = std::move(ours.games.slot[change.index]);
        place.index = j;
        return Applied::Yes;
    }
    case GameChangeKind::Remove: {
        const int j = known_game ? find_game(known.games[static_cast<std::size_t>(change.index)], change.index) : -1;
        if (j < 0) return Applied::Gone;
        remove_game(t, j);
        place.index = j;
        return Applied::Yes;
    }
    case GameChangeKind::Sort:
        set_sort_callbacks(compare_by_date, move_record);
        sort_records(t.count);
        return Applied::Yes;
    case GameChangeKind::Whole: break;
    }
    return Applied::Yes;
}

// The change made to what is on disk now, the result in the table. Saved
// when it is there to be written; otherwise nothing is to be written, and
// the report says why.
SaveResult apply_to_disk(const GameChange& change, SaveReport& report) {
    StashedGames ours = stash_games();
    if (!ours.games) return SaveResult::NotSaved;
    GameFileDamage damage;
    DosFileStamp stamp;
    const GameFileRead read = read_game_file(current_game_path, &damage, &stamp, &report.stop);
    if (read == GameFileRead::Loaded) attach_leaves(current_game_path);
    if (read == GameFileRead::Unreadable || read == GameFileRead::Stopped) {
        restore_games(ours);
        if (read == GameFileRead::Stopped) {
            report.disk_stopped = true;
            return SaveResult::NotSaved;
        }
        report.disk = file_failed(FileFault::Unreadable, current_game_path);
        return SaveResult::Refused;
    }
    SavedPlace at{true, -1};
    switch (apply_change(change, *ours.games, at)) {
    case Applied::Yes:
        report.place = at;
        if (damage.rewritten > 0) keep_before_save = true;
        compute_statistics();
        return SaveResult::Saved;
    case Applied::Full:
        restore_games(ours);
        report.full = true;
        return SaveResult::NotSaved;
    case Applied::Gone: break;
    }
    // The game is no longer on disk as this session read it: the table
    // becomes what is on disk, and a changed game is kept for the user.
    if (change.kind == GameChangeKind::Replace) unsaved_game = std::move(ours.games->games.slot[change.index]);
    keep_before_next_save(read, damage);
    note_known(read, stamp);
    report.place = SavedPlace{true, -1};
    compute_statistics();
    return SaveResult::Changed;
}

// Writes the table to the game file, then the leaves beside it, the roster
// entry and the score sheet. The save lock is held.
SaveResult write_table(SaveReport& report) {
    DosFile f = dos_open(current_game_path, "w");
    if (!f && dos_last_failure() == DosFailure::ReadOnly) {
        // As on the original machine, a read-only game file stays as it is.
        report.game_file = file_failed(FileFault::ReadOnly, current_game_path);
        return SaveResult::Refused;
    }
    if (!f) {
        report.game_file = file_failed(FileFault::CantOpen, current_game_path);
        return SaveResult::NotSaved;
    }
    if (keep_before_save) {
        report.kept = keep_game_file(current_game_path);
        if (not_written(report.kept)) return SaveResult::NotSaved;
        keep_before_save = false;
    }
    dos_write(*f, format_table());
    if (!dos_close(std::move(f))) {
        report.game_file = file_failed(FileFault::CantWrite, current_game_path);
        return SaveResult::NotSaved;
    }
    report.game_file = file_written(current_game_path);
    known.valid = true;
    known.stamp = dos_file_stamp(current_game_path);
    note_known_games();
    report.leaves = write_leaves_file(current_game_path);
    DateStamp last{};
    if (game_count() > 0) game_date(game_count() - 1, last);
    report.roster = record_player(current_player, game_count(), current_games().stats.average, current_games().stats.high,
                                  last.year, last.month, last.day);
    report.sheet = write_score_sheet();
    const bool all_written = !not_written(report.leaves) && !not_written(report.roster.kept) &&
                             !not_written(report.roster.file) && !save_lock_refuses(report.roster.lock) &&
                             report.roster.not_listed.empty() && !not_written(report.sheet);
    return all_written ? SaveResult::Saved : SaveResult::Partly;
}

}  // namespace

GameFileRead read_current_games(GameFileDamage* damage, GameFileStop* stop) {
    DosFileStamp stamp;
    const GameFileRead read = read_game_file(current_game_path, damage, &stamp, stop);
    note_known(read, stamp);
    return read;
}

void keep_before_next_save(GameFileRead read, const GameFileDamage& damage) {
    keep_before_save = damage.rewritten > 0 || read == GameFileRead::Stopped;
}

SaveReport save_change_of_games(const GameChange& change) {
    SaveReport report;
    unsaved_game.reset();
    // A delete or a sort moves games to other places in the table: one not
    // written leaves the table's places no longer those of the file as read.
    const bool moves_games = change.kind != GameChangeKind::Append && change.kind != GameChangeKind::Replace;
    SaveLock lock = take_save_lock();
    report.lock = lock.state;
    if (!lock.ok) {
        if (moves_games) known.matches_table = false;
        report.result = SaveResult::Refused;
        return report;
    }
    bool from_disk = false;
    if (change.kind != GameChangeKind::Whole && !(known.valid && dos_file_stamp(current_game_path) == known.stamp)) {
        report.result = apply_to_disk(change, report);
        if (report.result != SaveResult::Saved) {
            if (report.result != SaveResult::Changed && moves_games) known.matches_table = false;
            return report;
        }
        from_disk = true;  // the table is now the games on disk with the change
    }
    report.result = write_table(report);
    const bool game_file_written = report.result == SaveResult::Saved || report.result == SaveResult::Partly;
    if (!game_file_written && (from_disk || moves_games)) known.matches_table = false;
    return report;
}

std::unique_ptr<GameRecord> take_unsaved_game() { return std::move(unsaved_game); }

bool games_changed_on_disk() { return known.valid && dos_file_stamp(current_game_path) != known.stamp; }

bool game_file_deleted_on_disk() {
    return known.valid && known.stamp.state == DosFailure::None &&
           dos_file_stamp(current_game_path).state == DosFailure::Missing;
}

bool known_game_key(int index, GameKey& key) {
    if (index < 0 || index >= static_cast<int>(known.games.size())) return false;
    key = known.games[static_cast<std::size_t>(index)];
    return true;
}
