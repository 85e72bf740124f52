/*
 * Tries a change on the league in memory, then saves it, keeping a copy to put back if the save
 * fails. A separate scan finds how many games a night are already in use.
 */
#include "night/league_edit.h"

#include "files/league_file.h"

bool change_league(const char* path, League& league, DosFileStamp& known, const std::function<bool(League&)>& change,
                   std::string& failure) {
    const League before = league;
    if (!change(league)) {
        failure = "the change does not fit the league";
        return false;
    }
    // Stays true when `apply` is not called, so only a refusal by the disk's league clears it.
    bool taken = true;
    const auto apply = [&change, &taken](const League&, League& disk) { taken = change(disk); };
    if (!save_league_change(path, league, known, apply, failure)) {
        league = before;
        return false;
    }
    if (!taken) failure = "the league as another program saved it does not take the change";
    return taken;
}

int games_in_use(const League& league) {
    int used = 0;
    for (const LeagueWeek& w : league.weeks)
        for (const NightPlace& p : w.places)
            for (int g = kMaxNightGames; g > used; --g)
                if (p.games[g - 1].kind != NightGame::Kind::None) {
                    used = g;
                    break;
                }
    return used;
}
