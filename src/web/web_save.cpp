/*
 * Registers a player, or adds, replaces or deletes one game, and words the answer. A change to a
 * game takes the save lock, reads the player's games from disk into the shared current list,
 * checks the request against them, alters the list, computes the statistics again and saves. That
 * order matters: indexes and ETags mean something only against the list just read under the lock.
 * The helpers return an optional answer: a value is a refusal to send at once, an empty one means
 * go on.
 */
#include "web/web_save.h"

#include <cstdio>
#include <vector>

#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "exchange/json_out.h"
#include "exchange/json_read.h"
#include "files/game_file.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "files/leftovers.h"
#include "files/player_name.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "game/current_games.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/sjis.h"
#include "saving/file_words.h"
#include "state/current_player.h"
#include "state/settings.h"
#include "web/web_api.h"
#include "web/web_data.h"

namespace {

std::string utf8(const char* sjis) { return sjis_to_utf8(sjis); }

// 422 (or `status`) naming every reason, the first one as the error.
HttpResponse refusals(int status, const std::vector<ImportError>& errors) {
    std::string body = "{\"error\": ";
    // An empty list still gets an error text, as front() needs at least one element.
    json_string(body, errors.empty() ? std::string("refused") : errors.front().reason);
    body += ", \"errors\": [";
    for (std::size_t k = 0; k < errors.size(); ++k) {
        body += k ? ", {\"line\": " : "{\"line\": ";
        json_integer(body, errors[k].line);
        body += ", \"reason\": ";
        json_string(body, errors[k].reason);
        body += "}";
    }
    body += "]}\n";
    return json_answer(status, body);
}

// None has words too, so a caller that knows only that the file wasn't written still gets a text.
const char* fault_words(FileFault fault) {
    switch (fault) {
    case FileFault::CantOpen: return "can't open";
    case FileFault::CantWrite: return "can't write";
    case FileFault::ReadOnly: return "read-only";
    case FileFault::CantRead:
    case FileFault::Unreadable: return "can't read";
    case FileFault::None: break;
    }
    return "not written";
}

// Why a save wrote nothing, or not everything, in the program's words.
std::string save_failure(const SaveReport& r) {
    // A busy lock or a full table is named before the fault of a single file.
    if (r.lock == DosLockState::Busy) return "not saved : data directory busy";
    if (r.full) return "not saved : too many game : " + std::to_string(kMaxGames);
    // The first file with a fault, in this order, is the one named; later ones are not mentioned.
    // A read-only file A with reason R gives "read-only : A (R)".
    for (const FileOutcome* o : {&r.disk, &r.kept, &r.game_file, &r.leaves, &r.roster.file, &r.sheet})
        if (o->fault != FileFault::None)
            return std::string(fault_words(o->fault)) + " : " + utf8(o->path.c_str()) +
                   (o->reason.empty() ? std::string() : " (" + o->reason + ")");
    const std::string word = save_closing_word(r);
    return word.empty() ? std::string("not saved") : word;
}

// The player's games on disk now, read under the lock the caller holds,
// with their leaves, for a save; the refusal when they can't all be read.
std::optional<HttpResponse> read_for_save(const std::string& player, GameFileDamage& damage, GameFileRead& read) {
    // Must come first: it sets current_game_path, which the lines below use for the leftovers, the
    // messages, the leaves and the marks.
    web_set_player(player);
    tell_stuck_leftover(remove_save_leftovers(settings.datadir, current_game_path));
    GameFileStop stop;
    read = read_current_games(&damage, &stop);
    if (read == GameFileRead::Unreadable) return json_error(503, "can't read : " + utf8(current_game_path));
    // Games that were read only in part end the request here, as a save from a partial list could
    // lose the ones not read.
    if (read == GameFileRead::Stopped) {
        tell_read_stop(stop, Telling::Command);
        return json_error(503, "the games of " + utf8(current_player) + " can't all be read: nothing written");
    }
    // A missing file passes both tests above and is no refusal, so a new player's first game can
    // be added. Leaves and marks are attached only to games that were loaded.
    if (read == GameFileRead::Loaded) {
        attach_leaves(current_game_path);
        attach_marks(current_game_path, current_game_list());
    }
    return std::nullopt;
}

// The body's one game checked as --import checks a row of the export's JSON.
std::optional<HttpResponse> read_body_game(const std::string& player, const std::string& body, bool allow_duplicates,
                                           std::vector<ImportedGame>& games, ImportOptions& options) {
    // The body is parsed on its own before it is pasted as text into the document below, so a
    // syntax error is answered with 400 and anything but an object never gets into the games
    // array.
    JsonValue value;
    std::string error;
    if (!read_json(body, value, error)) return json_error(400, error);
    if (value.kind != JsonValue::Kind::Object)
        return json_error(400, "one game is wanted: {\"date\": ..., \"comment\": ..., \"frames\": [...]}");
    // The game as the one game of an export of the player's; its lines stay the body's.
    std::string document = "{\"player\": ";
    json_string(document, utf8(player.c_str()));
    document += ", \"games\": [" + body + "]}";
    options.form = ImportForm::Json;
    options.allow_duplicates = allow_duplicates;
    options.player = utf8(player.c_str());
    std::size_t at = 0;
    // Hands the document out piece by piece, at most `size` bytes a call, and returns 0 at its
    // end. A document of 10000 bytes read with a buffer of 4096 gives 4096, 4096, 1808, then 0.
    // The lambda holds references to `document` and `at`, so both must stay alive while the import
    // reads.
    const ImportSource source = [&document, &at](char* buf, std::size_t size, std::string&) {
        const std::size_t n = std::min(size, document.size() - at);
        document.copy(buf, n, at);
        at += n;
        return static_cast<long>(n);
    };
    std::vector<ImportError> errors;
    if (!read_import_games(source, options, games, errors)) return refusals(422, errors);
    // The callers save a change of exactly one game, so any other number must stop here.
    if (games.size() != 1) return json_error(400, "one game is wanted");
    return std::nullopt;
}

// Reports the lock's state whether or not it was taken. The lock stays the caller's, who must keep
// it in a local variable until the answer is made.
std::optional<HttpResponse> lock_refusal(const SaveLock& lock) {
    tell_lock(lock.state);
    if (lock.ok) return std::nullopt;
    return json_error(503, "not saved : data directory busy");
}

// Knows a duplicate by the words of its reason. The text " already in " must stay the same as in
// the import's messages; if they differ, api_add_game answers 422 in place of 409 and leaves out
// the "duplicate" mark.
bool is_duplicate(const std::vector<ImportError>& errors) {
    for (const ImportError& e : errors)
        if (e.reason.find(" already in ") != std::string::npos) return true;
    return false;
}

// The save's answer: the game at `index` as saved, or why not.
HttpResponse saved_answer(const SaveReport& report, int status, int index) {
    // The results are sorted in three steps: Changed is a conflict (409), whatever else is neither
    // Saved nor Partly is a failure (503), and the last two go on to send the game.
    tell_save(report, Telling::Command);
    if (report.result == SaveResult::Changed)
        return json_error(409, "another program changed these games meanwhile: nothing written");
    if (report.result != SaveResult::Saved && report.result != SaveResult::Partly)
        return json_error(503, save_failure(report));
    // The place the save reports wins over the index the caller expected, so that the game and the
    // ETag sent back belong to the same entry. Without a usable index the answer is an empty
    // object and carries no ETag.
    if (report.place.index >= 0) index = report.place.index;
    HttpResponse r = index >= 0 && index < game_count() ? json_answer(status, export_json_game(index))
                                                        : json_answer(status, "{}\n");
    // With this ETag the client can send its next change or deletion without reading the game
    // again.
    if (index >= 0 && index < game_count()) r.headers.push_back({"ETag", game_etag(index)});
    if (report.result == SaveResult::Partly)  // the game is saved: the client must not send it again
        r.headers.push_back({"X-Kegwise-Warning", save_failure(report)});
    return r;
}

// The game of the request still the one the client read.
std::optional<HttpResponse> check_identity(int game, const std::string& if_match) {
    // The range is tested first, since N comes from the address and can be up to 9999 while the
    // list is shorter; game_etag is then asked only for a game that exists.
    if (game >= game_count() || game_etag(game) != if_match)
        return json_error(409, "game " + std::to_string(game) + " is no longer the game that was read (another program "
                               "changed or deleted it): nothing written; read it again");
    return std::nullopt;
}

}  // namespace

