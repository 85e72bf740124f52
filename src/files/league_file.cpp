/*
 * Reads a league from its text file and writes it back, one tab-separated line for each setting,
 * team, bowler, week, match, place and game. parse_league cuts the text into lines and read_line
 * hands each to a reader chosen by its first field; the readers fill one League through a shared
 * Reader, which also holds what later lines are checked against. Lines must come in order: header,
 * settings, teams with their bowlers, weeks, END. format_league writes that same order, so its
 * output can be parsed again. Saving goes through the save lock, and save_league_change first
 * merges with a file that changed since it was last read.
 */
#include "files/league_file.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "files/player_name.h"
#include "files/program_files.h"
#include "files/save_lock.h"
#include "game/ordering.h"
#include "game/scoring.h"
#include "league/season.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/sjis.h"
#include "state/settings.h"

namespace {

// Compared whole with the first line, so a file that begins in any other way is refused before its
// fields are looked at.
constexpr const char* kHeader = "KEGWISE LEAGUE 1";

// Where the reading stands: each part of the file comes after the one before.
enum class Part { Settings, Teams, Weeks, Done };

// What the line readers share during one parse. League and error are references to the caller's
// objects, so a parse that fails leaves in `league` whatever was read before the bad line.
struct Reader {
    League& league;
    LeagueFileError& error;
    int line = 0;
    Part part = Part::Settings;
    // Keys that may stand once, SEASON among them. CANCEL, MOVE and POSITION are not entered, as
    // they repeat for different weeks.
    std::set<std::string> settings_seen;
    // Names from every team together: PLACE lines and week_bowlers tell bowlers apart by name
    // alone.
    std::set<std::string> bowler_names;
    std::set<std::string> player_names;
    std::set<std::string> week_bowlers;  // bowlers placed in the current week
    std::set<int> week_teams;            // teams matched in the current week

    Reader(League& l, LeagueFileError& e) : league(l), error(e) {}

