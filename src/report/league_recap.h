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
