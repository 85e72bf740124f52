#pragma once
// A league's weeks as a sheet a spreadsheet opens, and back: CSV in UTF-8,
// CR LF after every row, one row a bowler a week:
//
//   week,date,lanes,team,team_name,opponent,place,bowler,status,average,g1,g2,g3[,n1,n2,n3]
//
// (g1.. and n1.. as many as the league's games a night). week is the week's
// number; date YYYY-MM-DD; lanes the match's pair of lanes ("3-4"), empty
// for a bye or where the league does not know them; team and team_name the
// team; opponent the team it meets, or "bye" (read: without the column,
// the teams on the same lanes meet, and a team on none has the bye); place the lineup place;
// bowler the name (empty for a vacancy); status present, absent, vacancy or
// sub; average the entering (book) average while the league bowls the
// bowler on it, a substitute's own, empty where the league figures the
// average from the games; g1.. the scores of the games that are in (empty
// for a game not in, and for an absent bowler and a vacancy, whose scores
// the league's rules give); n1.. the games entered ball by ball in the
// bowlers' notation of the game export (exchange/notation.h), the frames
// entered so far of a game not yet in; the n columns are written only when
// the league has such a game. A week in which nobody bowls (cancelled) is a
// row of its number and date alone. A cell a spreadsheet would take for a
// formula has an apostrophe in front (exchange/export_games.h).
//
// The next season's roster is the --league-new roster (exchange/
// league_roster.h) with each bowler's average after the last week.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_rows.h"  // ImportError
#include "league/league.h"

// The most bytes a sheet (the league file's own bound) and a row can have.
constexpr std::size_t kMaxSheetBytes = 4 << 20;
constexpr std::size_t kMaxSheetRowBytes = 2048;

// A week's date as the sheet writes it, YYYY-MM-DD; a match's lanes, "3-4"
// for lane pair 2, empty for none (0).
std::string league_sheet_date(int year, int month, int day);
std::string league_sheet_lanes(int lane_pair);

// The sheet of every week of the league.
std::string league_sheet_csv(const League& league);

// The roster of the next season: team,team_name,place,bowler,player,average,
// every rostered bowler in team and place order with the average they
// stand on after the last week (empty for a bowler with none).
std::string next_roster_csv(const League& league);

// The weeks of a sheet added to the league. The sheet is read as the game
// import reads a file (UTF-8, or Shift-JIS when it is not UTF-8 but is
// that; a header row naming the columns in any order, lanes, team_name,
// opponent and average left out as one likes, g or n columns or both) and
// is taken whole or refused whole: false with every refused row in
// `errors` (in line order, 0 for the sheet as a whole), and `league` left
// as it was. Refused: a row of a team not in the league or a place beyond
// its lineup, a score over 300, notation no game can hold, a score the
// balls do not make, a status not known, scores on an absent bowler's or
// a vacancy's row, game columns that are not the league's games a night, a
// week the league has already (a sheet adds weeks, it changes none), rows
// of one week with two dates, a place or a bowler twice in a week, a team
// meeting two opponents, a rostered bowler of another team (a stand-in is
// a sub), an entering average that is not the league's. A bowler the team
// does not have, at a place its lineup has free, joins the team there
// (with the row's average as the entering one).
bool import_league_sheet(std::string_view bytes, League& league, std::vector<ImportError>& errors);