    // Returns false so that a reader can refuse a line with a single `return r.fail(...)`. The
    // first failure ends the parse, so the error names the first bad line.
    bool fail(std::string reason) {
        error.line = line;
        error.reason = std::move(reason);
        return false;
    }
};

// Gives at least one field, an empty one for empty text, so f[0] can be read without a check. Two
// tabs in a row give an empty field between them, which BOWLER uses for a player or book average
// not set. The fields are views into `text` and last no longer than it does.
std::vector<std::string_view> split_tabs(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = text.find('\t');
        fields.push_back(text.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        text.remove_prefix(tab + 1);
    }
}

// A whole number of at most 7 digits, no sign.
bool read_number(std::string_view field, int lowest, int highest, int& value) {
    // Seven digits keep v at 9999999 or less, so neither the sum nor the cast to int can overflow.
    // Leading zeros are taken: "007" is 7.
    if (field.empty() || field.size() > 7) return false;
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // `value` is written only once the number has passed, so a refused field leaves it as it was.
    if (v < lowest || v > highest) return false;
    value = static_cast<int>(v);
    return true;
}

// A:B, each a whole number in its range.
bool read_pair(std::string_view field, int highest_a, int highest_b, int& a, int& b) {
    // Split at the first colon; a second one lands in the right half and fails there as no digit.
    // "200:90" gives 200 and 90, while "200:" fails on its empty half.
    const std::size_t colon = field.find(':');
    return colon != std::string_view::npos && read_number(field.substr(0, colon), 0, highest_a, a) &&
           read_number(field.substr(colon + 1), 0, highest_b, b);
}

bool read_name(std::string_view field, std::size_t limit, std::string& out) {
    if (!league_name_fits(field, limit)) return false;
    out = std::string(field);
    return true;
}

// A Kegwise player's name as the roster has it (upper case), in Shift-JIS.
bool read_player(std::string_view field, std::string& out) {
    // The size is checked before the copy. The zeroed buffer has one byte more than the longest
    // name, so the copied name stays terminated.
    std::string sjis;
    if (!utf8_to_sjis_exact(field, sjis) || sjis.size() > static_cast<std::size_t>(kMaxNameBytes)) return false;
    char buf[kMaxNameBytes + 1] = {};
    std::memcpy(buf, sjis.data(), sjis.size());
    if (!is_acceptable_name(buf)) return false;
    // A name that upcase_name would change is refused, not converted: the file must already hold
    // it in upper case.
    char upper[kMaxNameBytes + 1];
    std::memcpy(upper, buf, sizeof upper);
    upcase_name(upper);
    if (std::strcmp(upper, buf) != 0) return false;
    out = buf;
    return true;
}

// Takes exactly ten characters, so month and day need their leading zeros. The order of the three
// reads matters: days_in_month is called only once year and month have been read and are in range.
bool read_date(std::string_view field, int& year, int& month, int& day) {
    if (field.size() != 10 || field[4] != '-' || field[7] != '-') return false;
    return read_number(field.substr(0, 4), 1980, 2099, year) && read_number(field.substr(5, 2), 1, 12, month) &&
           read_number(field.substr(8, 2), 1, days_in_month(year, month), day);
}

bool read_date(std::string_view field, LeagueWeek& week) { return read_date(field, week.year, week.month, week.day); }

// A week of the season in a CANCEL, MOVE or POSITION line: 1..weeks, after
// the one before it in the same kind of line.
bool read_season_week(Reader& r, std::string_view field, const std::string& key, int last, int& week) {
    // The season's length bounds the week, so the SEASON line has to come before any line that
    // names one.
    if (r.league.season.weeks == 0) return r.fail(key + " before the SEASON line");
    if (!read_number(field, 1, r.league.season.weeks, week))
        return r.fail(key + " of a week outside the season (1 to " + std::to_string(r.league.season.weeks) + ")");
    // `last` is 0 for the first line of a kind, which lets week 1 through. An equal week is
    // refused too, so each list is ascending and without repeats.
    if (week <= last) return r.fail("the " + key + " weeks are not in ascending order");
    return true;
}

bool in_moved(const LeagueSeason& s, int week) {
    return std::any_of(s.moved.begin(), s.moved.end(), [week](const MovedWeek& m) { return m.week == week; });
}
bool in_list(const std::vector<int>& weeks, int week) { return std::find(weeks.begin(), weeks.end(), week) != weeks.end(); }

// SEASON weeks first-date [gap], CANCEL week, MOVE week date, POSITION week.
bool read_season_line(Reader& r, const std::vector<std::string_view>& f) {
    const std::string key(f[0]);
    if (r.part != Part::Settings) return r.fail("the setting " + key + " comes after the teams");
    LeagueSeason& s = r.league.season;
    int week = 0;
    if (key == "SEASON") {
        if (f.size() != 3 && f.size() != 4) return r.fail("SEASON takes the weeks, the first week's date and the days between weeks");
        if (!r.settings_seen.insert(key).second) return r.fail("SEASON is set twice");
        if (!read_number(f[1], 1, kMaxWeeks, s.weeks)) return r.fail("a season is 1 to 200 weeks");
        if (!read_date(f[2], s.year, s.month, s.day)) return r.fail("the first week's date is YYYY-MM-DD (1980 to 2099)");
        // Without the fourth field gap_days keeps the default of LeagueSeason, which is also when
        // format_season leaves the field out.
        if (f.size() == 4 && !read_number(f[3], 1, kMaxWeekGap, s.gap_days))
            return r.fail("the days between weeks are 1 to 99");
        // Works on copies, as add_days moves the date it is given and the season must keep its
        // first date. The last week is weeks - 1 gaps after the first: 30 weeks 7 days apart end
        // 29 * 7 = 203 days on.
        int year = s.year, month = s.month, day = s.day;
        add_days(year, month, day, (s.weeks - 1) * s.gap_days);
        if (year > 2099) return r.fail("the season's last week falls after 2099");
    } else if (key == "CANCEL") {
        if (f.size() != 2) return r.fail("CANCEL takes a week");
        if (!read_season_week(r, f[1], key, s.cancelled.empty() ? 0 : s.cancelled.back(), week)) return false;
        // CANCEL looks in the other two lists, and MOVE and POSITION look in this one, so a clash
        // is found whichever line comes first. A week may be both moved and a position round.
        if (in_moved(s, week) || in_list(s.position, week)) return r.fail("a cancelled week is neither moved nor a position round");
        s.cancelled.push_back(week);
    } else if (key == "MOVE") {
        if (f.size() != 3) return r.fail("MOVE takes a week and its date");
        if (!read_season_week(r, f[1], key, s.moved.empty() ? 0 : s.moved.back().week, week)) return false;
        if (in_list(s.cancelled, week)) return r.fail("a cancelled week is neither moved nor a position round");
        MovedWeek m;
        m.week = week;
        if (!read_date(f[2], m.year, m.month, m.day)) return r.fail("a moved week's date is YYYY-MM-DD (1980 to 2099)");
        s.moved.push_back(m);
    } else {
        if (f.size() != 2) return r.fail("POSITION takes a week");
        if (!read_season_week(r, f[1], key, s.position.empty() ? 0 : s.position.back(), week)) return false;
        if (in_list(s.cancelled, week)) return r.fail("a cancelled week is neither moved nor a position round");
        s.position.push_back(week);
    }
    return true;
}

// Settings end at the first TEAM line because later lines are checked against them: BOWLER against
// TEAM_SIZE, game numbers against GAMES. A setting with no line keeps the default from League{};
// only NAME is required, which is checked at the first TEAM or at END.
bool read_setting(Reader& r, const std::vector<std::string_view>& f) {
    const std::string key(f[0]);
    if (r.part != Part::Settings) return r.fail("the setting " + key + " comes after the teams");
    if (f.size() != 2) return r.fail(key + " takes one value");
    // The key is noted before its value is read, so a second line is refused even when it repeats
    // the same value.
    if (!r.settings_seen.insert(key).second) return r.fail(key + " is set twice");
    LeagueRules& rules = r.league.rules;
    const std::string_view v = f[1];
    int a = 0, b = 0;
    if (key == "NAME") {
        if (!read_name(v, kMaxLeagueNameBytes, r.league.name)) return r.fail("a bad league name");
    } else if (key == "TEAM_SIZE") {
        if (!read_number(v, 1, kMaxTeamSize, rules.team_size)) return r.fail("TEAM_SIZE is 1 to 5");
    } else if (key == "GAMES") {
        if (!read_number(v, 1, kMaxNightGames, rules.games)) return r.fail("GAMES is 1 to 5");
    } else if (key == "HANDICAP") {
        // SCRATCH only clears `on`. A pair such as 200:90 rebuilds the whole handicap with basis
        // 200 and percent 90, and has to carry the cap over, since HANDICAP_CAP may have come
        // first.
        if (v == "SCRATCH") rules.handicap.on = false;
        else if (read_pair(v, kMaxScore, 100, a, b)) rules.handicap = {true, a, b, rules.handicap.cap};
        else return r.fail("HANDICAP is SCRATCH or BASIS:PERCENT (0 to 300, 0 to 100)");
    } else if (key == "HANDICAP_CAP") {
        // NONE and 0 differ: NONE leaves no cap at all, 0 is a cap of zero.
        if (v == "NONE") rules.handicap.cap.reset();
        else if (read_number(v, 0, kMaxScore, a)) rules.handicap.cap = a;
        else return r.fail("HANDICAP_CAP is NONE or 0 to 300");
    } else if (key == "ABSENT") {
        if (!read_number(v, 0, kMaxScore, rules.absent_minus)) return r.fail("ABSENT is 0 to 300");
    } else if (key == "VACANCY") {
        if (!read_number(v, 0, kMaxScore, rules.vacancy_score)) return r.fail("VACANCY is 0 to 300");
    } else if (key == "POINTS") {
        if (!read_pair(v, 99, 99, rules.team_points.game, rules.team_points.series))
            return r.fail("POINTS is GAME:SERIES (0 to 99 each)");
    } else if (key == "TIES") {
        if (v == "SPLIT") rules.ties = TieRule::Split;
        else if (v == "NONE") rules.ties = TieRule::None;
        else return r.fail("TIES is SPLIT or NONE");
    } else if (key == "MATCH_POINTS") {
        if (v == "NONE") rules.match_points.reset();
        else if (read_pair(v, 99, 99, a, b)) rules.match_points = PointsRule{a, b};
        else return r.fail("MATCH_POINTS is NONE or GAME:SERIES (0 to 99 each)");
    } else if (key == "ESTABLISH") {
        if (!read_number(v, 1, 99, rules.establish)) return r.fail("ESTABLISH is 1 to 99");
    } else if (key == "BYE_MINUS") {
        if (!read_number(v, 0, kMaxScore, rules.bye_minus)) return r.fail("BYE_MINUS is 0 to 300");
    }
    // A key listed in kSettings without a branch above would come here and be accepted with its
    // value unread, so both places change together.
    return true;
}

// The first TEAM line closes the settings for good; `part` never moves back.
bool read_team(Reader& r, const std::vector<std::string_view>& f) {
    if (r.part == Part::Settings) {
        if (r.league.name.empty()) return r.fail("the settings have no NAME");
        r.part = Part::Teams;
    }
    if (r.part != Part::Teams) return r.fail("a TEAM after the weeks");
    if (f.size() != 3) return r.fail("TEAM takes a number and a name");
    LeagueTeam t;
    if (!read_number(f[1], 1, kMaxTeams, t.number)) return r.fail("a team's number is 1 to 40");
    // Looking for the same number first gives a repeat its own message, and leaves only smaller
    // numbers for the order check below. Gaps are fine: teams 1, 3 and 7 are taken.
    if (find_team(r.league, t.number)) return r.fail("team " + std::to_string(t.number) + " twice");
    if (!r.league.teams.empty() && t.number < r.league.teams.back().number)
        return r.fail("the teams are not in number order");
    if (!read_name(f[2], kMaxTeamNameBytes, t.name)) return r.fail("a bad team name");
    r.league.teams.push_back(std::move(t));
    return true;
}

bool read_bowler(Reader& r, const std::vector<std::string_view>& f) {
    // A bowler joins the last team read. The team number in the line only repeats that team's, so
    // a line moved under another TEAM is noticed.
    if (r.part != Part::Teams || r.league.teams.empty()) return r.fail("a BOWLER outside a team");
    if (f.size() != 8) return r.fail("BOWLER takes team, place, name, player, book, games and pins");
    LeagueTeam& team = r.league.teams.back();
    int number = 0;
    if (!read_number(f[1], 1, kMaxTeams, number) || number != team.number)
        return r.fail("a BOWLER of another team than the TEAM before it");
    LeagueBowler b;
    // The settings are closed by now, so team_size is final here.
    if (!read_number(f[2], 1, r.league.rules.team_size, b.place))
        return r.fail("a place is 1 to TEAM_SIZE (" + std::to_string(r.league.rules.team_size) + ")");
    if (bowler_at(team, b.place)) return r.fail("two bowlers at place " + std::to_string(b.place));
    if (!team.bowlers.empty() && b.place < team.bowlers.back().place) return r.fail("the places are not in order");
    if (!read_name(f[3], kMaxBowlerNameBytes, b.name)) return r.fail("a bad bowler name");
    if (!r.bowler_names.insert(b.name).second) return r.fail("the bowler " + b.name + " is in the league twice");
    // An empty field is a bowler with no Kegwise player. Given names are compared in Shift-JIS, as
    // stored, while the message shows the field's own text.
    if (!f[4].empty()) {
        if (!read_player(f[4], b.player)) return r.fail("a bad player name (1 to 8 characters in upper case, as the roster has it)");
        if (!r.player_names.insert(b.player).second) return r.fail("the player " + std::string(f[4]) + " bowls twice");
    }
    int book = 0;
    // An empty field leaves the book average unset, which is not the same as an average of 0.
    if (!f[5].empty()) {
        if (!read_number(f[5], 0, kMaxScore, book)) return r.fail("a book average is 0 to 300");
        b.book = book;
    }
    // Games are read first because they bound the pins: 12 games allow up to 3600, and 0 games
    // allow only 0. The largest bound, 9999 games at 300, is 2999700 and still fits the seven
    // digits of read_number.
    int pins = 0;
    if (!read_number(f[6], 0, 9999, b.prior_games) || !read_number(f[7], 0, kMaxScore * b.prior_games, pins))
        return r.fail("games 0 to 9999 and pins 0 to 300 a game");
    b.prior_pins = pins;
    team.bowlers.push_back(std::move(b));
    return true;
}

// The places a week's matches have but its lines do not, as the lineups have them.
void close_week(Reader& r) {
    // Runs when the next WEEK line or END comes, since only then are all the week's MATCH and
    // PLACE lines known. There is no week yet at the first WEEK line, nor at the END of a league
    // that has not bowled.
    if (r.league.weeks.empty()) return;
    LeagueWeek& week = r.league.weeks.back();
    for (const LeagueMatch& m : week.matches) add_match_places(r.league, week, m);
    // PLACE lines may come in any order and the filled-in places are added after them; the sort
    // puts them all by team, then place.
    std::stable_sort(week.places.begin(), week.places.end(), [](const NightPlace& a, const NightPlace& b) {
        return a.team != b.team ? a.team < b.team : a.place < b.place;
    });
}

bool read_week(Reader& r, const std::vector<std::string_view>& f) {
    if (r.part == Part::Settings) return r.fail("a WEEK before the teams");
    if (r.league.teams.size() < 2) return r.fail("a league has two teams at least");
    // Has to come before the new week is added, as close_week works on the last one in the list.
    close_week(r);
    r.part = Part::Weeks;
    if (f.size() != 3) return r.fail("WEEK takes a number and a date");
    LeagueWeek w;
    // The range is wider than any week accepted, so that a number such as 250 gets past here and
    // is refused below with the limit that applies to this league.
    if (!read_number(f[1], 1, 9999, w.number)) return r.fail("a week's number is 1 to 9999");
    if (r.league.weeks.size() >= static_cast<std::size_t>(kMaxWeeks)) return r.fail("more than 200 weeks");
    // Only a week the program can make: one of the season's not cancelled
    // (the season's lines come before the weeks), else one of 1..200.
    const LeagueSeason& s = r.league.season;
    if (s.weeks > 0 && w.number > s.weeks)
        return r.fail("a week after the season's " + std::to_string(s.weeks) + " weeks");
    if (s.weeks > 0 && in_list(s.cancelled, w.number)) return r.fail("a week the season cancels");
    if (s.weeks == 0 && w.number > kMaxWeeks) return r.fail("a week's number is 1 to 200 in a league without a season");
    // A repeated number is refused as well. Weeks may be skipped: 1, 2 and 5 are taken.
    if (!r.league.weeks.empty() && w.number <= r.league.weeks.back().number)
        return r.fail("the weeks are not in ascending order");
    if (!read_date(f[2], w)) return r.fail("a week's date is YYYY-MM-DD (1980 to 2099)");
    r.league.weeks.push_back(std::move(w));
    // A team or a bowler may appear once in a week and again in the next, so both sets start empty
    // for each week.
    r.week_bowlers.clear();
    r.week_teams.clear();
    return true;
}

bool read_match(Reader& r, const std::vector<std::string_view>& f) {
    if (r.part != Part::Weeks) return r.fail("a MATCH outside a week");
    if (f.size() != 3 && f.size() != 4) return r.fail("MATCH takes two teams and the lane pair");
    LeagueMatch m;
    const bool bye = f[2] == "BYE";  // the team bowls against the bye
    // The second team is neither read as a number nor looked up for a bye, since the field then
    // holds the word BYE.
    if (!read_number(f[1], 1, kMaxTeams, m.team_a) || !find_team(r.league, m.team_a) ||
        (!bye && (!read_number(f[2], 1, kMaxTeams, m.team_b) || !find_team(r.league, m.team_b))))
        return r.fail("a MATCH of a team not in the league");
    if (bye) m.team_b = kByeTeam;
    if (m.team_a == m.team_b) return r.fail("a team matched against itself");
    // The bye itself is not entered, so several teams can have one in the same week. read_place
    // later takes only teams found in this set.
    if (!r.week_teams.insert(m.team_a).second || (!bye && !r.week_teams.insert(m.team_b).second))
        return r.fail("a team in two matches of one week");
    // A pair is compared with the week's others only when the line gives one, so any number of
    // matches can go without.
    if (f.size() == 4) {
        if (bye) return r.fail("a match against the bye has no lane pair");
        if (!read_number(f[3], 1, kMaxLanePair, m.lane_pair)) return r.fail("a lane pair is 1 to 99");
        for (const LeagueMatch& other : r.league.weeks.back().matches)
            if (other.lane_pair == m.lane_pair) return r.fail("two matches on lane pair " + std::to_string(m.lane_pair));
    }
    r.league.weeks.back().matches.push_back(m);
    return true;
}

bool read_place(Reader& r, const std::vector<std::string_view>& f) {
    if (r.part != Part::Weeks) return r.fail("a PLACE outside a week");
    if (f.size() < 4) return r.fail("PLACE takes team, place and status");
    LeagueWeek& week = r.league.weeks.back();
    NightPlace p;
    // week_teams is filled by MATCH lines, so a week's matches must stand before the places of
    // their teams.
    if (!read_number(f[1], 1, kMaxTeams, p.team) || !r.week_teams.count(p.team))
        return r.fail("a PLACE of a team with no MATCH this week");
    if (!read_number(f[2], 1, r.league.rules.team_size, p.place)) return r.fail("a place is 1 to TEAM_SIZE");
    if (find_place(week, p.team, p.place)) return r.fail("the place is given twice this week");
    const std::string_view status = f[3];
    // How many fields the whole line has, key included: 5 with a bowler's name, 4 for a vacancy, 6
    // for a substitute with name and book average. Comparing the count below is what makes f[4]
    // and f[5] there to read.
    std::size_t want = 5;
    if (status == "PRESENT") p.status = PlaceStatus::Present;
    else if (status == "ABSENT") p.status = PlaceStatus::Absent;
    else if (status == "VACANCY") p.status = PlaceStatus::Vacancy, want = 4;
    else if (status == "SUB") p.status = PlaceStatus::Sub, want = 6;
    else return r.fail("a place is PRESENT, ABSENT, VACANCY or SUB");
    if (f.size() != want) return r.fail(std::string(status) + " takes " + (want == 4 ? "no name" : want == 5 ? "the bowler's name" : "a name and a book average"));
    if (p.status == PlaceStatus::Present || p.status == PlaceStatus::Absent) {
        p.bowler = std::string(f[4]);
        // The result of find_team needs no null check: read_match enters only teams of the league
        // in week_teams, and this team was found there.
        if (!find_bowler(*find_team(r.league, p.team), p.bowler))
            return r.fail("no bowler " + p.bowler + " in team " + std::to_string(p.team));
        // An absent bowler counts as placed too, so nobody can be absent at one place and present
        // at another.
        if (!r.week_bowlers.insert(p.bowler).second) return r.fail("the bowler " + p.bowler + " twice this week");
    } else if (p.status == PlaceStatus::Sub) {
        // A substitute is not looked up in the team and not entered in week_bowlers: the line
        // itself brings the name and average.
        int book = 0;
        if (!read_name(f[4], kMaxBowlerNameBytes, p.bowler)) return r.fail("a bad substitute name");
        if (!read_number(f[5], 0, kMaxScore, book)) return r.fail("a substitute's book average is 0 to 300");
        p.sub_book = book;
    }
    week.places.push_back(std::move(p));
    return true;
}

// The place and game a SCORE or BALLS line is of.
NightGame* game_of_line(Reader& r, const std::vector<std::string_view>& f) {
    // Callers check the field count first, so f[1] to f[3] are there. The pointer returned goes
    // into the week's places and holds only until another place is added; both callers finish with
    // it within their own line.
    if (r.part != Part::Weeks) {
        r.fail("a game outside a week");
        return nullptr;
    }
    int team = 0, place = 0, game = 0;
    if (!read_number(f[1], 1, kMaxTeams, team) || !read_number(f[2], 1, kMaxTeamSize, place)) {
        r.fail("a game of a bad team or place");
        return nullptr;
    }
    // Places that close_week fills in do not exist yet, so a game can only belong to a place with
    // its own PLACE line.
    NightPlace* p = find_place(r.league.weeks.back(), team, place);
    if (!p) {
        r.fail("a game of a place with no PLACE line before it");
        return nullptr;
    }
    if (p->status != PlaceStatus::Present && p->status != PlaceStatus::Sub) {
        r.fail("a game of an absent bowler or a vacancy");
        return nullptr;
    }
    if (!read_number(f[3], 1, r.league.rules.games, game)) {
        r.fail("a game is 1 to GAMES (" + std::to_string(r.league.rules.games) + ")");
        return nullptr;
    }
    // Games count from 1 in the file and from 0 in the array: game 3 is games[2].
    NightGame* g = &p->games[game - 1];
    // SCORE and BALLS both set `kind`, so a second line for the same game is refused whichever of
    // the two came first.
    if (g->kind != NightGame::Kind::None) {
        r.fail("the game is given twice");
        return nullptr;
    }
    return g;
}

bool read_score(Reader& r, const std::vector<std::string_view>& f) {
    if (f.size() != 5) return r.fail("SCORE takes team, place, game and score");
    NightGame* g = game_of_line(r, f);
    if (!g) return false;
    if (!read_number(f[4], 0, kMaxScore, g->score)) return r.fail("a score is 0 to 300");
    g->kind = NightGame::Kind::Score;
    return true;
}

// One entry, [s]FIRST:SECOND.
bool read_entry(std::string_view field, GameRecord& game, int e) {
    // "s7:2" sets the split flag with first ball 7 and second ball 2; "7:2" is the same without
    // the flag. Each ball is held to 0..10 on its own here, and the game as a whole is checked by
    // night_balls_sound in read_balls.
    game.split[e] = 0;
    if (!field.empty() && field.front() == 's') {
        game.split[e] = 1;
        field.remove_prefix(1);
    }
    int first = 0, second = 0;
    if (!read_pair(field, 10, 10, first, second)) return false;
    game.ball[e] = BallPair{static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
    return true;
}

bool read_balls(Reader& r, const std::vector<std::string_view>& f) {
    if (f.size() != 7) return r.fail("BALLS takes team, place, game, frames, POSTED or -, and the balls");
    NightGame* g = game_of_line(r, f);
    if (!g) return false;
    // The number of frames entered is kept beside the balls because the twelve entries are written
    // out even for a game not finished.
    if (!read_number(f[4], 0, 10, g->frames)) return r.fail("frames entered are 0 to 10");
    if (f[5] != "POSTED" && f[5] != "-") return r.fail("a game is POSTED or -");
    g->posted = f[5] == "POSTED";
    if (g->posted && g->frames < 10) return r.fail("a game posted before its last frame");
    std::string_view balls = f[6];
    g->balls = GameRecord{};
    // Entries count from 1 to 12; index 0 is not used.
    for (int e = 1; e < kBallEntries; ++e) {
        const std::size_t space = balls.find(' ');
        // A space must follow each entry but the last. The comparison is true, and the line
        // refused, when entry 3 has no space after it or entry 12 still has one. A doubled space
        // gives an empty entry, which read_entry refuses.
        if ((e < kBallEntries - 1) == (space == std::string_view::npos) || !read_entry(balls.substr(0, space), g->balls, e))
            return r.fail("the balls are twelve entries [s]FIRST:SECOND");
        balls.remove_prefix(space == std::string_view::npos ? balls.size() : space + 1);
    }
    // The balls must pass this check before score_record works on them. The line carries no score
    // of its own, only the balls.
    if (!night_balls_sound(g->balls, g->frames)) return r.fail("balls no game can hold");
    score_record(g->balls);
    g->kind = NightGame::Kind::Balls;
    return true;
}

bool read_line(Reader& r, std::string_view text) {
    // Later lines are reached only when this one matched, as a false return ends the parse.
    if (r.line == 1) return text == kHeader || r.fail("not a league file (no \"" + std::string(kHeader) + "\" line)");
    // Even an empty line after END is refused. The line feed that ends the END line itself starts
    // no new line in parse_league.
    if (r.part == Part::Done) return r.fail("text after END");
    const std::vector<std::string_view> f = split_tabs(text);
    const std::string_view key = f[0];
    static const char* const kSettings[] = {"NAME",   "TEAM_SIZE", "GAMES", "HANDICAP",     "HANDICAP_CAP", "ABSENT",
                                            "VACANCY", "POINTS",   "TIES",  "MATCH_POINTS", "ESTABLISH", "BYE_MINUS"};
    for (const char* s : kSettings)
        if (key == s) return read_setting(r, f);
    if (key == "SEASON" || key == "CANCEL" || key == "MOVE" || key == "POSITION") return read_season_line(r, f);
    if (key == "TEAM") return read_team(r, f);
    if (key == "BOWLER") return read_bowler(r, f);
    if (key == "WEEK") return read_week(r, f);
    if (key == "MATCH") return read_match(r, f);
    if (key == "PLACE") return read_place(r, f);
    if (key == "SCORE") return read_score(r, f);
    if (key == "BALLS") return read_balls(r, f);
    // END with further fields does not match here and is refused below as an unknown line.
    if (key == "END" && f.size() == 1) {
        // Without any TEAM line the name has not been checked yet; this tells of a lacking NAME
        // before the lack of teams.
        if (r.part == Part::Settings && r.league.name.empty()) return r.fail("the settings have no NAME");
        if (r.league.teams.size() < 2) return r.fail("a league has two teams at least");
        // The last week has no WEEK line after it to close it.
        close_week(r);
        r.part = Part::Done;
        return true;
    }
    if (text.empty()) return r.fail("an empty line");
    // The key comes from a file that may hold anything, so the message shows at most 40 bytes of
    // it, with control and non-ASCII bytes as question marks.
    std::string shown(key.substr(0, 40));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return r.fail("unknown line \"" + shown + "\"");
}

// No field may hold a tab or a line feed: it would be read back as one more field or line. Callers
// can pass temporary strings such as number(...), which live until the call is over.
void put_fields(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += '\t';
        out += f;
        first = false;
    }
    out += '\n';
}

std::string number(int v) { return std::to_string(v); }
std::string pair(int a, int b) { return number(a) + ":" + number(b); }

// Writes what read_balls takes: twelve entries with one space between them and none at the end, as
// "10:0 s7:2 ...".
std::string entries_text(const GameRecord& g) {
    std::string out;
    for (int e = 1; e < kBallEntries; ++e) {
        if (e > 1) out += ' ';
        if (g.split[e]) out += 's';
        out += pair(g.ball[e].first_ball, g.ball[e].second_ball);
    }
    return out;
}

const char* status_word(PlaceStatus s) {
    switch (s) {
    case PlaceStatus::Present: return "PRESENT";
    case PlaceStatus::Absent: return "ABSENT";
    case PlaceStatus::Vacancy: return "VACANCY";
    case PlaceStatus::Sub: return "SUB";
    }
    // For a value outside the enum only.
    return "";
}

std::string date_text(int year, int month, int day) {
    char date[16];
    // The zero padding gives the fixed ten characters read_date asks for, as in 2024-03-05.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return date;
}

// The season's lines, only when a season is set.
void format_season(std::string& out, const LeagueSeason& s) {
    // With no season the CANCEL, MOVE and POSITION lists are left out too, since those lines are
    // refused without a SEASON line.
    if (s.weeks <= 0) return;
    if (s.gap_days != LeagueSeason{}.gap_days)
        put_fields(out, {"SEASON", number(s.weeks), date_text(s.year, s.month, s.day), number(s.gap_days)});
    else put_fields(out, {"SEASON", number(s.weeks), date_text(s.year, s.month, s.day)});
    for (int w : s.cancelled) put_fields(out, {"CANCEL", number(w)});
    for (const MovedWeek& m : s.moved) put_fields(out, {"MOVE", number(m.week), date_text(m.year, m.month, m.day)});
    for (int w : s.position) put_fields(out, {"POSITION", number(w)});
}

void format_week(std::string& out, const League& league, const LeagueWeek& w) {
    put_fields(out, {"WEEK", number(w.number), date_text(w.year, w.month, w.day)});
    // Matches go before places, and each place before its games, because the reader looks back for
    // them in that order.
    for (const LeagueMatch& m : w.matches) {
        const std::string b = m.team_b == kByeTeam ? std::string("BYE") : number(m.team_b);
        // A lane pair above 0 is one that was set. The bye never gets one, as read_match refuses
        // it.
        if (m.lane_pair > 0 && m.team_b != kByeTeam) put_fields(out, {"MATCH", number(m.team_a), b, number(m.lane_pair)});
        else put_fields(out, {"MATCH", number(m.team_a), b});
    }
    for (const NightPlace& p : w.places) {
        const std::string team = number(p.team), place = number(p.place);
        // A vacancy has no name field. A substitute's average must be there when read, so one not
        // set is written as 0.
        if (p.status == PlaceStatus::Vacancy) put_fields(out, {"PLACE", team, place, "VACANCY"});
        else if (p.status == PlaceStatus::Sub)
            put_fields(out, {"PLACE", team, place, "SUB", p.bowler, number(p.sub_book.value_or(0))});
        else put_fields(out, {"PLACE", team, place, status_word(p.status), p.bowler});
        // Only the games the rules allow are written, as game_of_line refuses a number above
        // GAMES. A game not given writes no line.
        for (int g = 0; g < league.rules.games; ++g) {
            const NightGame& game = p.games[g];
            if (game.kind == NightGame::Kind::Score)
                put_fields(out, {"SCORE", team, place, number(g + 1), number(game.score)});
            else if (game.kind == NightGame::Kind::Balls)
                put_fields(out, {"BALLS", team, place, number(g + 1), number(game.frames), game.posted ? "POSTED" : "-",
                                 entries_text(game.balls)});
        }
    }
}

}  // namespace

