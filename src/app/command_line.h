#pragma once
// The command line: kegwise [OPTIONS] [PLAYER].
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    std::string player;       // PLAYER, Shift-JIS, upper case; empty when not given or blank
    bool player_given = false;  // a PLAYER argument was there, a blank one too (no name: the player screen)
    std::string keys_script;  // --keys SCRIPT (UTF-8)
    std::string keys_file;    // --keys-file FILE
    std::string screen_path;  // --screen FILE
    std::string png_path;     // --png FILE
    std::string clock;        // --clock 'YYYY-MM-DD HH:MM:SS'
    std::string keyboard;     // --keyboard jis|us, the terminal's key layout; empty: by the locale
    std::string lang;         // --lang ja|en, the language of the texts; empty: by the locale
    std::string sheet;        // --sheet PLAYER, checked like PLAYER
    std::string stats;        // --stats PLAYER
    bool has_keys = false;    // --keys or --keys-file: headless
    bool window = false;      // --window: in a window of its own
    int scale = 0;            // --scale N (1..16), the window's whole factor; 0: not given
    bool pins = false;        // --pins: the ball prompts take the pins left standing
    bool no_lock = false;     // --no-lock: saves go on where no file lock can be had
    std::string plane;        // --plane braille|blocks|off (the terminal); empty: the stored setting
    std::string split_marks;  // --split-marks circled|plain (the terminal); empty: the stored setting
    bool want_sheet = false;
    bool want_stats = false;
    std::string report;       // --report PLAYER
    std::string export_player;  // --export PLAYER
    std::string import_player;  // --import FILE PLAYER
    std::string import_file;    // the FILE of --import (a host path)
    std::string format;         // --format text|json|html|csv; empty: the command's default
    std::string output_file;    // --output FILE (a host path); empty: the standard output
    std::string date_order;     // --date-order mdy|dmy (--import); empty: not given
    std::string encoding;       // --encoding utf-8|sjis (--import of a CSV); empty: not given
    bool allow_duplicates = false;  // --allow-duplicates (--import)
    std::optional<std::int64_t> since, until;  // --since/--until as year * 10000 + month * 100 + day
    std::optional<int> handicap_basis, handicap_percent;  // --handicap BASIS:PERCENT
    // The league's commands: --league-new LEAGUE --roster FILE [rules], --recap LEAGUE, --night LEAGUE.
    std::string league;         // LEAGUE, Shift-JIS, upper case, under the player name rules
    std::string roster_file;    // --roster FILE (a host path): the roster --league-new reads
    bool roster_given = false;  // --roster, with a FILE or without (--league-export LEAGUE --roster)
    std::string league_import_file;  // the FILE of --league-import FILE LEAGUE (a host path; - the standard input)
    std::optional<int> points_game, points_series;  // --points GAME:SERIES
    std::optional<int> match_game, match_series;    // --match-points GAME:SERIES
    std::optional<int> absent, vacancy, games, establish, handicap_cap;  // --absent N ... --handicap-cap N
    std::optional<int> bye_minus;  // --bye-minus N
    std::optional<int> season_weeks;         // --weeks M (--league-new): the season's length
    std::optional<std::int64_t> season_start;  // --start YYYY-MM-DD as year * 10000 + month * 100 + day
    std::optional<int> season_every;         // --every DAYS: days from one week to the next
    std::string ties;           // --ties split|none
    std::optional<int> week;    // --week N (--recap, --standings, --night)
    bool want_league_new = false;
    bool want_league_import = false;  // --league-import FILE LEAGUE
    bool want_league_export = false;  // --league-export LEAGUE [--roster]
    bool want_recap = false;
    bool want_standings = false;  // --standings LEAGUE
    bool want_night = false;
    bool want_league_screen = false;  // --league LEAGUE: the league screen
    bool want_league_week = false;    // --league-week LEAGUE --week N and one of the four below
    bool week_cancel = false;         // --cancel
    std::optional<std::int64_t> week_move;  // --move YYYY-MM-DD, as --start
    bool week_position = false;       // --position
    bool week_restore = false;        // --restore
    bool serve = false;         // --serve: the page and the API over HTTP
    std::string listen;         // --listen ADDR:PORT (--serve); empty: 127.0.0.1:8765
    std::string token_file;     // --token-file FILE (--serve), a host path
    bool want_report = false;
    bool want_export = false;
    bool want_import = false;
    bool help = false;
    bool version = false;
    bool list_players = false;  // --list-players (not in --help): the names for completion
};

// Takes the arguments apart (argv[0] is skipped). False with a message in
// error for a bad command line (exit status 2).
bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error);

// A player name from the host's command line (UTF-8): the Shift-JIS name,
// upper-cased, or false when the name rules refuse it.
bool player_argument(const char* utf8, std::string& name);

// The usage text of --help.
const char* usage_text();
