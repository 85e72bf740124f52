/*
 * Gathers one player's record out of the league files and words it for the reports.
 * read_player_leagues goes through the listed files and has player_league build a part from each
 * one that loads, while a file that fails gives a part with just its name and the reason.
 * player_league finds the bowler by the player's name, lets week_of judge each week held, and
 * takes the averages and handicaps from bowler_standing. The last three functions turn a week, a
 * status and a handicap rule into text.
 */
#include "report/player_leagues.h"

#include "files/league_file.h"
#include "league/standings.h"
#include "platform/dos/sjis.h"

namespace {

// The first match in team order wins, so a player entered twice is reported for the first entry
// alone. The result and `*team` point into `league` and hold only as long as it does; `*team` is
// left as it was when nobody matches.
const LeagueBowler* bowler_of(const League& league, const std::string& player, const LeagueTeam** team) {
    for (const LeagueTeam& t : league.teams)
        for (const LeagueBowler& b : t.bowlers)
            if (!b.player.empty() && b.player == player) {
                *team = &t;
                return &b;
            }
    return nullptr;
}

bool team_matched(const LeagueWeek& week, int team) {
    for (const LeagueMatch& m : week.matches)
        if (m.team_a == team || m.team_b == team) return true;
    return false;
}

// The bowler's week: the place the bowler had by name, else what stood in
// the bowler's own place of the lineup.
PlayerLeagueWeek week_of(const League& league, const LeagueWeek& week, const LeagueTeam& team, const LeagueBowler& bowler) {
    PlayerLeagueWeek w;
    w.week = week.number;
    w.year = week.year;
    w.month = week.month;
    w.day = week.day;
    for (const NightPlace& p : week.places) {
        // A substitute's name stands in `bowler` too. Skipping such places keeps a night bowled in
        // another's stead from counting as the bowler's own week.
        if (p.status != PlaceStatus::Present && p.status != PlaceStatus::Absent) continue;
        if (p.bowler != bowler.name) continue;
        if (p.status == PlaceStatus::Absent) {
            w.status = LeagueWeekStatus::Absent;
            return w;
        }
        w.status = LeagueWeekStatus::Bowled;
        // One entry for each game of the night, in order, so an unfinished game keeps its
        // position: 180, none, 200.
        for (int g = 0; g < league.rules.games; ++g)
            w.games.push_back(game_complete(p.games[g]) ? std::optional<int>(game_score_so_far(p.games[g])) : std::nullopt);
        return w;
    }
    // From here on the bowler was not found by name, so the bowler's own place in the lineup
    // decides.
    w.status = LeagueWeekStatus::NoMatch;
    if (!team_matched(week, team.number)) return w;
    const NightPlace* own = find_place(week, team.number, bowler.place);
    if (own && own->status == PlaceStatus::Sub) {
        w.status = LeagueWeekStatus::Substituted;
        w.substitute = own->bowler;
    } else {
        // Whatever else stands there counts as vacant, a place that find_place does not find
        // included.
        w.status = LeagueWeekStatus::Vacant;
    }
    return w;
}

// A reason from a file's reader as text to show anywhere: control bytes as
// \xNN, a byte that is no UTF-8 as '?'.
std::string readable(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        int len = 1;
        const auto b = static_cast<unsigned char>(text[k]);
        const char32_t cp = utf8_decode(text.substr(k), len);
        if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            // The high half of the byte, then the low: 0x1B is written as \x1B.
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else if (cp == 0xFFFD && text.substr(k, 3) != "\xEF\xBF\xBD") {
            out += '?';
        } else if (cp >= 0x80 && cp < 0xA0) {
            // U+0080 to U+009F are well-formed UTF-8 but still control characters.
            out += '?';
        } else {
            out.append(text.substr(k, static_cast<std::size_t>(len)));
        }
        // At least one byte is taken each round, so the loop ends whatever length the decoder
        // gives.
        k += static_cast<std::size_t>(len < 1 ? 1 : len);
    }
    return out;
}

}  // namespace

