/*
 * Turns one game of a league night into a record in the bowler's own game file. The place is
 * resolved to a player, that player's file is read, and the record is built from the week, the
 * league's name and the balls. It then replaces the copy posted earlier or goes on the end, and
 * the file is saved. Each call reads the file afresh and frees the loaded games on every path
 * after the read.
 */
#include "night/night_post.h"

#include <cstdio>
#include <cstring>

#include "files/game_file.h"
#include "files/leaves_file.h"
#include "files/marks_file.h"
#include "game/game_key.h"
#include "game/scoring.h"
#include "game/statistics.h"
#include "night/night_text.h"
#include "platform/dos/sjis.h"
#include "saving/file_words.h"

namespace {

// The game of the player's games that is `key`; -1 when none is.
int find_key(const GameList& games, const GameKey& key) {
    for (int i = 0; i < games.count; ++i)
        if (game_key(*games.slot[i]) == key) return i;
    return -1;
}

}  // namespace

std::string player_of_place(const League& league, const NightPlace& place) {
    // A substitute, an absent bowler or a vacancy gives the empty string, which the posting below
    // takes as NoPlayer before it touches a file.
    if (place.status != PlaceStatus::Present) return {};
    const LeagueTeam* team = find_team(league, place.team);
    const LeagueBowler* b = team ? find_bowler(*team, place.bowler) : nullptr;
    return b ? b->player : std::string();
}

GameRecord posted_game(const League& league, const LeagueWeek& week, const NightPlace& place, int game) {
    GameRecord g = place.games[game].balls;
    // Clearing the whole stamp first leaves no leftover fields, so a copy rebuilt from the same
    // week carries the same date.
    g.date = DateStamp{};
    g.date.year = static_cast<std::int16_t>(week.year);
    g.date.month = static_cast<std::int16_t>(week.month);
    g.date.day = static_cast<std::int16_t>(week.day);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, " W%d G%d", week.number, game + 1);
    // The suffix is kept whole and the name gives way: " W12 G3" takes 7 bytes, leaving 13 of 20
    // for the name.
    const std::string name = cut_sjis(utf8_to_sjis(league.name), kCommentBytes - std::strlen(suffix));
    set_game_comment(g, (name + suffix).c_str());
    score_record(g);
    return g;
}

PostResult post_night_game(const League& league, const LeagueWeek& week, const NightPlace& place, int game,
                           const GameRecord* before, std::string& message) {
    const std::string player = player_of_place(league, place);
    if (player.empty()) return PostResult::NoPlayer;
    char path[kGamePathBytes];
    game_file_path(path, sizeof path, player.c_str());
    GameFileState state;
    state.path = path;
    PlayerGames games;
    set_player_name(games, player.c_str());
    const GameFileRead read = read_games(state, games);
    if (read == GameFileRead::Unreadable || read == GameFileRead::Stopped) {
        message = "not posted : can't read " + std::string(path);
        free_player_games(games);
        return PostResult::Failed;
    }
    // A save writes the leaves and the marks beside the file from the games it holds.
    attach_leaves(path, games.games);
    attach_marks(path, games.games);
    compute_statistics(games);
    const GameRecord posted = posted_game(league, week, place, game);
    GameChange change{GameChangeKind::Append, games.games.count, 1};
    // An earlier copy no longer found in the file gives -1, and the game is then appended.
    const int at = before ? find_key(games.games, game_key(*before)) : -1;
    if (at >= 0) {
        game_copy(*games.games.slot[at], posted);
        // A replacement leaves the count alone, so it works even with kMaxGames games held.
        change = GameChange{GameChangeKind::Replace, at, 1};
    } else if (games.games.count >= kMaxGames) {
        message = "not posted : " + player + " has " + std::to_string(kMaxGames) + " games";
        free_player_games(games);
        return PostResult::Failed;
    } else {
        std::unique_ptr<GameRecord> record = game_alloc();
        if (!record) {
            free_player_games(games);
            message = "not posted";
            return PostResult::Failed;
        }
        *record = posted;
        // The count before this increment is the index already put in `change`: with 12 games
        // held, slot 12.
        games.games.slot[games.games.count++] = std::move(record);
    }
    const SaveReport report = save_change(state, games, change);
    free_player_games(games);
    // A partly done save counts as posted too, so the caller marks the game and does not append it
    // again.
    if (report.result == SaveResult::Saved || report.result == SaveResult::Partly) {
        message = save_closing_word(report);
        return PostResult::Posted;
    }
    tell_save(report);
    message = "not posted : " + player;
    return PostResult::Failed;
}
