/*
 * Carries out the command line's league commands: making a league from a roster, printing its
 * recap or standings, changing a season week, and exporting or importing sheets. A command loads
 * the settings and the data directory before it touches the league file, works on a League in
 * memory, and then prints a page or writes the file back. Making and importing hold the save lock
 * from their look at the file to its writing, while a week change hands its read stamp to
 * save_league_change and is applied again there. Results go to standard output and refusals to
 * standard error, with 0 returned for success and 1 for failure.
 */
#include "app/league_commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/settings_file.h"
#include "exchange/league_roster.h"
#include "exchange/league_sheet.h"
#include "files/game_file.h"
#include "files/league_file.h"
#include "files/leftovers.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "league/week_change.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/environment.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"
#include "players/player_screen_parts.h"
#include "report/league_recap.h"
#include "report/league_standings.h"
#include "saving/file_words.h"
#include "state/settings.h"
#include "text/control_bytes.h"
#include "tui/dialogs.h"

namespace {

// 1048576 bytes. read_roster_text names this limit as 1 MB in its message, so the two change
// together.
constexpr std::size_t kMaxRosterBytes = 1 << 20;

// Adds the program name and the newline, so callers pass the bare message without either.
void say(const std::string& text) { host_write_stderr("kegwise: " + text + "\n"); }

// The settings of the configuration file and the data directory ready; false
// after saying why not.
bool open_data_directory() {
    // The settings come first: the roster path and the drive check below both depend on the data
    // directory they hold.
    load_settings_quietly(dos_program_path());
    form_roster_path();
    // An empty text means the drive can be used. The check stands before the clean-up below, so
    // nothing is removed when the data directory cannot be reached.
    if (const std::string unmapped = unmapped_drive_text(settings.datadir); !unmapped.empty()) {
        say(unmapped + " (DATADIR " + settings.datadir + ")");
        return false;
    }
    // What is found here is told to the user but does not stop the command.
    tell_stuck_leftover(remove_save_leftovers(settings.datadir));
    return true;
}

// The roster file's bytes, at most kMaxRosterBytes; false after saying why not.
bool read_roster_text(const std::string& file, std::string& text) {
    // Appends to text without clearing it, so the caller passes an empty string. After a false
    // return it may hold part of the file.
    HostInput input(file);
    if (!input.is_open()) {
        say("can't read " + file + ": " + input.failure());
        return false;
    }
    char buf[16384];
    for (;;) {
        const long n = input.read(buf, sizeof buf);
        if (n < 0) {
            say("can't read " + file + ": " + input.failure());
            return false;
        }
        if (n == 0) return true;
        text.append(buf, static_cast<std::size_t>(n));
        // Tested after each block, so a roster of exactly 1048576 bytes passes and one byte more
        // is refused. At most one block of 16384 bytes is held beyond the limit.
        if (text.size() > kMaxRosterBytes) {
            say(file + ": a roster is at most 1 MB");
            return false;
        }
    }
}

// Lays the options given over the rules passed in; a rule without an option keeps its value. The
// two-part options are tested by their first half alone, so the parser must set both halves
// together: --points 2:3 has to fill points_game and points_series.
LeagueRules rules_of(const CommandLine& c, LeagueRules rules) {
    // Replaces the whole handicap, its cap included, so the cap has to be set after this line.
    // With --handicap-cap alone, the cap is put on the handicap the rules already had.
    if (c.handicap_basis) rules.handicap = LeagueHandicap{true, *c.handicap_basis, *c.handicap_percent, std::nullopt};
    if (c.handicap_cap) rules.handicap.cap = *c.handicap_cap;
    if (c.points_game) rules.team_points = PointsRule{*c.points_game, *c.points_series};
    if (c.match_game) rules.match_points = PointsRule{*c.match_game, *c.match_series};
    if (c.absent) rules.absent_minus = *c.absent;
    if (c.vacancy) rules.vacancy_score = *c.vacancy;
    if (c.games) rules.games = *c.games;
    if (c.establish) rules.establish = *c.establish;
    if (c.bye_minus) rules.bye_minus = *c.bye_minus;
    if (!c.ties.empty()) rules.ties = c.ties == "none" ? TieRule::None : TieRule::Split;
    return rules;
}

// Compares bytes exactly, and needs the roster loaded: after free_roster there is nothing to
// search.
bool on_roster(const char* name) {
    for (int i = 0; i < player_roster.count; ++i)
        if (std::strcmp(player_roster.entries[i]->name, name) == 0) return true;
    return false;
}

// Registers the league's players the roster does not list: a player with no
// game file gets an empty one and an entry with no games, as the player
// screen registers one; one whose game file is there has the roster made
// again from the game files. Under the save lock the caller holds.
// A roster operation told on standard error; false when it left the roster
// without what it was to write.
bool roster_done(const RosterReport& report) {
    tell_roster(report, Telling::Command);
    // The report is told first, whatever the outcome. A refused lock, either of the two writes not
    // done, or a single name left unlisted is enough for false.
    return !save_lock_refuses(report.lock) && !not_written(report.kept) && !not_written(report.file) &&
           report.not_listed.empty();
}

// Works in two steps: the missing names are gathered while the roster is in memory, then the
// roster is freed and the names are registered one by one. A failure in the second step does not
// stop the remaining names; it shows in the result.
bool register_players(const League& league) {
    if (!roster_done(load_roster())) {
        free_roster();
        return false;
    }
    std::vector<std::string> missing;
    // A bowler with an empty player name has no player to register and is passed over.
    for (const LeagueTeam& t : league.teams)
        for (const LeagueBowler& b : t.bowlers)
            if (!b.player.empty() && !on_roster(b.player.c_str())) missing.push_back(b.player);
    // Taken before free_roster, while the count is still that of the loaded roster.
    const int room = kMaxPlayers - player_roster.count;
    free_roster();
    // All or nothing: with room for 3 and 4 names missing, the function returns before any game
    // file is made.
    if (static_cast<int>(missing.size()) > room) {
        say("the roster has room for " + std::to_string(room) + " more players, and the league has " +
            std::to_string(missing.size()) + " new ones");
        return false;
    }
    bool rebuild = false;
    bool listed = true;
    for (const std::string& name : missing) {
        char path[kGamePathBytes];
        game_file_path(path, sizeof path, name.c_str());
        // Opening for reading serves as the test for an existing file. Such a file is not created
        // anew, and its player is left to the rebuild after the loop.
        if (DosFile existing = dos_open(path, "r")) {
            rebuild = true;
            continue;
        }
        create_empty_file(path);
        // The call stands left of && so that it runs for this player even when an earlier one
        // failed; the other way round, one failure would skip the rest.
        listed = roster_done(record_player(name.c_str(), 0, 0, 0, 0, 0, 0)) && listed;
    }
    // Done once after the loop, however many of the names already had a game file.
    if (rebuild) listed = roster_done(rebuild_roster()) && listed;
    return listed;
}

}  // namespace