std::optional<PlayerLeague> player_league(const League& league, const std::string& player, const std::string& file) {
    const LeagueTeam* team = nullptr;
    const LeagueBowler* bowler = player.empty() ? nullptr : bowler_of(league, player, &team);
    if (!bowler) return std::nullopt;
    PlayerLeague part;
    part.file = file;
    part.league = league.name;
    part.bowler = bowler->name;
    part.team = team->number;
    part.team_name = team->name;
    part.handicap = league.rules.handicap;
    // Stays past the last week when no week is the bowler's; the entering figures then cover all
    // the weeks.
    std::size_t first = league.weeks.size();
    for (std::size_t k = 0; k < league.weeks.size(); ++k) {
        const LeagueWeek& week = league.weeks[k];
        if (week.matches.empty()) continue;  // cancelled
        PlayerLeagueWeek w = week_of(league, week, *team, *bowler);
        // Applies just until the first week is taken: later vacant weeks and weeks without a match
        // are kept.
        if (part.weeks.empty() && (w.status == LeagueWeekStatus::Vacant || w.status == LeagueWeekStatus::NoMatch))
            continue;  // before the bowler's first night in the league
        if (part.weeks.empty()) first = k;
        // The count runs over all weeks of the file, cancelled ones included. With the first part
        // at index 2, the entering figures cover 2 weeks and that week's own figures 3.
        const BowlerStanding after = bowler_standing(league, bowler->name, k + 1);
        w.average = after.average;
        w.handicap = after.handicap;
        part.weeks.push_back(std::move(w));
    }
    const BowlerStanding entering = bowler_standing(league, bowler->name, first);
    part.entering_average = entering.average;
    part.entering_handicap = entering.handicap;
    return part;
}

std::vector<PlayerLeague> read_player_leagues(const std::string& player) {
    std::vector<PlayerLeague> parts;
    bool more = false;
    for (const std::string& name : league_file_names(&more)) {
        const std::string path = league_file_path(name.c_str());
        const std::string shown = sjis_to_utf8(name) + ".league";
        // Fresh objects for each file, so nothing read from one can show up in the next.
        League league;
        LeagueFileError error;
        switch (read_league_file(path.c_str(), league, error)) {
        case LeagueRead::Loaded:
            if (std::optional<PlayerLeague> part = player_league(league, player, shown)) parts.push_back(std::move(*part));
            break;
        case LeagueRead::Missing: break;  // gone since the directory was listed
        case LeagueRead::Unreadable:
        case LeagueRead::Refused: {
            PlayerLeague part;
            part.file = shown;
            part.error = readable(error.line > 0 ? "line " + std::to_string(error.line) + ": " + error.reason : error.reason);
            // A part counts as failed by its `error` not being empty, so a reader that gives no
            // reason still needs some text here.
            if (part.error.empty()) part.error = "the file could not be read";
            parts.push_back(std::move(part));
            break;
        }
        }
    }
    if (more) {
        PlayerLeague note;
        note.error = "more than " + std::to_string(kMaxListedLeagues) + " league files in the data directory: the rest were not read";
        parts.push_back(std::move(note));
    }
    return parts;
}

std::string league_week_games(const PlayerLeagueWeek& w, const char* gap, std::string (*game)(std::optional<int>)) {
    switch (w.status) {
    case LeagueWeekStatus::Bowled: {
        std::string games;
        for (const std::optional<int>& g : w.games) {
            // The gap depends on the text so far, not on the game's index, so none is written
            // while `games` is still empty.
            if (!games.empty()) games += gap;
            games += game(g);
        }
        return games;
    }
    case LeagueWeekStatus::Absent: return "absent";
    case LeagueWeekStatus::Substituted: return "absent, sub " + w.substitute;
    case LeagueWeekStatus::Vacant: return "place vacant";
    case LeagueWeekStatus::NoMatch: return "no match";
    }
    // Reached only by a value outside the enum.
    return {};
}

const char* league_week_status_name(LeagueWeekStatus status) {
    switch (status) {
    case LeagueWeekStatus::Bowled: return "present";
    case LeagueWeekStatus::Absent: return "absent";
    case LeagueWeekStatus::Substituted: return "substituted";
    case LeagueWeekStatus::Vacant: return "vacant";
    case LeagueWeekStatus::NoMatch: return "no_match";
    }
    return "present";
}

std::string league_handicap_text(const LeagueHandicap& rule) {
    if (!rule.on) return "scratch";
    std::string text = std::to_string(rule.percent) + "% of " + std::to_string(rule.basis);
    // Tests whether a cap is set, not its value, so a cap of 0 is still written.
    if (rule.cap) text += ", at most " + std::to_string(*rule.cap);
    return text;
}