// Nothing is put between the parts, so datadir has to end in its own separator.
std::string league_file_path(const char* league_name) {
    return std::string(settings.datadir) + league_name + kLeagueEnd;
}

// This is the name in the file's path, held to the rule for player names; the NAME line inside the
// file goes by league_name_fits instead.
bool is_acceptable_league_name(const char* name) { return is_acceptable_name(name); }

std::vector<std::string> league_file_names(bool* more) {
    std::vector<std::string> names;
    for (std::string name : dos_names_ending(settings.datadir, kLeagueEnd)) {
        upcase_name(name.data());
        if (is_acceptable_league_name(name.c_str())) names.push_back(std::move(name));
    }
    // One league in two spellings of case is one file to DOS.
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbours, which is why the names are sorted first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Asked before the list is cut, after which the size could no longer tell. The names kept are
    // the first in sorted order.
    if (more) *more = names.size() > kMaxListedLeagues;
    if (names.size() > kMaxListedLeagues) names.resize(kMaxListedLeagues);
    return names;
}

bool parse_league(std::string_view text, League& league, LeagueFileError& error) {
    // The old contents go at once, so `league` is worth using only when this returns true.
    league = League{};
    error = LeagueFileError{};
    Reader r{league, error};
    if (text.size() > kMaxLeagueFileBytes) return r.fail("the file is larger than 4 MB");
    while (!text.empty()) {
        ++r.line;
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        // Lines may end in LF or CR LF, and the last may have no end at all. One CR is taken off;
        // any other left in the line is refused below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > static_cast<std::size_t>(kMaxLeagueLineBytes))
            return r.fail("a line longer than " + std::to_string(kMaxLeagueLineBytes) + " bytes");
        if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            return r.fail("a control character in the line");
        if (!read_line(r, line)) return false;
    }
    if (r.part != Part::Done) {
        ++r.line;
        return r.fail(r.line == 1 ? "an empty file" : "the file ends before its END line (cut short?)");
    }
    return true;
}

