#pragma once
// The server's addresses: what a request's path names.
//
//   /                                  the page
//   /app.js, /app.css, /icon.svg       the page's script, style and icon
//   /pair?token=TOKEN                  pairing: the cookie set, on to /
//   /report/NAME                       the player's report page
//   /api/players                       the roster; POST registers a player
//   /api/players/NAME/games            the games (the export's JSON); POST adds one
//   /api/players/NAME/games/N          game N (from 0); PUT changes it, DELETE deletes it
//   /api/players/NAME/stats            the statistics
//
// NAME is the player's name in UTF-8, escaped as a URL escapes it; only a
// name the player-name rules take names a player, so nothing from the
// address reaches a file but through a player's name.
#include <string>
#include <string_view>

enum class WebRoute { NotFound, Page, Script, Style, Icon, Pair, Report, Players, Games, Game, Stats };

struct WebTarget {
    WebRoute route = WebRoute::NotFound;
    std::string player;    // Shift-JIS, upper case, under the name rules (routes with NAME)
    bool bad_name = false; // a NAME was there that the name rules refuse (route kept, player empty)
    int game = -1;         // N of /games/N, 0..9999
};

// The route of a path as sent (escapes not undone).
WebTarget parse_target(std::string_view path);

// Whether the route takes the method; the methods it takes, for Allow.
bool route_allows(WebRoute route, std::string_view method);
const char* route_methods(WebRoute route);

// The escapes of one segment undone (%XX; '+' stays itself); false for a
// broken escape or one that gives a zero byte.
bool unescape_segment(std::string_view segment, std::string& out);