// The roster and the rules are checked in memory before the lock is taken, so a refused roster
// writes no league file. A return of 1 does not always mean that no league was made: when
// registering the players fails, the league file stays.
int make_league(const CommandLine& command) {
    if (!open_data_directory()) return 1;
    const std::string path = league_file_path(command.league.c_str());
    const std::string shown = sjis_to_utf8(path);
    std::string text;
    if (!read_roster_text(command.roster_file, text)) return 1;
    League league;
    // The name inside the league is UTF-8, while the path above is formed from the Shift-JIS name.
    league.name = sjis_to_utf8(command.league);
    std::vector<RosterRefusal> refusals;
    // Every refusal is printed, so that the user can correct the roster in one go. A line of 0
    // means the refusal belongs to no single line.
    if (!read_league_roster(text, league, refusals)) {
        for (const RosterRefusal& r : refusals)
            say(command.roster_file + (r.line ? " line " + std::to_string(r.line) : std::string()) + ": " + r.reason);
        say("no league made");
        return 1;
    }
    // The team size is the one read_league_roster left; the command line's rules do not set it.
    const int team_size = league.rules.team_size;
    league.rules = rules_of(command, league.rules);
    league.rules.team_size = team_size;
    // season_start is read without a test, so the parser must not let --weeks through without
    // --start. Without --every, gap_days keeps the value it has.
    if (command.season_weeks) {
        league.season.weeks = *command.season_weeks;
        // The date is packed as year * 10000 + month * 100 + day: 20250915 gives 2025, then 202509
        // % 100 = 9, then 15.
        league.season.year = static_cast<int>(*command.season_start / 10000);
        league.season.month = static_cast<int>(*command.season_start / 100 % 100);
        league.season.day = static_cast<int>(*command.season_start % 100);
        if (command.season_every) league.season.gap_days = *command.season_every;
    }
    // The league goes through its own reader before it is written, so that no
    // file is made that the next run would refuse.
    League check;
    LeagueFileError error;
    if (!parse_league(format_league(league), check, error)) {
        say("no league made: " + error.reason);
        return 1;
    }
    // Stays in scope to the end of the function, covering the test for an existing file, the write
    // and register_players, which counts on its caller holding the lock.
    const SaveLock lock = take_save_lock();
    if (!lock.ok) {
        say("no league made");
        return 1;
    }
    // Only a failure reported as Missing lets the command go on. A file that is there but cannot
    // be opened counts as existing, so it is not written over. The failure is looked at only after
    // the open has failed.
    if (DosFile existing = dos_open(path.c_str(), "r"); existing || dos_last_failure() != DosFailure::Missing) {
        say("the league " + shown + " is there already; nothing written");
        return 1;
    }
    std::string failure;
    if (!write_league_file(path.c_str(), league, failure)) {
        say("can't write " + shown + ": " + failure);
        return 1;
    }
    if (!register_players(league)) {
        say("the league " + shown + " was made, but its new players are not on the roster");
        return 1;
    }
    int bowlers = 0;
    for (const LeagueTeam& t : league.teams) bowlers += static_cast<int>(t.bowlers.size());
    std::string season;
    // A length of 0 means the league has no season, and the closing line then leaves it out.
    if (league.season.weeks > 0) {
        char first[16];
        std::snprintf(first, sizeof first, "%04d-%02d-%02d", league.season.year, league.season.month, league.season.day);
        season = ", " + std::to_string(league.season.weeks) + " weeks from " + first;
    }
    host_write_stdout("league " + league.name + " made: " + std::to_string(league.teams.size()) + " teams, " +
                      std::to_string(bowlers) + " bowlers" + season + " (" + shown + ")\n");
    return 0;
}