HttpResponse api_register(const std::string& body) {
    JsonValue value;
    std::string error;
    if (!read_json(body, value, error)) return json_error(400, error);
    const JsonValue* name = nullptr;
    // When "name" is there twice, the last one counts. The pointer leads into `value`, which must
    // outlive its use below.
    for (const JsonMember& m : value.members)
        if (m.key == "name") name = &m.value;
    if (value.kind != JsonValue::Kind::Object || name == nullptr || name->kind != JsonValue::Kind::String)
        return json_error(400, "{\"name\": NAME} is wanted");
    std::string player;
    if (!player_name_from_utf8(name->text.c_str(), player))
        return json_error(400, "Illegal Player-name: a name is 1 to 8 bytes without spaces, control characters or any of "
                               "\" * + , . / : ; < = > ? [ \\ ] |");
    // Taken only after the name has passed, so a malformed request never holds up another save. It
    // is held from the look at the roster to the writing of it, so the answer about room still
    // holds when the entry is recorded.
    const SaveLock lock = take_save_lock();
    if (std::optional<HttpResponse> refused = lock_refusal(lock)) return *refused;
    std::string answer = "{\"name\": ";
    json_string(answer, utf8(player.c_str()));
    answer += "}\n";
    RosterReport roster = load_roster();
    bool listed = false;
    // Both answers are worked out before free_roster, as the entries can't be read after it.
    for (int i = 0; i < player_roster.count; ++i) listed = listed || player == player_roster.entries[i]->name;
    const bool room = roster_has_room_for(player.c_str());
    free_roster();
    tell_roster(roster, Telling::Command);
    // Being listed is tested before room, so a player already on a full roster gets 200 and not
    // 507.
    if (listed) return json_answer(200, answer);
    if (!room) return json_error(507, "limit is " + std::to_string(kMaxPlayers) + " players: " + utf8(player.c_str()) + " can't be registered");
    // A game file can exist without a roster entry; its count, average, high game and last date
    // then go into the new entry. The result is kept for the end, where only a missing file is
    // created: opening with "w" would empty one that exists.
    const GameFileRead read = web_read_player(player);
    if (read == GameFileRead::Unreadable) return json_error(503, "can't read : " + utf8(current_game_path));
    const PlayerGames& g = current_games();
    const DateStamp last = last_game_date(g.games);
    roster = record_player(current_player, g.games.count, g.stats.average, g.stats.high, last.year, last.month, last.day);
    tell_roster(roster, Telling::Command);
    // The roster's own report is looked at too, as record_player can still leave the player out
    // after the test for room.
    if (!roster.not_listed.empty()) return json_error(507, "limit is " + std::to_string(kMaxPlayers) + " players");
    if (not_written(roster.file)) return json_error(503, std::string(fault_words(roster.file.fault)) + " : " + utf8(roster.file.path.c_str()));
    // An empty game file, as the player screen makes one, so that a rebuilt roster lists the player too.
    if (read == GameFileRead::Missing)
        if (DosFile f = dos_open(current_game_path, "w")) dos_close(std::move(f));
    HttpResponse r = json_answer(201, answer);
    r.headers.push_back({"Location", "/api/players/" + utf8(player.c_str())});
    return r;
}

