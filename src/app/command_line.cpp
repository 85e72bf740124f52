/*
 * Turns the program's arguments into a CommandLine, or into one error message and false. The words
 * are taken from left to right: an option is looked up in a table, its value is checked and
 * stored, and a word that is no option is the PLAYER. Only when all words are in are the
 * combinations judged, so the order of the options does not matter there. The functions share the
 * error string, which has to be empty at the start: the checks of combinations read an empty
 * string as success. The help text stands at the end.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/player_name.h"
#include "game/ordering.h"
#include "platform/dos/clock.h"
#include "platform/dos/sjis.h"
#include "text/control_bytes.h"

namespace {

// The values are only compared and switched on, so their order means nothing. A new option needs a
// value here, a row in kOptions and a case in apply; a league option also needs its case in
// apply_league. Without a row the option is unknown to parse_option.
enum class Opt {
    Keys, KeysFile, Screen, Png, Clock, Keyboard, Sheet, Stats, Help, Version, ListPlayers,
    Report, Export, Import, Format, Output, Since, Until, Handicap, Window, Scale, Lang, Pins, NoLock, DateOrder, AllowDuplicates,
    Encoding, Plane, SplitMarks,
    LeagueNew, LeagueImport, LeagueExport, Roster, Points, MatchPoints, Absent, Vacancy, Games, Establish, HandicapCap, ByeMinus, SeasonWeeks, SeasonStart, SeasonEvery, Ties, Recap, Standings, Week, Night, LeagueScreen,
    LeagueWeek, WeekCancel, WeekMove, WeekPosition, WeekRestore,
    Serve, Listen, TokenFile,
};

// One spelling of an option. Two rows may lead to the same Opt, as --help and -h do.
struct OptionSpec {
    const char* name;
    Opt opt;
    // True for an option with at least one value. Three options need more than this flag can say,
    // and parse_option treats them by themselves: --roster may stand without its FILE, and
    // --import and --league-import take a second word.
    bool takes_value;
};

// Searched from the top for an exact match, so abbreviations are not accepted and the order of the
// rows has no effect as long as the names differ. --week and --weeks are two options: a week's
// number and the length of a season.
const OptionSpec kOptions[] = {
    {"--keys", Opt::Keys, true},       {"--keys-file", Opt::KeysFile, true}, {"--screen", Opt::Screen, true},
    {"--png", Opt::Png, true},         {"--clock", Opt::Clock, true},        {"--keyboard", Opt::Keyboard, true},
    {"--sheet", Opt::Sheet, true},     {"--stats", Opt::Stats, true},        {"--help", Opt::Help, false},
    {"-h", Opt::Help, false},          {"--version", Opt::Version, false},
    // Not in --help: the player names for the shell's completion.
    {"--list-players", Opt::ListPlayers, false},
    {"--report", Opt::Report, true},   {"--export", Opt::Export, true},      {"--import", Opt::Import, true},
    {"--format", Opt::Format, true},   {"--since", Opt::Since, true},        {"--until", Opt::Until, true},
    {"--handicap", Opt::Handicap, true}, {"--output", Opt::Output, true},
    {"--date-order", Opt::DateOrder, true}, {"--allow-duplicates", Opt::AllowDuplicates, false},
    {"--encoding", Opt::Encoding, true},
    {"--window", Opt::Window, false},  {"--scale", Opt::Scale, true},
    {"--lang", Opt::Lang, true},
    {"--pins", Opt::Pins, false},      {"--no-lock", Opt::NoLock, false},
    {"--league-new", Opt::LeagueNew, true}, {"--roster", Opt::Roster, true},
    {"--league-import", Opt::LeagueImport, true}, {"--league-export", Opt::LeagueExport, true}, {"--points", Opt::Points, true},
    {"--match-points", Opt::MatchPoints, true}, {"--absent", Opt::Absent, true}, {"--vacancy", Opt::Vacancy, true},
    {"--games", Opt::Games, true}, {"--establish", Opt::Establish, true}, {"--handicap-cap", Opt::HandicapCap, true},
    {"--bye-minus", Opt::ByeMinus, true},
    {"--weeks", Opt::SeasonWeeks, true}, {"--start", Opt::SeasonStart, true}, {"--every", Opt::SeasonEvery, true},
    {"--ties", Opt::Ties, true}, {"--recap", Opt::Recap, true}, {"--standings", Opt::Standings, true}, {"--week", Opt::Week, true},
    {"--night", Opt::Night, true},
    {"--league", Opt::LeagueScreen, true},
    {"--league-week", Opt::LeagueWeek, true}, {"--cancel", Opt::WeekCancel, false}, {"--move", Opt::WeekMove, true},
    {"--position", Opt::WeekPosition, false}, {"--restore", Opt::WeekRestore, false},
    {"--plane", Opt::Plane, true},     {"--split-marks", Opt::SplitMarks, true},
    {"--serve", Opt::Serve, false},    {"--listen", Opt::Listen, true},      {"--token-file", Opt::TokenFile, true},
};

// Checks a PLAYER by the rule of player_argument and stores the name in the form that function
// gives it. The options that name a player and the plain PLAYER word both come through here, so
// they refuse the same names with the same message.
bool store_player(const std::string& arg, std::string& into, std::string& error) {
    if (!player_argument(arg.c_str(), into)) {
        // A refused name may hold the very control characters the rule forbids, so it goes through
        // escape_control_bytes before it is put into the message.
        error = "bad player name '" + escape_control_bytes(arg) +
                "': a name is 1 to 8 bytes without spaces, control characters or any of \" * + , . / : ; < = > ? [ \\ ] |";
        return false;
    }
    return true;
}

// Stores an option's value when it is one of its two words, else words what to give.
bool store_either(const char* option, const std::string& value, const char* one, const char* other, const char* give,
                  std::string& into, std::string& error) {
    // The comparison is exact, so "JIS" is not "jis". On a refusal the target keeps its old value;
    // for these options an empty string is how the later checks know that nothing was given.
    if (value != one && value != other) {
        error = std::string("bad ") + option + " '" + value + "': " + give;
        return false;
    }
    into = value;
    return true;
}

bool store_format(const std::string& value, CommandLine& out, std::string& error) {
    // Takes every word that some command accepts. Which command goes with which format can't be
    // told yet, because --format may stand before the command; the checks of combinations settle
    // it, for instance that --report does not write csv.
    if (value != "text" && value != "json" && value != "html" && value != "csv") {
        error = "bad --format '" + value + "': give text, json or html (--report), csv or json (--export, --import)";
        return false;
    }
    out.format = value;
    return true;
}

// YYYY-MM-DD, a day of the calendar.
bool store_date(const char* option, const std::string& value, std::optional<std::int64_t>& into, std::string& error) {
    int y = 0, m = 0, d = 0, n = 0;
    // sscanf alone is too generous: it skips blanks before a number and takes a sign. "2026- 1- 1"
    // has ten characters and would give three numbers, but its sixth character is no digit, so it
    // is refused. The count n must reach 10, which means the whole text was used.
    const bool form = value.size() == 10 && std::sscanf(value.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) == 3 && n == 10 &&
                      value[4] == '-' && value[7] == '-' && std::isdigit(static_cast<unsigned char>(value[5])) &&
                      std::isdigit(static_cast<unsigned char>(value[8]));
    // The form is tested first, then the ranges. The month has to be in 1 to 12 before
    // days_in_month is asked, and the order of the || sees to that. 2026-02-30 has the right form
    // and fails on the day.
    if (!form || y < 1 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) {
        error = std::string("bad ") + option + " '" + value + "': give a date as YYYY-MM-DD";
        return false;
    }
    // The date becomes one number whose order is the order of the calendar: 2026-12-20 is
    // 20261220. That is why a plain comparison is enough for --since against --until and for the
    // limits of a league's weeks.
    into = std::int64_t{y} * 10000 + m * 100 + d;
    return true;
}

// BASIS:PERCENT, whole numbers 0..999 and 0..100.
bool store_handicap(const std::string& value, CommandLine& out, std::string& error) {
    int basis = -1, percent = -1, n = 0;
    // Only digits and colons get as far as sscanf, which would otherwise take signs and blanks.
    const bool digits = !value.empty() && value.find_first_not_of("0123456789:") == std::string::npos;
    // "220:90" gives 220 and 90 with n 6, the full length. In "1000:90" the first number stops
    // after three digits, a 0 stands where the colon should be, and only one number is read, so it
    // is refused. A second colon leaves n short of the length.
    if (!digits || std::sscanf(value.c_str(), "%3d:%3d%n", &basis, &percent, &n) != 2 ||
        n != static_cast<int>(value.size()) || basis > 999 || percent > 100) {
        error = "bad --handicap '" + value + "': give BASIS:PERCENT, e.g. 220:90 (basis 0 to 999, percent 0 to 100)";
        return false;
    }
    // Both members are set together and only after every test, so the checks below look at the
    // basis alone to learn whether a handicap was given.
    out.handicap_basis = basis;
    out.handicap_percent = percent;
    return true;
}

// A whole number lowest..highest.
bool store_whole(const char* option, const std::string& value, int lowest, int highest, std::optional<int>& into,
                 std::string& error) {
    int v = -1, n = 0;
    // At most four characters, all digits, so the number can't overflow an int and has no sign.
    // Leading zeros count as characters: "0010" is 10, but "00010" is refused. The highest limit
    // that makes sense for a caller is therefore 9999, the one --week uses.
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos ||
        std::sscanf(value.c_str(), "%d%n", &v, &n) != 1 || v < lowest || v > highest) {
        error = std::string("bad ") + option + " '" + value + "': give a whole number from " + std::to_string(lowest) +
                " to " + std::to_string(highest);
        return false;
    }
    into = v;
    return true;
}

// GAME:SERIES, points 0..99 each.
bool store_points(const char* option, const std::string& value, std::optional<int>& game, std::optional<int>& series,
                  std::string& error) {
    const std::size_t colon = value.find(':');
    std::string ignored;
    // The text is split at the first colon. In "1:2:3" the second half is "2:3", which store_whole
    // refuses because of its colon; an empty half is refused too. The messages of store_whole
    // would quote only a half, so they go to a string nobody reads and the whole value is quoted
    // here. The game's points may be stored already when the series is refused, but the false
    // return ends the parse.
    if (colon == std::string::npos || !store_whole(option, value.substr(0, colon), 0, 99, game, ignored) ||
        !store_whole(option, value.substr(colon + 1), 0, 99, series, ignored)) {
        error = std::string("bad ") + option + " '" + value + "': give GAME:SERIES, the points a game won and for the series (0 to 99), e.g. 1:1";
        return false;
    }
    return true;
}

bool store_league(const std::string& value, CommandLine& out, std::string& error) {
    // The league commands share one member for their LEAGUE, and a filled one is the sign that
    // such a command came before. Giving the same command twice is refused for the same reason.
    if (!out.league.empty()) {
        error = "one league at a time (--league-new, --league-import, --league-export, --recap, --standings and --night "
                "exclude each other)";
        return false;
    }
    if (!player_argument(value.c_str(), out.league)) {
        error = "bad league name '" + value + "': a name is 1 to 8 bytes without spaces, control characters or any of \" * + , . / : ; < = > ? [ \\ ] |";
        return false;
    }
    return true;
}

// Stores the options of the leagues and returns false with a message for a bad value. It is
// reached only through the case list in apply, which names the same options as this switch. An
// option added there but not here would end in the default, which returns false and leaves the
// error empty.
bool apply_league(Opt opt, const std::string& value, CommandLine& out, std::string& error) {
    switch (opt) {
    case Opt::LeagueNew: out.want_league_new = true; return store_league(value, out, error);
    case Opt::LeagueExport: out.want_league_export = true; return store_league(value, out, error);
    case Opt::LeagueImport: return true;  // taken with its two words by parse_option
    case Opt::Recap: out.want_recap = true; return store_league(value, out, error);
    case Opt::Standings: out.want_standings = true; return store_league(value, out, error);
    case Opt::Night: out.want_night = true; return store_league(value, out, error);
    case Opt::LeagueScreen: out.want_league_screen = true; return store_league(value, out, error);
    case Opt::LeagueWeek: out.want_league_week = true; return store_league(value, out, error);
    // The three changes without a value only set a flag. That exactly one change was asked for,
    // and for --league-week, is checked when all the words are in.
    case Opt::WeekCancel: out.week_cancel = true; return true;
    case Opt::WeekPosition: out.week_position = true; return true;
    case Opt::WeekRestore: out.week_restore = true; return true;
    case Opt::WeekMove:
        if (!store_date("--move", value, out.week_move, error)) return false;
        // store_date takes any year from 1 on, so the narrower limits of a season are tested here.
        // The member may be read without a test because store_date has just filled it.
        if (*out.week_move < 19800101 || *out.week_move > 20991231) {
            error = "bad --move '" + value + "': a league's weeks are in 1980 to 2099";
            return false;
        }
        return true;
    case Opt::Roster:
        // The FILE --league-new reads; none for --league-export's roster.
        out.roster_given = true;
        // The value is empty when --roster stood alone. The checks tell the two uses apart by the
        // pair: roster_given with an empty name suits --league-export, while --league-new needs a
        // name.
        out.roster_file = value;
        return true;
    case Opt::Points: return store_points("--points", value, out.points_game, out.points_series, error);
    case Opt::MatchPoints: return store_points("--match-points", value, out.match_game, out.match_series, error);
    case Opt::Absent: return store_whole("--absent", value, 0, 300, out.absent, error);
    case Opt::Vacancy: return store_whole("--vacancy", value, 0, 300, out.vacancy, error);
    case Opt::Games: return store_whole("--games", value, 1, 5, out.games, error);
    case Opt::Establish: return store_whole("--establish", value, 1, 99, out.establish, error);
    case Opt::ByeMinus: return store_whole("--bye-minus", value, 0, 300, out.bye_minus, error);
    case Opt::HandicapCap: return store_whole("--handicap-cap", value, 0, 300, out.handicap_cap, error);
    case Opt::SeasonWeeks: return store_whole("--weeks", value, 1, 200, out.season_weeks, error);
    case Opt::SeasonEvery: return store_whole("--every", value, 1, 99, out.season_every, error);
    case Opt::SeasonStart:
        if (!store_date("--start", value, out.season_start, error)) return false;
        // The same limits as for --move, so a season can't start on a date that a single week
        // could not be moved to.
        if (*out.season_start < 19800101 || *out.season_start > 20991231) {
            error = "bad --start '" + value + "': a league's weeks are in 1980 to 2099";
            return false;
        }
        return true;
    case Opt::Week: return store_whole("--week", value, 1, 9999, out.week, error);
    // The text stays empty when --ties is not given, and check_league_options uses that to see
    // whether any rule was set.
    case Opt::Ties: return store_either("--ties", value, "split", "none", "give split or none", out.ties, error);
    default: return false;
    }
}

// Stores the value of one option, already cut from the words by parse_option. For an option
// without a value the string is empty. Options with a limited set of values are checked here;
// whether they go together with the others is left to check_combination.
bool apply(Opt opt, const std::string& value, CommandLine& out, std::string& error) {
    switch (opt) {
    // has_keys is set beside the text because the script may be empty: "--keys=" is still a run
    // with a key script, and the checks that refuse one for --stats or --window have to see it.
    case Opt::Keys: out.keys_script = value; out.has_keys = true; return true;
    case Opt::KeysFile: out.keys_file = value; out.has_keys = true; return true;
    case Opt::Screen: out.screen_path = value; return true;
    case Opt::Png: out.png_path = value; return true;
    case Opt::Clock:
        out.clock = value;
        if (!clock_fix(value.c_str())) {
            error = "bad --clock '" + value + "': give a moment as 'YYYY-MM-DD HH:MM:SS' (1980 to 2099)";
            return false;
        }
        clock_unfix();  // only checked here; the program fixes it when it runs
        return true;
    case Opt::Keyboard: return store_either("--keyboard", value, "jis", "us", "give jis or us", out.keyboard, error);
    case Opt::Lang: return store_either("--lang", value, "ja", "en", "give ja or en", out.lang, error);
    // The flag is set before the name is checked, so on a refusal it is already true. That does no
    // harm to the later checks, because a false return stops the parse before they run.
    case Opt::Sheet: out.want_sheet = true; return store_player(value, out.sheet, error);
    case Opt::Stats: out.want_stats = true; return store_player(value, out.stats, error);
    case Opt::Report: out.want_report = true; return store_player(value, out.report, error);
    case Opt::Export: out.want_export = true; return store_player(value, out.export_player, error);
    // The PLAYER of the import is not handled here: parse_option has checked and stored it just
    // before, since apply gets only one value.
    case Opt::Import: out.want_import = true; out.import_file = value; return true;
    case Opt::Format: return store_format(value, out, error);
    case Opt::Output:
        // An empty name can't be stored, because an empty output_file means everywhere below that
        // --output was not given. The option would then vanish without a message.
        if (value.empty()) {
            error = "--output needs a FILE";
            return false;
        }
        out.output_file = value;
        return true;
    case Opt::Since: return store_date("--since", value, out.since, error);
    case Opt::Until: return store_date("--until", value, out.until, error);
    case Opt::Handicap: return store_handicap(value, out, error);
    case Opt::DateOrder:
        return store_either("--date-order", value, "mdy", "dmy", "give mdy (12/01/2026 is December 1) or dmy (1 December)",
                            out.date_order, error);
    case Opt::AllowDuplicates: out.allow_duplicates = true; return true;
    case Opt::Encoding:
        return store_either("--encoding", value, "utf-8", "sjis",
                            "give utf-8 or sjis (Shift-JIS as Japanese spreadsheets save it)", out.encoding, error);
    case Opt::Help: out.help = true; return true;
    case Opt::Version: out.version = true; return true;
    case Opt::ListPlayers: out.list_players = true; return true;
    case Opt::Window: out.window = true; return true;
    case Opt::Pins: out.pins = true; return true;
    case Opt::NoLock: out.no_lock = true; return true;
    // These cases only pass the option on. The list has to name every option that apply_league
    // handles, else the option would drop out of this switch to the return at its end.
    case Opt::LeagueNew: case Opt::LeagueImport: case Opt::LeagueExport: case Opt::Roster: case Opt::Points: case Opt::MatchPoints: case Opt::Absent:
    case Opt::Vacancy: case Opt::Games: case Opt::Establish: case Opt::ByeMinus: case Opt::HandicapCap: case Opt::Ties:
    case Opt::SeasonWeeks: case Opt::SeasonStart: case Opt::SeasonEvery:
    case Opt::LeagueWeek: case Opt::WeekCancel: case Opt::WeekMove: case Opt::WeekPosition: case Opt::WeekRestore:
    case Opt::Recap: case Opt::Standings: case Opt::Week: case Opt::Night: case Opt::LeagueScreen:
        return apply_league(opt, value, out, error);
    case Opt::Plane:
        if (value != "braille" && value != "blocks" && value != "off") {
            error = "bad --plane '" + value + "': give braille, blocks or off";
            return false;
        }
        out.plane = value;
        return true;
    case Opt::SplitMarks: return store_either("--split-marks", value, "circled", "plain", "give circled or plain", out.split_marks, error);
    case Opt::Serve: out.serve = true; return true;
    case Opt::Listen: out.listen = value; return true;
    case Opt::TokenFile:
        // Refused for the same reason as an empty --output: check_combination takes an empty
        // token_file for an option not given.
        if (value.empty()) {
            error = "--token-file needs a FILE";
            return false;
        }
        out.token_file = value;
        return true;
    case Opt::Scale:
        // std::stoi throws on a text without a number and on one too large, so the length and the
        // digits are tested first and the || stops there. "0" and "17" pass those tests and fail
        // on the range. Since 0 is refused, a scale of 0 can stand for "not given" in
        // check_combination.
        if (value.size() < 1 || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(value) < 1 || std::stoi(value) > 16) {
            error = "bad --scale '" + value + "': give a whole factor from 1 to 16";
            return false;
        }
        out.scale = std::stoi(value);
        return true;
    }
    // Not reached for an option that has a case above. The switch has no default on purpose of
    // reading: a missing case shows up as this return, false without a message.
    return false;
}

// --league-week LEAGUE --week N and one change; false when it is not that command.
bool check_league_week(const CommandLine& out, std::string& error) {
    // Each bool adds 0 or 1, and the optional date counts as one when it is set, so the sum is the
    // number of changes asked for.
    const int changes = out.week_cancel + out.week_position + out.week_restore + (out.week_move ? 1 : 0);
    // Without --league-week a change is an error, and true tells the caller that the matter is
    // settled. With no change either the result is false and the caller goes on with its own
    // checks.
    if (!out.want_league_week) {
        if (changes) error = "--cancel, --move, --position and --restore go with --league-week";
        return changes > 0;
    }
    // Three tests in order: options that belong elsewhere, then a missing week, then the number of
    // changes. "--league-week L --week 3 --cancel" passes all three and leaves the error empty;
    // adding --restore makes two changes and gets the last message.
    if (out.want_report || out.want_export || out.want_import || out.want_sheet || out.want_stats || !out.player.empty() ||
        out.has_keys || out.window || out.pins || !out.format.empty() || !out.output_file.empty() || out.handicap_basis ||
        out.serve || !out.roster_file.empty() || out.points_game || out.match_game || out.absent || out.vacancy ||
        out.games || out.establish || out.bye_minus || out.handicap_cap || !out.ties.empty() || out.season_weeks ||
        out.season_start || out.season_every)
        error = "--league-week changes a week of the season: it takes its own LEAGUE, --week N and one of --cancel, "
                "--move DATE, --position and --restore, and nothing else";
    else if (!out.week) error = "--league-week needs --week N";
    else if (changes != 1) error = "--league-week takes one of --cancel, --move DATE, --position and --restore";
    // True even when an error was set: it says that the command was --league-week, not that it was
    // right. The caller reads the error string for that.
    return true;
}

// The league's commands: alone, with the options each takes.
void check_league_options(const CommandLine& out, std::string& error) {
    // A command line settled there must not go on, because the chain below would refuse its --week
    // as belonging to other commands.
    if (check_league_week(out, error)) return;
    // True when at least one rule of a league was given. The roster and the season's options are
    // left out, since they have branches and messages of their own; --roster also goes with
    // --league-export.
    const bool rules = out.points_game || out.match_game || out.absent || out.vacancy || out.games || out.establish || out.bye_minus ||
                       out.handicap_cap || !out.ties.empty();
    // The league screen is not counted here, because its own branch in the chain refuses more than
    // this group does.
    const bool league = out.want_league_new || out.want_recap || out.want_night || out.want_standings;
    const bool sheet = out.want_league_import || out.want_league_export;
    // One chain, so the first branch that fits gives the message and the narrow cases stand before
    // the general ones: --league-export with --points is told about its rules before the branch
    // that would send it to --league-new. Further down, the season test compares two negations to
    // find one option without the other: --weeks 10 without --start gives false != true and is
    // refused, while both or neither pass. The last part of that test refuses --every without
    // --weeks. A new command should be placed before the general branches that would catch it.
    if (sheet && (out.want_report || out.want_export || out.want_import || out.want_sheet || out.want_stats))
        error = "--league-import and --league-export exclude --report, --export, --import, --sheet and --stats";
    else if (sheet && (out.window || out.pins || out.has_keys || out.handicap_basis || !out.player.empty() || out.week))
        error = "--league-import and --league-export take their own LEAGUE and no PLAYER, key script, --window, --pins, "
                "--handicap or --week";
    else if (sheet && rules)
        error = "--league-import and --league-export keep the league's rules: set them with --league-new or on the league screen";
    else if (sheet && !out.format.empty() && out.format != "csv")
        error = "--league-import and --league-export read and write csv, not " + out.format;
    else if (sheet && (out.since || out.until || !out.date_order.empty() || out.allow_duplicates || !out.encoding.empty()))
        error = "--since, --until, --date-order, --allow-duplicates and --encoding are for players' games, not a league's "
                "week sheet (its dates are YYYY-MM-DD; UTF-8 or Shift-JIS is found by itself)";
    else if (out.want_league_import && (out.roster_given || !out.output_file.empty()))
        error = "--league-import FILE LEAGUE reads a week sheet: it takes no --roster or --output";
    else if (out.want_league_export && !out.roster_file.empty())
        error = "--league-export LEAGUE --roster writes the next season's roster and reads no FILE ('" + out.roster_file +
                "'): give --output FILE to write it to a file (--roster FILE is the roster --league-new reads)";
    else if (out.want_league_screen && (out.want_report || out.want_export || out.want_import || out.want_sheet ||
                                   out.want_stats || !out.player.empty() || rules || !out.roster_file.empty() ||
                                   out.week || out.pins || !out.format.empty() || !out.output_file.empty() ||
                                   out.handicap_basis))
        error = "--league shows the league screen: it takes no PLAYER, other command, league rule, --roster, --week, "
                "--pins, --format, --output or --handicap";
    else if (out.want_standings && (out.want_report || out.want_export || out.want_import || out.want_sheet || out.want_stats))
        error = "--standings excludes --report, --export, --import, --sheet and --stats";
    else if (out.want_standings && (out.window || out.pins || out.has_keys || out.handicap_basis || !out.player.empty()))
        error = "--standings writes a sheet: it takes no PLAYER, key script, --window, --pins or --handicap";
    else if (out.want_standings && out.format == "csv")
        error = "--standings writes text, json or html, not csv";
    else if (league && (out.want_report || out.want_export || out.want_import || out.want_sheet || out.want_stats))
        error = "--league-new, --recap and --night exclude --report, --export, --import, --sheet and --stats";
    else if ((out.want_league_new || out.want_recap) && (out.window || out.pins))
        error = "--league-new and --recap write files: they take no --window or --pins";
    else if (league && !out.player.empty()) error = "--league-new, --recap and --night take their own LEAGUE and no PLAYER";
    else if (!out.want_league_new && (rules || (out.roster_given && !out.want_league_export)))
        error = "--roster, --points, --match-points, --absent, --vacancy, --games, --establish, --bye-minus, --handicap-cap and --ties go with --league-new"
                " (--roster FILE: the roster it reads); --roster without a FILE goes with --league-export LEAGUE (the next season's roster)";
    else if (!out.want_league_new && (out.season_weeks || out.season_start || out.season_every))
        error = "--weeks, --start and --every go with --league-new";
    else if (out.want_league_new && out.roster_file.empty())
        error = "--league-new needs --roster FILE (the roster CSV the league is made of)";
    else if (out.want_league_new && (!out.season_weeks != !out.season_start || (out.season_every && !out.season_weeks)))
        error = "a season is --weeks M and --start YYYY-MM-DD together (and --every DAYS with them)";
    else if (out.want_league_new && (out.has_keys || !out.format.empty() || !out.output_file.empty() || out.week))
        error = "--league-new takes no key script, --format, --output or --week";
    else if (out.want_league_new && out.handicap_basis && *out.handicap_basis > 300)
        error = "bad --handicap: a league's basis is 0 to 300";
    else if (out.week && !out.want_recap && !out.want_night && !out.want_standings)
        error = "--week goes with --recap, --standings, --night and --league-week";
    else if (out.want_recap && (out.has_keys || out.handicap_basis))
        error = "--recap takes no key script or --handicap (the league's rules give the handicap)";
    else if (out.want_recap && out.format == "csv") error = "--recap writes text, json or html, not csv";
    else if (out.want_night && (!out.format.empty() || !out.output_file.empty() || out.handicap_basis))
        error = "--night shows the screen: it takes no --format, --output or --handicap";
}

// --report, --export and --import: one at a time, alone, with the options each takes.
void check_report_options(const CommandLine& out, std::string& error) {
    // The league commands have been judged by check_league_options and have to leave here.
    // "--recap L --format html" is right, but it counts as no report command, so the chain below
    // would refuse its --format.
    if (out.want_league_new || out.want_recap || out.want_night || out.want_league_screen || out.want_standings ||
        out.want_league_import || out.want_league_export || out.want_league_week)
        return;
    // The sum of three bools: 0 for none of the commands, more than 1 for a clash.
    const int commands = out.want_report + out.want_export + out.want_import;
    // The options that choose or rate games for a report. A basis is enough to find --handicap,
    // since store_handicap sets both of its numbers together.
    const bool ranged = out.since || out.until || out.handicap_basis;
    // Each branch may rely on those before it: after the first, at most one command is left, and
    // after the one for no command, a date range must belong to a command. "--import f.csv P1
    // --since 2026-01-01" gets past those and is caught as a --report option. In the last branch
    // equal dates pass, which leaves a range of one day.
    if (commands > 1) error = "--report, --export and --import exclude each other";
    else if (commands == 1 && (out.want_sheet || out.want_stats)) error = "--sheet and --stats exclude --report, --export and --import";
    else if (commands == 1 && (out.has_keys || !out.player.empty()))
        error = "--report, --export and --import take their own PLAYER and no key script";
    else if (commands == 0 && (!out.format.empty() || ranged || !out.output_file.empty()))
        error = "--format, --output, --since, --until and --handicap go with --report (--format and --output also with --export)";
    else if ((!out.date_order.empty() || out.allow_duplicates) && !out.want_import)
        error = "--date-order and --allow-duplicates go with --import";
    else if (!out.encoding.empty() && !out.want_import) error = "--encoding goes with --import";
    else if (!out.encoding.empty() && out.format == "json")
        error = "--encoding is for a CSV: JSON is always UTF-8";
    else if (out.want_import && !out.output_file.empty()) error = "--import writes no page and takes no --output";
    else if (out.want_import && (out.format == "text" || out.format == "html"))
        error = "--import reads csv or json, not " + out.format;
    else if (!out.want_report && ranged) error = "--since, --until and --handicap go with --report only";
    else if (out.want_report && out.format == "csv") error = "--report writes text, json or html, not csv";
    else if (out.want_export && (out.format == "text" || out.format == "html"))
        error = "--export writes csv or json, not " + out.format;
    else if (out.since && out.until && *out.since > *out.until) error = "--since is after --until";
}

bool check_combination(const CommandLine& out, std::string& error) {
    // The first branch that fits decides the message. --serve looks at player_given and not at the
    // name, so even an empty PLAYER word is refused with it, while the branches for other commands
    // test the name itself. For --scale, 0 means that the option was not given.
    if (!out.keys_script.empty() && !out.keys_file.empty()) error = "--keys and --keys-file exclude each other";
    else if ((!out.screen_path.empty() || !out.png_path.empty()) && !out.has_keys)
        error = "--screen and --png need a key script (--keys or --keys-file)";
    else if (out.want_sheet && out.want_stats) error = "--sheet and --stats exclude each other";
    else if ((out.want_sheet || out.want_stats) && (out.has_keys || !out.player.empty()))
        error = "--sheet and --stats take their own PLAYER and no key script";
    else if (out.window && (out.has_keys || out.want_sheet || out.want_stats || out.want_report || out.want_export ||
                            out.want_import))
        error = "--window shows the screens: it takes no key script, --sheet, --stats, --report, --export or --import";
    else if (out.scale != 0 && !out.window) error = "--scale is the window's: give it with --window";
    else if (out.pins && (out.want_sheet || out.want_stats || out.want_report || out.want_export || out.want_import))
        error = "--pins is for entering games on the screens: it takes no --sheet, --stats, --report, --export or --import";
    else if ((!out.listen.empty() || !out.token_file.empty()) && !out.serve)
        error = "--listen and --token-file go with --serve";
    else if (out.serve && (out.has_keys || out.window || out.want_sheet || out.want_stats || out.want_report ||
                           out.want_export || out.want_import || out.player_given || !out.format.empty() ||
                           !out.output_file.empty() || out.want_league_new || out.want_recap || out.want_night ||
                           out.want_league_screen || out.want_standings || out.want_league_import ||
                           out.want_league_export))
        error = "--serve serves every player's games: it takes no PLAYER, key script, --window or other command";
    // The next check runs only while there is no error, for it would write its own message over
    // the first one. The league's options come before the report's, because the latter leave the
    // league commands to them.
    if (error.empty()) check_league_options(out, error);
    if (error.empty()) check_report_options(out, error);
    // The string is the verdict of all three checks. A message left over from before the call
    // would make a good command line fail.
    return error.empty();
}

// One option at argv[i] (as "--name value" or "--name=value"); advances i.
bool parse_option(int argc, char** argv, int& i, CommandLine& out, std::string& error) {
    std::string arg = argv[i];
    std::string value;
    bool inline_value = false;
    // Cut at the first '=', so the value may contain more of them: "--keys=a=b" is --keys with
    // "a=b". Only words with two dashes are cut; "-h=x" stays whole and is unknown. The value is
    // copied before arg is shortened, as it is the part that gets lost.
    if (std::size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
        value = arg.substr(eq + 1);
        arg.resize(eq);
        inline_value = true;
    }
    // Once a row matches, every path in the body returns, so the loop goes on only past rows that
    // do not fit.
    for (const OptionSpec& o : kOptions) {
        if (arg != o.name) continue;
        if (!o.takes_value) {
            // inline_value and not the value is tested, so "--window=" is refused as well,
            // although its value is empty.
            if (inline_value) error = arg + " takes no value";
            return error.empty() && apply(o.opt, value, out, error);
        }
        // The word after it is only looked at here; if it is a FILE, the general code below takes
        // it and moves i. A lone "-" counts as a FILE, not as an option. A name that begins with a
        // dash has to be written as --roster=-name, which skips this test.
        if (o.opt == Opt::Roster && !inline_value) {
            // --roster FILE (--league-new) or --roster alone (--league-export):
            // the next word is its FILE unless it is an option.
            if (i + 1 >= argc || (argv[i + 1][0] == '-' && argv[i + 1][1] != '\0')) return apply(o.opt, "", out, error);
        }
        if (o.opt == Opt::LeagueImport) {
            // Two more words are needed, or one when the FILE came after the '='. For
            // "--league-import f L" argc is 4 and i is 1: 3 is below 4, so both are there. The
            // test comes before either word is read, and i then moves over each word as it is
            // taken.
            if (i + (inline_value ? 1 : 2) >= argc) {
                error = "--league-import needs a FILE and a LEAGUE";
                return false;
            }
            out.want_league_import = true;
            out.league_import_file = inline_value ? value : std::string(argv[++i]);
            if (out.league_import_file.empty()) {
                error = "--league-import needs a FILE and a LEAGUE";
                return false;
            }
            // Returns without apply: both words are stored by now, and store_league also refuses a
            // second league command.
            return store_league(argv[++i], out, error);
        }
        if (!inline_value) {
            // The word that follows is the value whatever it looks like, even with a dash in
            // front. So "--import - P1" gives "-" as the FILE, and "--keys --help" would type
            // "--help".
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (o.opt == Opt::Import) {
            // i stands on the FILE here, or on the option itself when the FILE came after the '=',
            // so the PLAYER is the next word in both forms. In "--import f.csv P1" i goes from 1
            // to 2 and then to 3.
            if (i + 1 >= argc) {
                error = "--import needs a FILE and a PLAYER";
                return false;
            }
            if (!store_player(argv[++i], out.import_player, error)) return false;
        }
        return apply(o.opt, value, out, error);
    }
    // Reached only when no row matched. arg has lost its "=value" by now, so the message names the
    // option alone.
    error = "unknown option " + arg;
    return false;
}

}  // namespace

// The one rule for names, used for players and leagues alike in this file. The result goes into
// name, in the form player_name_from_utf8 gives it, and false means that the text is no valid
// name.
bool player_argument(const char* utf8, std::string& name) { return player_name_from_utf8(utf8, name); }

// The caller passes a fresh CommandLine and an empty error; members that no option touches keep
// the values they came with. False is returned at the first bad word, and out may then be filled
// in part.
bool parse_command_line(int argc, char** argv, CommandLine& out, std::string& error) {
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The first "--" is dropped and ends the options, so a name after it may begin with a
        // dash. A second "--" is no longer special and is read as a PLAYER. Before that a lone "-"
        // is also a PLAYER word, since an option needs more than one character.
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            // i is passed by reference: parse_option leaves it on the last word it used, and the
            // loop steps on from there.
            if (!parse_option(argc, argv, i, out, error)) return false;
        } else if (out.player_given) {
            // The flag and not the name is tested before this, because an empty PLAYER is a choice
            // too: "" followed by P1 makes two and is refused.
            error = "only one PLAYER may be given (also '" + arg + "')";
            return false;
        } else if (is_empty_name(utf8_to_sjis(arg).c_str())) {
            // An empty name, or one that begins with a space, counts as no
            // name: it replaces the configured player, and the player screen decides.
            out.player_given = true;
        } else if (!store_player(arg, out.player, error)) {
            return false;
        } else {
            out.player_given = true;
        }
    }
    // Done after the last word, since an option may stand before the command it belongs to.
    return check_combination(out, error);
}

const char* usage_text() {
    // One constant text, joined from the pieces by the compiler, so the caller must not free it.
    // Nothing ties it to the code above: a new option, limit or accepted word has to be written
    // here by hand. The defaults it names for the league are not set by the parser either, which
    // leaves those members unset when the option is missing.
    return "Usage: kegwise [OPTIONS] [PLAYER]\n"
           "A ten-pin bowling score keeper.\n"
           "\n"
           "  PLAYER                 the player to show (1 to 8 characters)\n"
           "  --keys SCRIPT          headless: type SCRIPT instead of the keyboard\n"
           "  --keys-file FILE       headless: the key script read from FILE\n"
           "  --screen FILE          headless: write the text screen to FILE at the end\n"
           "  --png FILE             headless: write the screen as a 640x400 PNG at the end\n"
           "  --clock 'YYYY-MM-DD HH:MM:SS'  the clock stands still at that moment\n"
           "  --keyboard jis|us      the terminal keyboard's layout (default: the layout\n"
           "                         jp or us named in /etc/default/keyboard, else jis\n"
           "                         in a Japanese locale, else us)\n"
           "  --lang ja|en           the language of the screens' texts (default: ja\n"
           "                         when LC_ALL, LC_MESSAGES or LANG names ja..., else en)\n"
           "  --window               run in a window of its own (the default without a\n"
           "                         terminal on standard input when a display is set)\n"
           "  --scale N              the window's picture N times 640x400 (default: the\n"
           "                         largest size that fits the screen)\n"
           "  --pins                 mark the pins left standing at each ball (the deck)\n"
           "  --no-lock              save even where the data directory takes no file\n"
           "                         locks: only while one Kegwise at a time uses it\n"
           "                         (NOLOCK 1 in KWZ.cfg.kegwise says so for good)\n"
           "  --plane braille|blocks|off  the terminal draws the lines and the graph in\n"
           "                         Braille dots (default), in box and block characters\n"
           "                         (for fonts without Braille), or not at all\n"
           "  --split-marks circled|plain  the terminal shows a split's count circled\n"
           "                         (default) or as the digit in reverse video (for fonts\n"
           "                         without circled digits)\n"
           "  --sheet PLAYER         print PLAYER's score sheet and exit\n"
           "  --stats PLAYER         print PLAYER's statistics and exit\n"
           "  --report PLAYER        print PLAYER's report (series, conversions, months)\n"
           "    --format text|json|html  as a page of text (default), as JSON, or as a\n"
           "                         web page with charts, whole in itself\n"
           "    --output FILE        write it to FILE instead of the standard output\n"
           "    --since YYYY-MM-DD, --until YYYY-MM-DD  only the games of those dates\n"
           "    --handicap BASIS:PERCENT  the league handicap, e.g. 220:90\n"
           "  --export PLAYER        print PLAYER's games, --format csv (default) or json\n"
           "                         (--output FILE as for --report)\n"
           "  --import FILE PLAYER   add the games of an export (CSV, or JSON for a FILE\n"
           "                         named .json) to PLAYER; FILE - is standard input\n"
           "    --format csv|json    the FILE's form, whatever its name\n"
           "    --date-order mdy|dmy  dates such as 12/01/2026 are month/day/year or\n"
           "                         day/month/year (needed only where both could be)\n"
           "    --allow-duplicates   import games PLAYER's file holds already\n"
           "    --encoding utf-8|sjis  a CSV's encoding (default: UTF-8, else Shift-JIS\n"
           "                         when the file is not UTF-8 but is that)\n"
           "  --league-new LEAGUE --roster FILE  make the league LEAGUE of the roster\n"
           "                         FILE (CSV: team,team_name,place,bowler,player,average)\n"
           "    --handicap BASIS:PERCENT  handicap, e.g. 220:90 (default: scratch)\n"
           "    --handicap-cap N     the most handicap a game (default: none)\n"
           "    --points GAME:SERIES  points a game won, for the series (default 1:1)\n"
           "    --match-points GAME:SERIES  each bowler against the same place (default: none)\n"
           "    --ties split|none    a tie splits the points or gives none (default split)\n"
           "    --absent N           an absent bowler scores the average - N (default 10)\n"
           "    --vacancy SCORE      a place with no bowler scores SCORE (default 120)\n"
           "    --games N            games a night (default 3)\n"
           "    --establish K        the book average counts until K league games (default 9)\n"
           "    --bye-minus N        against a bye, points for the team average - N a\n"
           "                         bowler (default 10)\n"
           "    --weeks M --start YYYY-MM-DD  a season of M weeks from that date: a round\n"
           "                         robin of the teams on turning lane pairs\n"
           "    --every DAYS         days from one week to the next (default 7)\n"
           "  --league-import FILE LEAGUE  add the weeks of the week sheet FILE (CSV, as\n"
           "                         --league-export writes it) to LEAGUE; FILE - is\n"
           "                         standard input; the sheet is taken whole or not at\n"
           "                         all, and a week LEAGUE has already is refused\n"
           "  --league-export LEAGUE  print LEAGUE's weeks as a sheet, CSV, a row a bowler\n"
           "                         a week: week,date,lanes,team,team_name,opponent,\n"
           "                         place,bowler,status,average,g1,g2,g3 (and n1,n2,n3,\n"
           "                         the games ball by ball, when there are any)\n"
           "    --roster             the next season's roster instead (the CSV of\n"
           "                         --league-new, the averages after the last week)\n"
           "    --output FILE        write it to FILE instead of the standard output\n"
           "  --recap LEAGUE         print the match sheet of LEAGUE's last week\n"
           "    --week N             of week N instead; --format text|json|html and\n"
           "                         --output FILE as for --report\n"
           "  --standings LEAGUE     print LEAGUE's weekly sheet after its last week: the\n"
           "                         standings, the week's matches, the highlights and\n"
           "                         each team's roster with averages and handicaps\n"
           "    --week N             after week N instead; --format text|json|html and\n"
           "                         --output FILE as for --report\n"
           "  --serve                serve a page and an API for phones and browsers\n"
           "                         (http://127.0.0.1:8765/ by default) until Ctrl+C\n"
           "    --listen ADDR:PORT   the address to serve on, e.g. the home network's\n"
           "                         192.168.1.20:8765 (port 0: any free port)\n"
           "    --token-file FILE    keep the pairing token in FILE (mode 0600) across\n"
           "                         starts; without it each start makes a new one\n"
           "  --night LEAGUE         the night screen of LEAGUE: the last week while a\n"
           "                         game of it is not in, else a new week (--week N)\n"
           "  --league LEAGUE        the league screen of LEAGUE: its rules, teams and\n"
           "                         book averages, each change saved at once\n"
           "  --league-week LEAGUE --week N  change week N of LEAGUE's season, one of:\n"
           "    --cancel             no one bowls it (refused once it has games in)\n"
           "    --move YYYY-MM-DD    it is bowled on that date\n"
           "    --position           the teams meet by the standings, 1st v 2nd ...\n"
           "    --restore            back to its turn of the schedule\n"
           "  --help, --version      this text, the version\n"
           "\n"
           "Exit status: 0 normal end, 1 fatal message or bad configuration file,\n"
           "2 bad command line, 3 key script used up, 130 ended by Ctrl+C (an interrupt).\n"
           "\n"
           "Key script (UTF-8): a character types itself as the JIS keyboard types it\n"
           "(SHIFT held where it needs it); {NAME} a key: ESC RET BS TAB SPC F1..F10 UP\n"
           "DOWN LEFT RIGHT ROLLUP ROLLDOWN INS DEL HOME HELP; {S-..} {C-..} {G-..} hold\n"
           "SHIFT, CTRL, GRPH ({S-F1}, {S-4}, {S-C-UP}); {LBRACE} {RBRACE} the braces;\n"
           "{BYTE:XX} the byte XX (hex); {IDLE} the next poll finds no key. Line breaks\n"
           "type nothing. --screen and --png show the screen at the last key read.\n"
           "\n"
           "Files: drive C: is $KEGWISE_HOME, else $XDG_DATA_HOME/kegwise, else\n"
           "~/.local/share/kegwise (made when missing): KWZ.cfg and, by default, the\n"
           "players' files. Z: is the host's root (Z:\\home\\me\\); KEGWISE_DRIVE_X=DIR\n"
           "maps drive X: to DIR. The manual (man kegwise) tells more.\n";
}
