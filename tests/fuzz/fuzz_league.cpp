// The league file: taken whole or refused with a line of the file and a
// reason. Taken, it is written again and read back to the same league and
// the same bytes, on disk as in memory; every match of every week figures
// out with team totals that are the sums of their places and points that
// never pass what the rules give out.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/settings_file.h"
#include "files/league_file.h"
#include "fuzz_support.h"
#include "league/night_figures.h"
#include "league/season.h"
#include "league/standings.h"
#include "report/league_standings.h"
#include "state/settings.h"

namespace {

void check_figures(const League& league) {
    const LeagueRules& rules = league.rules;
    const int team_size = rules.team_size;
    for (std::size_t w = 0; w < league.weeks.size(); ++w)
        for (const LeagueMatch& match : league.weeks[w].matches) {
            const MatchFigures m = figure_match(league, w, match);
            FUZZ_CHECK(m.places.size() == static_cast<std::size_t>(2 * team_size));
            int most = rules.games * rules.team_points.game + rules.team_points.series;
            if (rules.match_points) most += team_size * (rules.games * rules.match_points->game + rules.match_points->series);
            for (int side = 0; side < 2; ++side) {
                const TeamFigures& t = m.teams[side];
                std::int32_t series = 0;
                for (int g = 0; g < rules.games; ++g) {
                    std::int32_t scratch = 0, hdcp = 0;
                    for (int k = 0; k < team_size; ++k) {
                        const PlaceFigures& p = m.places[static_cast<std::size_t>(side * team_size + k)];
                        FUZZ_CHECK(p.scores[g] >= 0 && p.scores[g] <= kMaxScore);
                        FUZZ_CHECK(p.handicap >= 0 && p.handicap <= kMaxScore);
                        scratch += p.scores[g];
                        hdcp += p.handicap;
                    }
                    FUZZ_CHECK(t.games[g].scratch == scratch && t.games[g].handicap == hdcp);
                    FUZZ_CHECK(t.games[g].total == scratch + hdcp);
                    series += t.games[g].total;
                }
                FUZZ_CHECK(t.series.total == series);
                // Against the bye or a forfeit a team's lost points are not its
                // opponent's won (unearned, or the whole match forfeited).
                const bool forfeit = side_forfeits(m, 0) || side_forfeits(m, 1);
                FUZZ_CHECK(t.won >= 0 && t.won <= 2 * most);
                FUZZ_CHECK(forfeit ? t.won + t.lost <= 2 * most : t.lost == m.teams[1 - side].won);
            }
            FUZZ_CHECK(m.teams[0].won + m.teams[1].won <= 2 * most);
        }
}

// The weekly sheet: the review is the last week's matches, every team has
// its roster with each of its bowlers on it, the highs are scores a game or
// a series can be, and every form of the sheet is written.
void check_sheet(const League& league) {
    const StandingsSheet s = standings_sheet(league, league.weeks.size());
    FUZZ_CHECK(s.review.size() == (league.weeks.empty() ? 0 : league.weeks.back().matches.size()));
    FUZZ_CHECK(s.rosters.size() == league.teams.size());
    for (std::size_t t = 0; t < s.rosters.size(); ++t) {
        std::size_t rostered = 0;
        for (const RosterLine& l : s.rosters[t].lines) rostered += l.rostered;
        FUZZ_CHECK(rostered == league.teams[t].bowlers.size());
    }
    for (const Highlights* h : {&s.week_highs, &s.season_highs}) {
        FUZZ_CHECK(h->game_scratch.score <= kMaxScore && h->game_handicap.score <= 2 * kMaxScore);
        FUZZ_CHECK(h->series_scratch.score <= league.rules.games * kMaxScore);
        FUZZ_CHECK(h->series_handicap.score <= 2 * league.rules.games * kMaxScore);
    }
    FUZZ_CHECK(!standings_text(s).empty() && !standings_json(s).empty() && !standings_html(s).empty());
}

// The season's weeks: each planned week has every team once, two teams
// that are not the same a match, the lane pairs each once and the bye on
// none; a cancelled week has no match; a week's date is one the file takes.
void check_season(const League& league) {
    const int weeks = league.season.weeks;
    FUZZ_CHECK(season_length(league) >= weeks);
    for (int w = 1; w <= weeks && w <= 12; ++w) {
        const std::optional<WeekPlan> plan = week_plan(league, w);
        FUZZ_CHECK(plan && plan->number == w);
        FUZZ_CHECK(plan->year >= 1980 && plan->year <= 2099);
        if (plan->kind == ScheduledWeek::Kind::Cancelled) {
            FUZZ_CHECK(plan->matches.empty());
            continue;
        }
        std::vector<int> seen, lanes;
        for (const LeagueMatch& m : plan->matches) {
            FUZZ_CHECK(find_team(league, m.team_a) && m.team_a != m.team_b);
            FUZZ_CHECK(m.team_b == kByeTeam ? m.lane_pair == 0 : find_team(league, m.team_b) && m.lane_pair > 0);
            for (int t : {m.team_a, m.team_b})
                if (t != kByeTeam) {
                    FUZZ_CHECK(std::find(seen.begin(), seen.end(), t) == seen.end());
                    seen.push_back(t);
                }
            if (m.lane_pair > 0) {
                FUZZ_CHECK(std::find(lanes.begin(), lanes.end(), m.lane_pair) == lanes.end());
                lanes.push_back(m.lane_pair);
            }
        }
        FUZZ_CHECK(seen.size() == league.teams.size());
    }
    FUZZ_CHECK(!week_plan(league, weeks + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 18) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    League league;
    LeagueFileError error;
    if (!parse_league(input, league, error)) {
        std::size_t lines = 1;
        for (char c : input) lines += c == '\n';
        FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= lines + 1);
        FUZZ_CHECK(!error.reason.empty());
        return 0;
    }
    FUZZ_CHECK(league.teams.size() >= 2 && league.teams.size() <= static_cast<std::size_t>(kMaxTeams));
    check_figures(league);
    check_sheet(league);
    check_season(league);
    // The standings: places that never go back, shares of the points within 0..100 %.
    const std::vector<TeamStanding> table = figure_standings(league, league.weeks.size());
    FUZZ_CHECK(table.size() == league.teams.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        FUZZ_CHECK(table[k].pct_won_tenths >= 0 && table[k].pct_won_tenths <= 1000);
        FUZZ_CHECK(k == 0 ? table[k].place == 1 : table[k].place >= table[k - 1].place);
    }
    const std::string text = format_league(league);
    League again;
    FUZZ_CHECK(parse_league(text, again, error));
    FUZZ_CHECK(format_league(again) == text);

    const auto home = fuzz::fresh_sandbox();
    settings_set_defaults();
    std::snprintf(settings.datadir, sizeof settings.datadir, "C:\\");
    const std::string path = league_file_path("FUZZ");
    std::string failure;
    FUZZ_CHECK(write_league_file(path.c_str(), again, failure));
    FUZZ_CHECK(fuzz::read_file(home / "FUZZ.league") == fuzz::dos_text(text));
    FUZZ_CHECK(read_league_file(path.c_str(), league, error) == LeagueRead::Loaded);
    FUZZ_CHECK(format_league(league) == text);
    FUZZ_CHECK(!fuzz::has_leftovers(home));
    return 0;
}
