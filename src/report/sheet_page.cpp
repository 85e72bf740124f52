/*
 * Gives the league's sheets their common pieces, each appended to the caller's string. A page is
 * begun by open_sheet_page, filled by the caller and ended by close_sheet_page, which closes the
 * body that the first left open. Titles and team names pass through html_text, while style text
 * goes in raw.
 */
#include "report/sheet_page.h"

#include <cstdio>

#include "exchange/json_out.h"
#include "report/html_out.h"
#include "report/report_style.h"

std::string sheet_date(int year, int month, int day) {
    char buf[24];
    // Zero padding keeps the width fixed: 2025, 3, 7 gives "2025-03-07".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

void open_sheet_page(std::string& out, const std::string& title, const std::string& period, const char* style) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta name=\"color-scheme\" content=\"light dark\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           "<title>";
    html_text(out, title);
    out += "</title>\n<style>";
    out += kReportStyle;
    // Comes after kReportStyle so that its rules win over equally specific ones there.
    out += style;
    out += "</style>\n</head>\n<body>\n<header><h1>";
    html_text(out, title);
    out += "</h1><p class=\"period\">";
    html_text(out, period);
    out += "</p></header>\n";
}

void close_sheet_page(std::string& out) { out += "<footer>Kegwise</footer>\n</body>\n</html>\n"; }

void team_result_html(std::string& out, const TeamFigures& team, int won) {
    out += "Team ";
    append_integer(out, team.number);
    out += ' ';
    html_text(out, team.name);
    out += " <strong>";
    html_text(out, points_text(won, false));
    out += "</strong>";
}

void json_games(std::string& out, const int* scores, const bool* complete, int games) {
    out += '[';
    for (int g = 0; g < games; ++g) {
        if (g) out += ", ";
        // The score of a game not complete is never read.
        if (complete[g]) json_integer(out, scores[g]);
        else out += "null";
    }
    out += ']';
}
