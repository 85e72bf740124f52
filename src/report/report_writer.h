#pragma once
// The bowler's report as JSON, as a page of text and as a web page, all UTF-8.
#include <string>

#include "report/report_page.h"

// One object, a field on each line, lists as arrays of objects.
std::string report_json(const ReportFigures& r, const ReportPage& page);
// The page for an 80-column terminal.
std::string report_text(const ReportFigures& r, const ReportPage& page);
// One HTML5 page, whole in itself (inline style and SVG charts, no script,
// nothing fetched): the summary, the charts, then the tables of the text
// page. Reads the comments of the games from page.comments, else from the
// current player's games.
std::string report_html(const ReportFigures& r, const ReportPage& page);
