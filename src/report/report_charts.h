#pragma once
// The charts of the report page, each one inline SVG figure written to out.
// Every mark carries what it stands for as data attributes (data-game,
// data-score, data-month, data-average ...), the figures' own numbers.
// Nothing is drawn for figures without games.
#include <string>

#include "report/report_figures.h"

// Every game's score in table order, the running average and the average of
// the last 10 games. Where the games outnumber the plot's columns, the games
// of one column share one mark whose data-game and data-score list them all.
void score_chart(std::string& out, const ReportFigures& r);
// The average and the high game of every month.
void month_chart(std::string& out, const ReportFigures& r);
// How many games scored in each step of 10 pins.
void spread_chart(std::string& out, const ReportFigures& r);
// Strike, spare, single-pin and split conversion month by month.
void conversion_chart(std::string& out, const ReportFigures& r);
// How often the first ball took 0 ... 10 pins.
void first_ball_chart(std::string& out, const ReportFigures& r);
// The most frequent leaves of the games with the pins left standing
// recorded, each a small deck with its conversion; nothing without them.
void leaves_chart(std::string& out, const ReportFigures& r);