HttpResponse api_add_game(const std::string& player, const std::string& body) {
    const SaveLock lock = take_save_lock();
    if (std::optional<HttpResponse> refused = lock_refusal(lock)) return *refused;
    GameFileDamage damage;
    GameFileRead read = GameFileRead::Loaded;
    if (std::optional<HttpResponse> refused = read_for_save(player, damage, read)) return *refused;
    std::vector<ImportedGame> games;
    ImportOptions options;
    // `false` refuses a game the player holds already, so a request sent twice doesn't add the
    // game twice.
    if (std::optional<HttpResponse> refused = read_body_game(player, body, false, games, options)) return *refused;
    // Asked before the game is placed and saved, so a full roster leaves the game file as it was.
    if (!roster_has_room_for(current_player))
        return json_error(507, "the roster is full (" + std::to_string(kMaxPlayers) + " players): " + utf8(current_player) +
                                   " can't be registered; nothing saved");
    // The count before placing is also the new game's index: with 12 games, 0 to 11, the new one
    // is game 12.
    const int before = game_count();
    std::vector<ImportError> errors;
    if (!place_import_games(games, options, errors)) {
        if (!is_duplicate(errors)) return refusals(422, errors);
        HttpResponse r = refusals(409, errors);
        // Position 1 is just behind the opening brace that refusals writes, so the body becomes
        // {"duplicate": true, "error": ...}.
        r.body.insert(1, "\"duplicate\": true, ");
        return r;
    }
    compute_statistics();
    keep_before_next_save(read, damage);  // a damaged file is kept as it was first, as after a load on the screen
    return saved_answer(save_change_of_games({GameChangeKind::Append, before, 1}), 201, before);
}