namespace {

// The league of the command line read from the data directory opened;
// false after saying why not.
bool read_league_file_of(const CommandLine& command, League& league) {
    // Does not open the data directory itself, so that import_league can call it with the
    // directory open and the lock already held.
    const std::string path = league_file_path(command.league.c_str());
    const std::string shown = sjis_to_utf8(path);
    LeagueFileError error;
    switch (read_league_file(path.c_str(), league, error)) {
    case LeagueRead::Loaded: return true;
    case LeagueRead::Missing: say("no league " + sjis_to_utf8(command.league) + ": no file " + shown); return false;
    case LeagueRead::Unreadable: say("can't read " + shown + ": " + error.reason); return false;
    case LeagueRead::Refused:
        say(shown + (error.line ? " line " + std::to_string(error.line) : std::string()) + ": " + error.reason +
            " (the file is left as it is)");
        return false;
    }
    // Each case above returns; a value outside them counts as a failure.
    return false;
}

// The league of the command line read; false after saying why not.
bool read_league_of(const CommandLine& command, League& league) {
    // The order matters: the league's path is formed after the settings are loaded.
    return open_data_directory() && read_league_file_of(command, league);
}

// Failures go to standard error, so a page sent to standard output is not mixed with messages.
bool put_output(const CommandLine& command, const std::string& page) {
    if (command.output_file.empty()) {
        host_write_stdout(page);
        return true;
    }
    std::string failure;
    if (host_write_file(command.output_file, page, &failure)) return true;
    say("can't write " + command.output_file + ": " + failure);
    return false;
}

}  // namespace

