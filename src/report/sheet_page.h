#pragma once
// What the league's sheets (the recap, the weekly sheet) write alike: the
// date, the web page's head and foot in the report's style, a team's part
// of a match's result line, and a place's games in JSON.
#include <string>

#include "league/night_figures.h"

// "YYYY-MM-DD".
std::string sheet_date(int year, int month, int day);

// The page from its doctype to its header: the title as the page's title
// and its heading, `period` under it, the report's style and then `style`.
// The page is whole in itself: a browser is told to fetch nothing.
void open_sheet_page(std::string& out, const std::string& title, const std::string& period, const char* style);
// The footer and the page's end.
void close_sheet_page(std::string& out);

// "Team N NAME <strong>POINTS</strong>": a side of a match's result line,
// `won` (in halves) the points it is credited with.
void team_result_html(std::string& out, const TeamFigures& team, int won);

// The night's `games` scores as a JSON array, a game not in as null.
void json_games(std::string& out, const int* scores, const bool* complete, int games);
