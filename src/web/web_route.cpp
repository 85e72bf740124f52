/*
 * Turns a request's path into a route, a player name and a game number, and says which methods a
 * route takes. parse_target tries the fixed paths first, then cuts the path at its slashes and
 * matches the pieces. The cut comes before the escapes are undone, so an escaped slash (%2F) can't
 * make a new segment. A name that is refused keeps its route and sets bad_name, so that the caller
 * can tell a bad name from an unknown address.
 */
#include "web/web_route.h"

#include <algorithm>
#include <vector>

#include "files/player_name.h"

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Starts at 1 to pass the leading slash, so the path must not be empty. A closing slash gives an
// empty last segment: "/api/players/" becomes "api", "players" and "", and parse_target takes that
// for no route.
std::vector<std::string_view> segments_of(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        out.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// N of /games/N: decimal digits, no sign or leading zero, below 10000.
int game_number(std::string_view text) {
    // Four digits at most keep n within 9999, so the sum below can't overflow; "0" passes, "07"
    // doesn't.
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

void take_player(std::string_view segment, WebTarget& t) {
    std::string utf8;
    if (unescape_segment(segment, utf8) && player_name_from_utf8(utf8.c_str(), t.player)) return;
    t.player.clear();
    t.bad_name = true;
}

}  // namespace

bool unescape_segment(std::string_view segment, std::string& out) {
    out.clear();
    for (std::size_t k = 0; k < segment.size(); ++k) {
        if (segment[k] != '%') {
            out += segment[k];
            continue;
        }
        const int hi = k + 1 < segment.size() ? hex_digit(segment[k + 1]) : -1;
        const int lo = k + 2 < segment.size() ? hex_digit(segment[k + 2]) : -1;
        // %00 is refused because take_player hands the text on as a C string, which a zero byte
        // would cut short.
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        out += static_cast<char>(hi * 16 + lo);
        k += 2;
    }
    return true;
}

WebTarget parse_target(std::string_view path) {
    WebTarget t;
    if (path == "/") t.route = WebRoute::Page;
    else if (path == "/app.js") t.route = WebRoute::Script;
    else if (path == "/app.css") t.route = WebRoute::Style;
    else if (path == "/icon.svg") t.route = WebRoute::Icon;
    else if (path == "/pair") t.route = WebRoute::Pair;
    // A fixed path is finished here. For the rest, the test for an empty path must come before
    // path[0] is read.
    if (t.route != WebRoute::NotFound || path.empty() || path[0] != '/') return t;
    const std::vector<std::string_view> s = segments_of(path);
    if (s.size() == 2 && s[0] == "report" && !s[1].empty()) {
        t.route = WebRoute::Report;
        take_player(s[1], t);
        return t;
    }
    if (s.size() < 2 || s[0] != "api" || s[1] != "players") return t;
    if (s.size() == 2) {
        t.route = WebRoute::Players;
        return t;
    }
    if (s[2].empty()) return t;
    if (s.size() == 4 && s[3] == "games") t.route = WebRoute::Games;
    else if (s.size() == 4 && s[3] == "stats") t.route = WebRoute::Stats;
    else if (s.size() == 5 && s[3] == "games" && (t.game = game_number(s[4])) >= 0) t.route = WebRoute::Game;
    else return WebTarget{};
    take_player(s[2], t);
    return t;
}

const char* route_methods(WebRoute route) {
    switch (route) {
    case WebRoute::Players:
    case WebRoute::Games: return "GET, HEAD, POST";
    case WebRoute::Game: return "GET, HEAD, PUT, DELETE";
    case WebRoute::NotFound: return "";
    default: return "GET, HEAD";
    }
}

// Compares whole words of the list, so "GE" doesn't match "GET". The step of end + 2 passes the
// comma and the blank: in "GET, HEAD" the comma is at 3 and the next word starts at 5. A list
// written without the blank would lose a letter.
bool route_allows(WebRoute route, std::string_view method) {
    if (method.empty() || route == WebRoute::NotFound) return false;
    const std::string_view methods = route_methods(route);
    for (std::size_t at = 0; at < methods.size();) {
        const std::size_t end = std::min(methods.find(',', at), methods.size());
        if (methods.substr(at, end - at) == method) return true;
        at = end + 2;
    }
    return false;
}
