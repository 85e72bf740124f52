#pragma once
// What the league's sheets (the recap, the weekly sheet) write alike: the
// date, and the web page's head and foot in the report's style.
#include <string>

// "YYYY-MM-DD".
std::string sheet_date(int year, int month, int day);

// The page from its doctype to its header: the title as the page's title
// and its heading, `period` under it, the report's style and then `style`.
// The page is whole in itself: a browser is told to fetch nothing.
void open_sheet_page(std::string& out, const std::string& title, const std::string& period, const char* style);
// The footer and the page's end.
void close_sheet_page(std::string& out);