int print_recap(const CommandLine& command) {
    League league;
    if (!read_league_of(command, league)) return 1;
    if (league.weeks.empty()) {
        say("the league " + league.name + " has no week yet");
        return 1;
    }
    // The last week is the default. The empty league has returned above, so the subtraction cannot
    // wrap.
    std::size_t index = league.weeks.size() - 1;
    if (command.week) {
        // size() stands for not found, as no index reaches it. Week numbers are matched, not
        // positions: with weeks 1, 2 and 4, --week 4 gives index 2, and --week 3 leaves 3 and is
        // refused.
        index = league.weeks.size();
        for (std::size_t k = 0; k < league.weeks.size(); ++k)
            if (league.weeks[k].number == *command.week) index = k;
        if (index == league.weeks.size()) {
            say("the league " + league.name + " has no week " + std::to_string(*command.week));
            return 1;
        }
    }
    const WeekFigures week = figure_week(league, index);
    // Text is the fallback, for an empty format as for any other value.
    const std::string page = command.format == "json"   ? recap_json(week)
                             : command.format == "html" ? recap_html(week)
                                                        : recap_text(week);
    return put_output(command, page) ? 0 : 1;
}

int print_standings(const CommandLine& command) {
    League league;
    if (!read_league_of(command, league)) return 1;
    // A count of weeks from the start, not an index as in print_recap. Without --week a league
    // with no weeks goes through with 0, where the recap refuses it.
    std::size_t weeks = league.weeks.size();
    if (command.week) {
        // Here 0 can mean not found, because a match gives at least 1: with weeks 1, 2 and 4,
        // --week 4 gives 3, the standings after three weeks.
        weeks = 0;
        for (std::size_t k = 0; k < league.weeks.size(); ++k)
            if (league.weeks[k].number == *command.week) weeks = k + 1;
        if (weeks == 0) {
            say("the league " + league.name + " has no week " + std::to_string(*command.week));
            return 1;
        }
    }
    const StandingsSheet sheet = standings_sheet(league, weeks);
    const std::string page = command.format == "json"   ? standings_json(sheet)
                             : command.format == "html" ? standings_html(sheet)
                                                        : standings_text(sheet);
    return put_output(command, page) ? 0 : 1;
}

// The change is made twice: first to the copy read here, which gives the refusal or the closing
// message, then by the callback to the league on disk if that has moved on. It reads the file
// itself, not through read_league_of, because it needs the file's stamp.
int change_league_week(const CommandLine& command) {
    if (!open_data_directory()) return 1;
    const std::string path = league_file_path(command.league.c_str());
    const std::string shown = sjis_to_utf8(path);
    League league;
    LeagueFileError error;
    DosFileStamp known;
    switch (read_league_file(path.c_str(), league, error, &known)) {
    case LeagueRead::Loaded: break;
    case LeagueRead::Missing: say("no league " + sjis_to_utf8(command.league) + ": no file " + shown); return 1;
    case LeagueRead::Unreadable: say("can't read " + shown + ": " + error.reason); return 1;
    case LeagueRead::Refused:
        say(shown + (error.line ? " line " + std::to_string(error.line) : std::string()) + ": " + error.reason +
            " (the file is left as it is)");
        return 1;
    }
    WeekChangeAsk ask;
    ask.week = *command.week;
    // Move is what remains when none of the three flags is set, so the parser must have made sure
    // that week_move is there.
    ask.change = command.week_cancel     ? WeekChange::Cancel
                 : command.week_position ? WeekChange::Position
                 : command.week_restore  ? WeekChange::Restore
                                         : WeekChange::Move;
    // The other changes carry no date and leave these fields as WeekChangeAsk sets them.
    if (command.week_move) {
        ask.year = static_cast<int>(*command.week_move / 10000);
        ask.month = static_cast<int>(*command.week_move / 100 % 100);
        ask.day = static_cast<int>(*command.week_move % 100);
    }
    std::string done, why;
    if (!change_season_week(league, ask, done, why)) {
        say(league.name + ": " + why);
        return 1;
    }
    // Another Kegwise may have saved the league since it was read (a night's
    // games): the change is made again to the league as it left it, and
    // refused when it no longer can be (the week bowled meanwhile).
    std::string late_why;
    // late_why is captured by reference because it carries a refusal out of the callback, which
    // returns nothing itself.
    const auto apply = [&ask, &late_why](const League&, League& disk) {
        std::string ignored;
        // An empty late_why means success further down, so a refusal without a reason gets a text
        // of its own.
        if (!change_season_week(disk, ask, ignored, late_why) && late_why.empty()) late_why = "the week cannot change";
    };
    std::string failure;
    if (!save_league_change(path.c_str(), league, known, apply, failure)) {
        say("can't write " + shown + ": " + failure + "; nothing changed");
        return 1;
    }
    // Must come before the success message: save_league_change can return true although the
    // callback refused the change.
    if (!late_why.empty()) {
        say(league.name + ": " + late_why);
        return 1;
    }
    host_write_stdout(league.name + ": " + done + "\n");
    return 0;
}

