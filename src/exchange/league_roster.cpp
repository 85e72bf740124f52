/*
 * Reads a league's teams and bowlers from a CSV roster. read_league_roster parses the records, and
 * take_row checks each one against the rows accepted before it, then adds its bowler to a new or
 * existing team. Refusals are gathered over all rows, so one reading reports every bad row. When
 * there are none, teams and bowlers are put in order and the team size is set.
 */
#include "exchange/league_roster.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "files/player_name.h"
#include "platform/dos/sjis.h"
#include "exchange/csv_read.h"
#include "exchange/export_games.h"

namespace {

constexpr const char* kColumns[] = {"team", "team_name", "place", "bowler", "player", "average"};
constexpr std::size_t kColumnCount = 6;

// A player's name as typed (UTF-8, any case) as the roster holds it.
bool read_player(std::string_view utf8, std::string& name) {
    std::string sjis;
    if (!utf8_to_sjis_exact(utf8, sjis) || sjis.size() > static_cast<std::size_t>(kMaxNameBytes)) return false;
    // One byte longer than the longest name and zeroed, so the name is always terminated. Upper
    // case comes before the check, and name is set only when the check passes.
    char buf[kMaxNameBytes + 1] = {};
    std::memcpy(buf, sjis.data(), sjis.size());
    upcase_name(buf);
    if (!is_acceptable_name(buf)) return false;
    name = buf;
    return true;
}

// Only the first cell is compared, in any case. No valid row is lost by this, as a row's first
// cell must be a number.
bool is_header(const std::vector<std::string>& fields) {
    if (fields.empty()) return false;
    std::string first(trimmed_cell(fields[0]));
    // tolower is undefined for negative values, which a plain char above 0x7F may be, hence the
    // cast.
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return first == kColumns[0];
}

struct RosterState {
    League& league;
    std::vector<RosterRefusal>& refusals;
    // Names accepted so far in the whole league, not one team, so a bowler cannot appear in two
    // teams.
    std::set<std::string> bowlers, players;
};

// One row into its team; false with the row's refusal noted.
bool take_row(RosterState& s, const CsvRecord& record) {
    // Notes the refusal and returns false, so each check can return it directly. A row therefore
    // gets one refusal, for the first check it fails.
    const auto refuse = [&](std::string reason) {
        s.refusals.push_back({record.line, std::move(reason)});
        return false;
    };
    if (record.fields.size() != kColumnCount)
        return refuse("a row has 6 fields: team,team_name,place,bowler,player,average (this one " +
                      std::to_string(record.fields.size()) + ")");
    std::string_view f[kColumnCount];
    for (std::size_t k = 0; k < kColumnCount; ++k) f[k] = trimmed_cell(record.fields[k]);
    // A name a spreadsheet would take for a formula is written with an
    // apostrophe in front (the next season's roster): taken off again.
    const std::string team_name = unprotect_cell(std::string(f[1])), bowler = unprotect_cell(std::string(f[3]));
    // The views now point into the two local strings, which live to the end of the function; a
    // view of unprotect_cell's temporary result would dangle.
    f[1] = team_name;
    f[3] = bowler;
    int number = 0, place = 0, average = 0;
    if (!read_whole_cell(f[0], 1, kMaxTeams, number)) return refuse("team is a number from 1 to 40");
    if (!league_name_fits(f[1], kMaxTeamNameBytes))
        return refuse("team_name is 1 to 24 bytes in Shift-JIS, with no control character");
    if (!read_whole_cell(f[2], 1, kMaxTeamSize, place)) return refuse("place is a number from 1 to 5");
    if (!league_name_fits(f[3], kMaxBowlerNameBytes))
        return refuse("bowler is a name of 1 to 24 bytes in Shift-JIS, with no control character");
    LeagueBowler b;
    b.name = std::string(f[3]);
    b.place = place;
    if (!f[4].empty() && !read_player(f[4], b.player))
        return refuse("player is a Kegwise player's name: 1 to 8 bytes without spaces or any of \" * + , . / : ; < = > ? [ \\ ] |");
    // An empty average leaves b.book untouched, which keeps it apart from an average of 0 typed in
    // the cell.
    if (!f[5].empty()) {
        if (!read_whole_cell(f[5], 0, kMaxScore, average)) return refuse("average is empty or a number from 0 to 300");
        b.book = average;
    }
    auto team = std::find_if(s.league.teams.begin(), s.league.teams.end(),
                             [number](const LeagueTeam& t) { return t.number == number; });
    // Each row of a team must repeat its name byte for byte; the first accepted row sets it.
    if (team != s.league.teams.end() && team->name != f[1])
        return refuse("team " + std::to_string(number) + " is named " + team->name + " on an earlier row");
    if (team != s.league.teams.end() && bowler_at(*team, place))
        return refuse("team " + std::to_string(number) + " has a bowler at place " + std::to_string(place) + " already");
    // Bowler names are compared exactly, so "Ann" and "ann" are two bowlers. Player names were put
    // in upper case first, so there they are one.
    if (s.bowlers.count(b.name)) return refuse("the bowler " + b.name + " is on the roster twice");
    if (!b.player.empty() && s.players.count(b.player))
        return refuse("the player " + sjis_to_utf8(b.player) + " bowls for two places");
    // Nothing is stored before this point: a refused row leaves no team, place or name behind to
    // clash with later rows.
    if (team == s.league.teams.end()) {
        LeagueTeam t;
        t.number = number;
        t.name = std::string(f[1]);
        s.league.teams.push_back(std::move(t));
        // push_back may move the teams and invalidates the old end iterator, so team is taken
        // anew.
        team = s.league.teams.end() - 1;
    }
    s.bowlers.insert(b.name);
    if (!b.player.empty()) s.players.insert(b.player);
    team->bowlers.push_back(std::move(b));
    return true;
}

}  // namespace

bool read_league_roster(std::string_view csv, League& league, std::vector<RosterRefusal>& refusals) {
    std::vector<CsvRecord> records;
    std::string error;
    if (!read_csv(csv, records, error)) {
        refusals.push_back({0, error});
        return false;
    }
    league.teams.clear();
    RosterState s{league, refusals, {}, {}};
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (k == 0 && is_header(records[k].fields)) continue;
        // The result is ignored on purpose: the loop goes on to find the refusals of the remaining
        // rows.
        take_row(s, records[k]);
    }
    // Tests the caller's whole list, so it must come in empty or a good roster is refused.
    if (!refusals.empty()) return false;
    if (league.teams.size() < 2) {
        refusals.push_back({0, "a league has two teams at least"});
        return false;
    }
    int size = 1;
    for (LeagueTeam& t : league.teams) {
        std::sort(t.bowlers.begin(), t.bowlers.end(),
                  [](const LeagueBowler& a, const LeagueBowler& b) { return a.place < b.place; });
        // The size is the highest place used in the league, not a count of bowlers: a team with
        // places 1 and 4 alone gives 4.
        for (const LeagueBowler& b : t.bowlers) size = std::max(size, b.place);
    }
    std::sort(league.teams.begin(), league.teams.end(),
              [](const LeagueTeam& a, const LeagueTeam& b) { return a.number < b.number; });
    league.rules.team_size = size;
    return true;
}