HttpResponse api_change_game(const std::string& player, int game, const std::string* if_match, const std::string& body) {
    // Refused before the lock is taken or a file read, as without an ETag there is no telling
    // which game the client meant.
    if (if_match == nullptr) return json_error(428, "a change carries the game's ETag as If-Match");
    const SaveLock lock = take_save_lock();
    if (std::optional<HttpResponse> refused = lock_refusal(lock)) return *refused;
    GameFileDamage damage;
    GameFileRead read = GameFileRead::Loaded;
    if (std::optional<HttpResponse> refused = read_for_save(player, damage, read)) return *refused;
    // Must come after the read and before the list is altered: the ETag is compared with game N as
    // it is on disk now.
    if (std::optional<HttpResponse> changed = check_identity(game, *if_match)) return *changed;
    std::vector<ImportedGame> games;
    ImportOptions options;
    // `true` lets duplicates pass: the old game N is still in the list, and a change that leaves
    // it much the same would otherwise be refused as a game already held.
    if (std::optional<HttpResponse> refused = read_body_game(player, body, true, games, options)) return *refused;
    std::vector<ImportError> errors;
    if (!place_import_games(games, options, errors)) return refusals(422, errors);
    // The new game, checked and scored after the others, takes game N's place.
    GameList& list = current_game_list();
    // The copy must come before the removal. With 12 games and N = 5, the checked game stands at
    // index 12; it is copied over game 5, then entry 12 is removed and the count is 12 again.
    game_copy(*list.slot[game], *list.slot[list.count - 1]);
    remove_game(list, list.count - 1);
    compute_statistics();
    keep_before_next_save(read, damage);
    return saved_answer(save_change_of_games({GameChangeKind::Replace, game, 1}), 200, game);
}

HttpResponse api_delete_game(const std::string& player, int game, const std::string* if_match) {
    if (if_match == nullptr) return json_error(428, "a deletion carries the game's ETag as If-Match");
    const SaveLock lock = take_save_lock();
    if (std::optional<HttpResponse> refused = lock_refusal(lock)) return *refused;
    GameFileDamage damage;
    GameFileRead read = GameFileRead::Loaded;
    if (std::optional<HttpResponse> refused = read_for_save(player, damage, read)) return *refused;
    if (std::optional<HttpResponse> changed = check_identity(game, *if_match)) return *changed;
    // Done only once the ETag has matched, since the index alone could by now name a different
    // game.
    remove_game(current_game_list(), game);
    compute_statistics();
    keep_before_next_save(read, damage);
    const SaveReport report = save_change_of_games({GameChangeKind::Remove, game, 1});
    // saved_answer isn't used here because there is no game left to send back. Partly counts as
    // done, as it does there; Changed gives 409 and every other result 503.
    tell_save(report, Telling::Command);
    if (report.result != SaveResult::Saved && report.result != SaveResult::Partly)
        return json_error(report.result == SaveResult::Changed ? 409 : 503, save_failure(report));
    return json_answer(200, "{\"deleted\": " + std::to_string(game) + "}\n");
}
