#pragma once
// The match sheet of a league's week (--recap), in UTF-8: per bowler the
// place, name, status, average, handicap, games, series and series with
// handicap; per team the scratch, handicap and total a game and for the
// series, and the points won and lost.
#include <string>

#include "league/night_figures.h"

// The page for an 80-column terminal; a game still being entered is shown
// as it stands, marked with '*'.
std::string recap_text(const WeekFigures& week);
// One object: league, week, date, teams[] and bowlers[] (a game not in is
// null; half points as .5).
std::string recap_json(const WeekFigures& week);
// One HTML5 page, whole in itself, the report's style; readable on a phone.
std::string recap_html(const WeekFigures& week);

// "YYYY-MM-DD" of the week's date.
std::string recap_date(const WeekFigures& week);

// The pieces of the recap that the weekly sheet's review writes too: a
// side's table of a match (the team's line with its points, a line a
// place, the team's scratch and, when `handicap`, its handicap and total
// lines), as text, as a section of the page, and as JSON objects. A side
// that did not bowl (absentees and vacancies only) shows no team pins:
// "-" for its games and series in text and on the page, 0 in JSON.
void recap_team_text(std::string& out, const MatchFigures& m, int side, bool handicap);
void recap_team_html(std::string& out, const MatchFigures& m, int side, bool handicap);
void recap_team_json(std::string& out, const MatchFigures& m, int side);
void recap_bowler_json(std::string& out, const PlaceFigures& p, int games);
// Whether any place of the match has a handicap (else the handicap and total
// lines are left out).
bool match_has_handicap(const MatchFigures& m);
// The page's style beyond the report's, for the team tables.
extern const char* const kRecapStyle;
