#pragma once
// A league's teams and lineups from a roster in CSV, one row a bowler:
// team,team_name,place,bowler,player,average (a first row of those names is
// a header). team 1..40; team_name the same on every row of the team;
// place 1..5 in the lineup, once a team (the places no row fills are
// vacancies; the largest place is the team size); bowler a name of up to 24
// bytes in Shift-JIS, once in the league; player a Kegwise player's name
// (upper-cased), once in the league, empty for none; average the entering
// average 0..300, empty for none. Fields are taken without the blanks
// around them; a team_name or bowler written with an apostrophe before a
// formula's first character (as exports write such cells) loses it.
#include <string>
#include <string_view>
#include <vector>

#include "league/league.h"

struct RosterRefusal {
    int line;            // of the CSV text, from 1; 0 for the roster as a whole
    std::string reason;
};

// The teams of the roster into league.teams and the team size into
// league.rules. The roster is taken whole or refused whole: false with
// every refused row in `refusals`, in line order.
bool read_league_roster(std::string_view csv, League& league, std::vector<RosterRefusal>& refusals);