// The order has to be the one the line readers demand, and a setting added here needs its key in
// kSettings. save_league_change parses this output again to test a merged league.
std::string format_league(const League& league) {
    const LeagueRules& rules = league.rules;
    std::string out;
    put_fields(out, {kHeader});
    put_fields(out, {"NAME", league.name});
    put_fields(out, {"TEAM_SIZE", number(rules.team_size)});
    put_fields(out, {"GAMES", number(rules.games)});
    put_fields(out, {"HANDICAP", rules.handicap.on ? pair(rules.handicap.basis, rules.handicap.percent) : "SCRATCH"});
    put_fields(out, {"HANDICAP_CAP", rules.handicap.cap ? number(*rules.handicap.cap) : "NONE"});
    put_fields(out, {"ABSENT", number(rules.absent_minus)});
    put_fields(out, {"VACANCY", number(rules.vacancy_score)});
    put_fields(out, {"POINTS", pair(rules.team_points.game, rules.team_points.series)});
    put_fields(out, {"TIES", rules.ties == TieRule::Split ? "SPLIT" : "NONE"});
    put_fields(out, {"MATCH_POINTS", rules.match_points ? pair(rules.match_points->game, rules.match_points->series) : "NONE"});
    put_fields(out, {"ESTABLISH", number(rules.establish)});
    // Written only when set, so that a league on the default reads as before.
    if (rules.bye_minus != LeagueRules{}.bye_minus) put_fields(out, {"BYE_MINUS", number(rules.bye_minus)});
    format_season(out, league.season);
    for (const LeagueTeam& t : league.teams) {
        put_fields(out, {"TEAM", number(t.number), t.name});
        // An unset book average leaves its field empty, not out, so the line keeps the eight
        // fields read_bowler counts. The player's name goes back from Shift-JIS to UTF-8.
        for (const LeagueBowler& b : t.bowlers)
            put_fields(out, {"BOWLER", number(t.number), number(b.place), b.name, sjis_to_utf8(b.player),
                             b.book ? number(*b.book) : "", number(b.prior_games), number(b.prior_pins)});
    }
    for (const LeagueWeek& w : league.weeks) format_week(out, league, w);
    put_fields(out, {"END"});
    return out;
}

