#pragma once
// The league screen: a league's name, its rules and its teams with their
// lineups on the PC-98's 80 x 25 cells, each rule, a team's name and a
// bowler's book average changed in place and saved at once.
//
// Layout: row 1 the league's name and the heading of the teams; rows 3..11
// the rules in columns 0..39 (the label, the value from column 24), the
// team size and the weeks under them; with a season, rows 15..20 its
// weeks, first week, days between, and the weeks cancelled, moved and
// bowled as position rounds; rows 2..22 in columns 40..79 the teams, each
// a row (number, name) followed by a row for each bowler (place, name,
// Kegwise player, book average), scrolled with the cursor.
//
// Keys: UP and DOWN the rule or row, TAB between the rules and the teams,
// ROLL UP and ROLL DOWN a page of teams; RETURN (or F5) changes what the
// cursor is on: a number with the number prompt, a handicap, cap or points
// rule with the line prompt (SCRATCH or BASIS:PERCENT, NONE or the cap,
// GAME:SERIES, NONE or GAME:SERIES), the tie rule in turn; with a season,
// F6 a week of it cancelled, moved, made a position round or restored (its
// number, then CANCEL, POSITION, RESTORE or the date on row 21); ESC or
// F10 leaves.
#include <string>

#include "league/league.h"
#include "platform/dos/dos_files.h"

// Runs the screen on the league read from `path` (a DOS path, as it was on
// disk then: `known`). The screen must be up; the caller puts its own
// function-key labels back.
void league_screen(League& league, const std::string& path, DosFileStamp& known);

// The text of a rule as the screen shows it and its line prompt takes it
// ("SCRATCH", "200:80", "NONE", "1:1"), and back; false for a text that is
// no such rule (the values as the league file bounds them).
std::string handicap_text(const LeagueHandicap& h);
bool read_handicap_text(const std::string& text, LeagueHandicap& h);
std::string cap_text(const LeagueHandicap& h);
bool read_cap_text(const std::string& text, LeagueHandicap& h);
std::string points_rule_text(const PointsRule& p);
bool read_points_rule_text(const std::string& text, PointsRule& p);
std::string match_points_text(const std::optional<PointsRule>& p);
bool read_match_points_text(const std::string& text, std::optional<PointsRule>& p);