int export_league(const CommandLine& command) {
    League league;
    if (!read_league_of(command, league)) return 1;
    // With --roster the output is the roster for a next season; without it, the league's sheet.
    return put_output(command, command.roster_given ? next_roster_csv(league) : league_sheet_csv(league)) ? 0 : 1;
}

namespace {

// The sheet's bytes, at most one more than kMaxSheetBytes (the import
// refuses that); false after saying why not.
bool read_sheet_bytes(const std::string& file, const std::string& shown, std::string& bytes) {
    // The file is opened by its real name, while messages use shown, which the caller has made fit
    // to print.
    HostInput input(file);
    if (!input.is_open()) {
        say("can't read " + shown + ": " + input.failure());
        return false;
    }
    char buf[65536];
    for (;;) {
        const long n = input.read(buf, sizeof buf);
        if (n < 0) {
            say("can't read " + shown + ": " + input.failure());
            return false;
        }
        if (n == 0) return true;
        bytes.append(buf, static_cast<std::size_t>(n));
        // Going over the limit is not a failure here. Reading just stops, with at most one block
        // too many in bytes, and import_league_sheet gives the refusal.
        if (bytes.size() > kMaxSheetBytes) return true;
    }
}

}  // namespace

// The sheet is read before the lock is taken, so waiting on a slow standard input does not keep
// other programs from saving.
int import_league(const CommandLine& command) {
    const std::string& file = command.league_import_file;
    const std::string shown_file = file == "-" ? std::string("standard input") : escape_control_bytes(file);
    std::string bytes;
    if (!read_sheet_bytes(file, shown_file, bytes)) return 1;
    if (!open_data_directory()) return 1;
    const std::string path = league_file_path(command.league.c_str());
    const std::string shown = sjis_to_utf8(path);
    // The league is read, the weeks added and the file replaced under one
    // hold of the save lock, so that no other program's save comes between.
    const SaveLock lock = take_save_lock();
    if (!lock.ok) {
        say("the data directory is busy; nothing imported");
        return 1;
    }
    League league;
    if (!read_league_file_of(command, league)) return 1;
    // Kept to work out the number of weeks added for the closing message: 5 before and 7 after
    // gives 2.
    const std::size_t before = league.weeks.size();
    std::vector<ImportError> errors;
    // A refusal drops the whole import: the league in memory is given up and the file is not
    // written, even if some lines were good.
    if (!import_league_sheet(bytes, league, errors)) {
        // The errors are gathered into one text and written in a single call. Control bytes in the
        // reasons are escaped before they reach the terminal.
        std::string text;
        for (const ImportError& e : errors)
            text += "kegwise: " + shown_file + (e.line ? " line " + std::to_string(e.line) : std::string()) + ": " +
                    escape_control_bytes(e.reason) + "\n";
        host_write_stderr(text);
        say("nothing imported into " + league.name + " (" + shown + " is left as it was)");
        return 1;
    }
    std::string failure;
    // Written directly, without the stamp and callback of change_league_week, because the lock has
    // been held since before the league was read.
    if (!write_league_file(path.c_str(), league, failure)) {
        say("can't write " + shown + ": " + failure + "; nothing imported");
        return 1;
    }
    const std::size_t added = league.weeks.size() - before;
    host_write_stdout(std::to_string(added) + (added == 1 ? " week" : " weeks") + " imported into " + league.name + " (" +
                      shown + ")\n");
    return 0;
}