LeagueRead read_league_file(const char* path, League& league, LeagueFileError& error, DosFileStamp* stamp) {
    error = LeagueFileError{};
    DosFile f = dos_open(path, "r");
    // Taken from the open stream, so it belongs to the very file whose bytes are read below.
    if (stamp) *stamp = f ? dos_stream_stamp(*f) : DosFileStamp{};
    if (!f) {
        // A file that is not there leaves the reason empty; `league` is not touched before
        // parse_league.
        if (dos_last_failure() == DosFailure::Missing) return LeagueRead::Missing;
        error.reason = dos_last_failure_reason();
        return LeagueRead::Unreadable;
    }
    std::string text;
    char buf[4096];
    std::size_t n = 0;
    // A line longer than the buffer comes in several pieces, which the appending joins again.
    while ((n = dos_read_line_bytes(*f, buf, sizeof buf)) > 0) {
        text.append(buf, n);
        // Checked after each piece, so an oversized file is given up at most one buffer past the
        // limit and never held whole.
        if (text.size() > kMaxLeagueFileBytes) {
            error.reason = "the file is larger than 4 MB";
            return LeagueRead::Refused;
        }
    }
    // A failed read shows at the close. Asking before the parse reports it as Unreadable, where
    // the cut text would have been refused as a bad league.
    if (!dos_close(std::move(f))) {
        error.reason = "the file could not be read to its end";
        return LeagueRead::Unreadable;
    }
    return parse_league(text, league, error) ? LeagueRead::Loaded : LeagueRead::Refused;
}

