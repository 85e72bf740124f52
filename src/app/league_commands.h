#pragma once
// The league's commands from the command line.
#include "app/command_line.h"

// --league-new LEAGUE --roster FILE [rules]: LEAGUE.league made in the data
// directory from the roster, and every bowler's player registered as the
// player screen registers one. Nothing is written and 1, with every refused
// row named on standard error, for a roster that is not taken whole, or
// when the league is there already.
int make_league(const CommandLine& command);

// --recap LEAGUE [--week N]: the match sheet of the week (the last one
// without --week) in the --format asked for, to --output's file or the
// standard output. 1 after saying why for a league that is missing or
// refused, or a week it does not have.
int print_recap(const CommandLine& command);

// --standings LEAGUE [--week N]: the weekly sheet after the week (the
// standings, the week's review, the highlights, the rosters with every
// bowler's average and handicap; the last week without --week; none
// bowled yet: from the entering averages) in the --format asked for (text,
// json or html), to --output's file or the standard output. 1 after saying why
// for a league that is missing or refused, or a week it does not have.
int print_standings(const CommandLine& command);

// --league-week LEAGUE --week N --cancel|--move DATE|--position|--restore:
// the change made to the season's week and saved under the save lock (made
// again to the league as another Kegwise saved it meanwhile). 1 after
// saying why when the league is missing, refused or has no season, the
// week is outside it, or the change would alter a week with games in.
int change_league_week(const CommandLine& command);

// --league-export LEAGUE: the league's weeks as a week sheet (CSV), or with
// --roster the next season's roster, to --output's file (replaced only when
// written whole) or the standard output. 1 after saying why for a league
// that is missing or refused.
int export_league(const CommandLine& command);

// --league-import FILE LEAGUE: the weeks of the sheet added to the league,
// read, checked and written under the save lock. The sheet is taken whole
// or refused whole: 1, with every refused row named on standard error and
// nothing written, for one that is not.
int import_league(const CommandLine& command);
