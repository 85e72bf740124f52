/*
 * Linear look-ups over a league's teams, lineups and week places, the filling of a week's missing
 * places from the lineups, and checks on entered balls and names. The look-ups return pointers
 * into the vectors they search, so a pointer holds only until that vector changes.
 * add_match_places appends to the week's places, so a place found before it runs must be looked up
 * again afterwards.
 */
#include "league/league.h"

#include <algorithm>

#include "platform/dos/sjis.h"

const LeagueTeam* find_team(const League& league, int number) {
    for (const LeagueTeam& t : league.teams)
        if (t.number == number) return &t;
    return nullptr;
}

const LeagueBowler* find_bowler(const LeagueTeam& team, const std::string& name) {
    for (const LeagueBowler& b : team.bowlers)
        if (b.name == name) return &b;
    return nullptr;
}

const LeagueBowler* bowler_at(const LeagueTeam& team, int place) {
    for (const LeagueBowler& b : team.bowlers)
        if (b.place == place) return &b;
    return nullptr;
}

const NightPlace* find_place(const LeagueWeek& week, int team, int place) {
    for (const NightPlace& p : week.places)
        if (p.team == team && p.place == place) return &p;
    return nullptr;
}

NightPlace* find_place(LeagueWeek& week, int team, int place) {
    // The const search does the work; casting const off its result is valid because the week came
    // in non-const.
    return const_cast<NightPlace*>(find_place(static_cast<const LeagueWeek&>(week), team, place));
}

int game_score_so_far(const NightGame& g) {
    if (g.kind == NightGame::Kind::Score) return g.score;
    if (g.kind == NightGame::Kind::Balls) return g.balls.score[g.frames >= 10 ? 10 : g.frames];
    return 0;
}

void add_match_places(const League& league, LeagueWeek& week, const LeagueMatch& match) {
    // A bye's number finds no team, so that side gets no places here.
    for (const int number : {match.team_a, match.team_b}) {
        const LeagueTeam* team = find_team(league, number);
        if (!team) continue;
        for (int place = 1; place <= league.rules.team_size; ++place) {
            // A place the week has already stays as it is, so a second call for the same match
            // adds nothing.
            if (find_place(week, number, place)) continue;
            NightPlace p;
            p.team = number;
            p.place = place;
            const LeagueBowler* b = bowler_at(*team, place);
            // The search covers the whole week, including places added by this call. A bowler of
            // place 2 already recorded at place 4 leaves place 2 vacant, so their night is not
            // counted twice. A substitute of the same name does not block the bowler.
            const bool placed = b && std::any_of(week.places.begin(), week.places.end(), [b](const NightPlace& q) {
                return q.status != PlaceStatus::Sub && q.bowler == b->name;
            });
            if (b && !placed) p.bowler = b->name;
            else p.status = PlaceStatus::Vacancy;  // no bowler there, or theirs bowls at another place
            week.places.push_back(p);
        }
    }
}

bool night_balls_sound(const GameRecord& game, int frames) {
    if (frames < 0 || frames > 10) return false;
    const auto zero = [&game](int e) {
        return game.ball[e].first_ball == 0 && game.ball[e].second_ball == 0 && game.split[e] == 0;
    };
    for (int e = 1; e < kBallEntries; ++e) {
        const int first = game.ball[e].first_ball, second = game.ball[e].second_ball;
        // The limit on the second ball depends on the first, so after a strike only 0 passes.
        if (first < 0 || first > 10 || second < 0 || second > 10 - first) return false;
        if (game.split[e] != 0 && (game.split[e] != 1 || first == 10)) return false;
        // With 4 frames entered, entry 5 may hold a ball but 6 to 10 must be empty. Entries 11 and
        // 12 are judged below by the tenth frame.
        if (e > frames + 1 && e <= 10 && !zero(e)) return false;
    }
    const BallPair& tenth = game.ball[10];
    const bool strike = tenth.first_ball == 10, spare = !strike && tenth.first_ball + tenth.second_ball == 10;
    if (frames < 9 || (!strike && !spare)) return zero(11) && zero(12);
    // A spare in the tenth earns one more ball, kept as the first ball of entry 11.
    if (spare) return game.ball[11].second_ball == 0 && zero(12);
    // A strike in the tenth earns two more. A 7 and a 2 both fit in entry 11, leaving 12 empty;
    // after another strike the last ball moves to entry 12.
    if (game.ball[11].first_ball != 10) return zero(12);
    return game.ball[12].second_ball == 0;
}

bool league_name_fits(std::string_view utf8, std::size_t limit) {
    // The empty test must come first, since front and back are undefined on an empty view.
    if (utf8.empty() || utf8.front() == ' ' || utf8.back() == ' ') return false;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    std::string sjis;
    // The limit counts Shift-JIS bytes, not the UTF-8 ones: three kanji take 9 bytes in UTF-8 but
    // 6 here.
    return utf8_to_sjis_exact(utf8, sjis) && sjis.size() <= limit;
}