bool write_league_file(const char* path, const League& league, std::string& failure) {
    // save_league_change calls this while it holds the lock itself, so take_save_lock must succeed
    // for a caller that already has it.
    const SaveLock lock = take_save_lock();
    if (!lock.ok) {
        failure = "the data directory is busy";
        return false;
    }
    DosFile f = dos_open(path, "w");
    if (!f) {
        failure = dos_last_failure_reason();
        return false;
    }
    dos_write(*f, format_league(league));
    // The result of the write is learned here: dos_write is not asked, and the file counts as
    // saved only when the close succeeds.
    if (!dos_close(std::move(f))) {
        failure = dos_last_failure_reason();
        return false;
    }
    return true;
}

bool save_league_change(const char* path, League& league, DosFileStamp& known,
                        const std::function<void(const League& mine, League& disk)>& apply, std::string& failure) {
    // Held until the function returns, so no other holder of the lock can write between the look
    // at the stamp, the merge and the write.
    const SaveLock lock = take_save_lock();
    if (!lock.ok) {
        failure = "the data directory is busy";
        return false;
    }
    const DosFileStamp now = dos_file_stamp(path);
    // With the stamp still as known, or the file gone, `league` is written as it stands. Only a
    // file that is there and has changed is read and merged.
    if (now != known && now.state != DosFailure::Missing) {
        League disk;
        LeagueFileError error;
        const LeagueRead read = read_league_file(path, disk, error);
        if (read != LeagueRead::Loaded) {
            failure = read == LeagueRead::Refused
                          ? "another program left it refused (line " + std::to_string(error.line) + ": " + error.reason + ")"
                          : error.reason;
            return false;
        }
        // The change is carried into what the file holds now, not the other way round, so that the
        // rest of the other program's work stays.
        apply(league, disk);
        // The two changes may not go together (a week this session bowls that
        // the other cancelled meanwhile): then nothing is written, so that the
        // file stays one the next run reads.
        League check;
        // `check` is thrown away; only whether the text parses counts. A refusal leaves `league`,
        // `known` and the file as they were.
        if (!parse_league(format_league(disk), check, error)) {
            failure = "another program's change does not go with this one (" + error.reason + ")";
            return false;
        }
        // Done before the write: should that fail, `league` already holds the merged league while
        // `known` keeps its old stamp.
        league = std::move(disk);
    }
    if (!write_league_file(path, league, failure)) return false;
    // Read while the lock is still held, so it is the stamp of what was just written and the next
    // save can tell a later change by it.
    known = dos_file_stamp(path);
    return true;
}
