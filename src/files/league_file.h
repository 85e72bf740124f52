#pragma once
// A league in a text file of Kegwise's own in the data directory, NAME.league
// (no 8.3 name: the original never lists it), UTF-8, one record a line, the
// fields separated by TABs:
//
//   KEGWISE LEAGUE 1
//   NAME          the league's name
//   TEAM_SIZE     places in a lineup, 1..5                         [4]
//   GAMES         games a night, 1..5                              [3]
//   HANDICAP      SCRATCH, or BASIS:PERCENT (0..300, 0..100)       [SCRATCH]
//   HANDICAP_CAP  NONE, or the most handicap a game                [NONE]
//   ABSENT        an absent bowler scores the average minus this   [10]
//   VACANCY       a place with no bowler scores this               [120]
//   POINTS        GAME:SERIES, points a game won, for the series   [1:1]
//   TIES          SPLIT or NONE                                    [SPLIT]
//   MATCH_POINTS  NONE, or GAME:SERIES for each place's duel       [NONE]
//   ESTABLISH     league games after which the book gives way      [9]
//   BYE_MINUS     pins a bowler under the team average a bye asks  [10]
//   SEASON        weeks  YYYY-MM-DD  [days between weeks]          [none; 7]
//   CANCEL        week                                             (a line a week)
//   MOVE          week  YYYY-MM-DD                                 (a line a week)
//   POSITION      week                                             (a line a week)
//   TEAM          number  name
//   BOWLER        team  place  name  player  book  games  pins
//   WEEK          number  YYYY-MM-DD
//   MATCH         team  team|BYE  [lane pair]
//   PLACE         team  place  PRESENT name | ABSENT name | VACANCY | SUB name book
//   SCORE         team  place  game  score
//   BALLS         team  place  game  frames  POSTED|-  twelve entries
//   END
//
// in that order: the header, the settings (each once, NAME required), the
// teams each followed by its bowlers, the weeks each followed by its
// matches, places and games, and END as the last line.
// SEASON sets the season: its length in weeks, week 1's date and the days
// from week to week (written only when not 7); CANCEL, MOVE and POSITION
// follow it, each kind in ascending week order, and are written only when
// there is a season (a week cancelled is neither moved nor a position
// round). A MATCH's lane pair (1: lanes 1 and 2, ...) is written only when
// it is known, never for a bye. A BOWLER's player is
// the Kegwise player whose history the games join (empty: none); book is
// the entering average (empty: none); games and pins are league games
// bowled before the weeks of the file. A ball entry is FIRST:SECOND, with
// "s" before it when the first ball left a split ("s7:2"); frames is how
// many frames are entered (10: the game is in); POSTED marks a game
// appended to the player's game file.
//
// The reader takes the file whole or refuses it with the line and the
// reason; nothing of a refused file is used, and no save replaces it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"
#include "platform/dos/dos_files.h"

constexpr std::size_t kMaxLeagueFileBytes = 4 << 20;
constexpr int kMaxLeagueLineBytes = 512;

// "%s%s.league" of the data directory and the league's file name.
std::string league_file_path(const char* league_name);

// The most league files a listing of the data directory gives.
constexpr std::size_t kMaxListedLeagues = 100;
// The names of the leagues whose files the data directory holds, as
// league_file_path takes them (upper case, the name rules; other files of
// the ending are passed over), in byte order, at most kMaxListedLeagues;
// `more` says whether there were more. Reads the directory only.
std::vector<std::string> league_file_names(bool* more = nullptr);

// Why a league file was refused: the line (from 1; 0 for the file as a
// whole) and the reason, in English.
struct LeagueFileError {
    int line = 0;
    std::string reason;
};

// The text of a league file, lines ended by LF (or CR LF), into `league`.
// False with the first fault in `error`; `league` is then unspecified.
bool parse_league(std::string_view text, League& league, LeagueFileError& error);

// The file's text for a league, lines ended by LF.
std::string format_league(const League& league);

enum class LeagueRead {
    Loaded,
    Missing,     // no such file
    Unreadable,  // there, but cannot be read (error.reason says why)
    Refused,     // read, but not a league file this program writes (error says where)
};
// With `stamp`, what the file read was on disk (for save_league_change).
LeagueRead read_league_file(const char* path, League& league, LeagueFileError& error, DosFileStamp* stamp = nullptr);

// Writes the league by whole-file replace under the save lock. False when
// nothing was written: the lock busy (told on the message line, standard
// error without a screen) or the write failed (reason in `failure`).
bool write_league_file(const char* path, const League& league, std::string& failure);

// One change of this session to a league read from `path` with the stamp
// `known`, written under the save lock. When the file is still what this
// session read or wrote, `league` is written as it is. When another program
// saved it since, the league on disk is read and `apply` makes this
// session's change to it (the session's own league as it stands is still in
// `league` for apply to take from); that is written and becomes `league`.
// `known` then holds the file as written. False when nothing was written:
// the lock busy, the league on disk refused or unreadable (never replaced),
// the write failed; `failure` says why.
bool save_league_change(const char* path, League& league, DosFileStamp& known,
                        const std::function<void(const League& mine, League& disk)>& apply, std::string& failure);

// Whether a league name can name a league file: the rules of a player name
// (1 to 8 bytes of Shift-JIS, upper case, a name DOS takes for a file).
bool is_acceptable_league_name(const char* name);
