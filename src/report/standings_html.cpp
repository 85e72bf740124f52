#include <cstdio>

#include "report/html_out.h"
#include "report/league_standings.h"
#include "report/report_style.h"

namespace {

// What the report's style lacks: a place shared or for a roll-off, and
// narrower cells on a phone, where the high games give way.
constexpr const char* kStandingsStyle =
    "td.name{white-space:normal;min-width:6rem}.note{color:var(--muted)}"
    "@media (max-width:40rem){.wide{display:none}td.name{min-width:5rem;overflow-wrap:break-word}table{font-size:.8rem}"
    "th,td{padding:.2rem .18rem}}";

void cell(std::string& out, const std::string& text, const char* cls = "n") {
    out += std::string("<td class=\"") + cls + "\">";
    html_text(out, text);
    out += "</td>";
}

void head(std::string& out, const char* text, const char* cls = "n") {
    out += std::string("<th class=\"") + cls + "\">" + text + "</th>";
}

std::string date_of(const StandingsSheet& s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", s.year, s.month, s.day);
    return buf;
}

}  // namespace

std::string standings_html(const StandingsSheet& s) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n"
        // The page is whole in itself: a browser is told to fetch nothing at all.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>";
    const std::string title = s.league + ": standings";
    html_text(out, title);
    out += "</title>\n<style>";
    out += kReportStyle;
    out += kStandingsStyle;
    out += "</style>\n</head>\n<body>\n<header><h1>";
    html_text(out, title);
    out += "</h1><p class=\"period\">";
    if (s.week == 0) html_text(out, "before the first week");
    else html_text(out, "after week " + std::to_string(s.week) + " of " + std::to_string(s.weeks) + ", " + date_of(s));
    out += "</p></header>\n<section><h2>Standings</h2>\n<div class=\"wrap\"><table><thead><tr>";
    head(out, "Pl");
    head(out, "Team", "name");
    // A soft hyphen lets the long head break on a phone.
    for (const char* h : {"Won", "Lost", "Un\xC2\xAD" "earned", "% Won"}) head(out, h);
    head(out, "Ave", "n wide");
    head(out, "Hdcp", "n wide");
    head(out, "Pins+Hdcp");
    head(out, "Scratch", "n wide");
    head(out, "High game", "n wide");
    head(out, "High series", "n wide");
    out += "</tr></thead><tbody>\n";
    bool roll_off = false;
    for (const TeamStanding& t : s.teams) {
        roll_off = roll_off || t.roll_off;
        out += "<tr>";
        cell(out, std::to_string(t.place) + (t.roll_off ? "*" : t.tied ? "=" : ""));
        cell(out, t.name, "name");
        cell(out, points_text(t.won, false));
        cell(out, points_text(t.lost, false));
        cell(out, points_text(t.unearned, false));
        cell(out, tenths_text(t.pct_won_tenths));
        cell(out, std::to_string(t.average), "n wide");
        cell(out, std::to_string(t.handicap), "n wide");
        cell(out, std::to_string(t.pins_handicap));
        cell(out, std::to_string(t.pins_scratch), "n wide");
        cell(out, std::to_string(t.high_game_handicap) + " / " + std::to_string(t.high_game_scratch), "n wide");
        cell(out, std::to_string(t.high_series_handicap) + " / " + std::to_string(t.high_series_scratch), "n wide");
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n<p class=\"note\">= a place shared on points; high games and series with "
           "handicap / scratch";
    if (roll_off) out += "; * tied for first: a roll-off decides";
    out += "</p></section>\n";
    int team = -1;
    for (const BowlerStanding& b : s.bowlers) {
        if (b.team != team) {
            if (team != -1) out += "</tbody></table></div></section>\n";
            team = b.team;
            out += "<section><h2>Team ";
            append_integer(out, team);
            for (std::size_t k = 0; k < s.team_numbers.size(); ++k)
                if (s.team_numbers[k] == team) {
                    out += ' ';
                    html_text(out, s.team_names[k]);
                }
            out += "</h2>\n<div class=\"wrap\"><table><thead><tr>";
            head(out, "Bowler", "name");
            for (const char* h : {"Games", "Pins", "Ave", "Hdcp"}) head(out, h);
            out += "</tr></thead><tbody>\n";
        }
        out += "<tr>";
        cell(out, b.name, "name");
        cell(out, std::to_string(b.games));
        cell(out, std::to_string(b.pins));
        cell(out, b.average ? std::to_string(*b.average) : "-");
        cell(out, std::to_string(b.handicap));
        out += "</tr>\n";
    }
    if (team != -1) out += "</tbody></table></div></section>\n";
    out += "<footer>Kegwise</footer>\n</body>\n</html>\n";
    return out;
}
