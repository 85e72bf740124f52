#pragma once
// The report page as the tests read it: a player of many games written as a
// game file, the marks of a chart with their attributes, and the check that
// the page is HTML5 whole in itself.
#include <map>
#include <string>
#include <vector>

#include "report_helpers.h"

// A game file of n games in table order: three a date, four dates a month
// from 2020-01, racks of every kind (strikes, spares, splits, misses), and
// as the last game one dated before all others. Comments "c N".
inline std::string many_games_file(int n) {
    std::string file;
    for (int g = 0; g < n; ++g) {
        const bool last = g == n - 1 && n > 1;
        const int year = last ? 2019 : 2020 + g / 144, month = last ? 12 : 1 + g / 12 % 12, day = last ? 31 : 1 + g / 3 % 4 * 7;
        file += std::to_string(year) + "," + std::to_string(month) + "," + std::to_string(day) + ",";
        for (int f = 1; f <= 9; ++f) {
            const int first = (g * 7 + f * 3) % 11;
            const int second = first < 10 ? (g + f) % (11 - first) : 0;
            file += std::to_string(first) + "," + std::to_string(second) + "," + (first == 7 ? "1," : "0,");
        }
        const int first = (g * 5) % 11;
        if (first == 10) file += g % 2 ? "10,0,0,10,0,0,7,0,1," : "10,0,0,6,3,0,0,0,0,";
        else if (g % 3 == 0) file += std::to_string(first) + "," + std::to_string(10 - first) + ",0," + std::to_string(g % 11) + ",0,0,0,0,0,";
        else file += std::to_string(first) + "," + std::to_string(g % (11 - first)) + ",0,0,0,0,0,0,0,";
        std::string comment = "c " + std::to_string(g);
        comment.resize(20, ' ');
        file += comment + "\r\n";
    }
    return file;
}

// The part of the page from the chart figure of that id to its end.
inline std::string chart_of(const std::string& page, const std::string& id) {
    const std::size_t from = page.find("id=\"" + id + "\"");
    if (from == std::string::npos) return "";
    return page.substr(from, page.find("</figure>", from) - from);
}

using Mark = std::map<std::string, std::string>;

// The attributes of every element in text that carries attribute `name`.
inline std::vector<Mark> marks_with(const std::string& text, const std::string& name) {
    std::vector<Mark> marks;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t end = text.find('>', at);
        const std::string tag = text.substr(at, end - at);
        if (tag.find(" " + name + "=\"") == std::string::npos) continue;
        Mark m;
        for (std::size_t eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 2)) {
            const std::size_t start = tag.rfind(' ', eq) + 1, close = tag.find('"', eq + 2);
            m[tag.substr(start, eq - start)] = tag.substr(eq + 2, close - eq - 2);
            eq = close;
        }
        marks.push_back(m);
    }
    return marks;
}

inline std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string w; in >> w;) v.push_back(w);
    return v;
}

// Debian's own python3, where python3-html5lib installs.
inline std::string debian_python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// The page checker's faults (empty when sound); status 77 when it cannot check.
inline CommandOutput check_page(const std::filesystem::path& page) {
    return run_command(debian_python() + " '" KEGWISE_TEST_DATA "/../report/check_page.py' '" + page.string() + "' 2>&1");
}
