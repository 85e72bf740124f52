// The server's addresses: which route a path names, and that nothing but a
// name the player-name rules take becomes a player.
#include <gtest/gtest.h>

#include "web/web_route.h"

TEST(WebRoute, PathsToRoutes) {
    struct Case {
        const char* path;
        WebRoute route;
        const char* player;
        int game;
        bool bad_name;
    };
    const Case cases[] = {
        {"/", WebRoute::Page, "", -1, false},
        {"/app.js", WebRoute::Script, "", -1, false},
        {"/pair", WebRoute::Pair, "", -1, false},
        {"/api/players", WebRoute::Players, "", -1, false},
        {"/api/players/p1/games", WebRoute::Games, "P1", -1, false},     // upper-cased as the rules do
        {"/api/players/P1/games/0", WebRoute::Game, "P1", 0, false},
        {"/api/players/P1/games/9999", WebRoute::Game, "P1", 9999, false},
        {"/api/players/P1/stats", WebRoute::Stats, "P1", -1, false},
        {"/report/P1", WebRoute::Report, "P1", -1, false},
        // UTF-8 escaped: full-width ＡＢ is Shift-JIS 0x8260 0x8261.
        {"/api/players/%EF%BC%A1%EF%BC%A2/games", WebRoute::Games, "\x82\x60\x82\x61", -1, false},
        // Names the rules refuse: the route stays, the player does not.
        {"/api/players/..%2F..%2Fetc/games", WebRoute::Games, "", -1, true},
        {"/api/players/%2E%2E/games", WebRoute::Games, "", -1, true},
        {"/api/players/A%5CB/games", WebRoute::Games, "", -1, true},
        {"/api/players/NINECHARS/games", WebRoute::Games, "", -1, true},
        {"/api/players/A%00/games", WebRoute::Games, "", -1, true},      // a zero byte
        {"/api/players/A%4/games", WebRoute::Games, "", -1, true},       // a broken escape
        {"/api/players/%E2%82%AC/games", WebRoute::Games, "", -1, true}, // no Shift-JIS for the euro sign
        {"/report/A%20B", WebRoute::Report, "", -1, true},
        // Not routes at all.
        {"/api/players/P1/games/01", WebRoute::NotFound, "", -1, false},
        {"/api/players/P1/games/10000", WebRoute::NotFound, "", -1, false},
        {"/api/players/P1/games/-1", WebRoute::NotFound, "", -1, false},
        {"/api/players/P1/games/", WebRoute::NotFound, "", -1, false},
        {"/api/players//games", WebRoute::NotFound, "", -1, false},
        {"/api/players/P1", WebRoute::NotFound, "", -1, false},
        {"/api/players/P1/games/0/x", WebRoute::NotFound, "", -1, false},
        {"/api/Players", WebRoute::NotFound, "", -1, false},
        {"/app.js/", WebRoute::NotFound, "", -1, false},
        {"", WebRoute::NotFound, "", -1, false},
        {"api/players", WebRoute::NotFound, "", -1, false},
        {"/report/", WebRoute::NotFound, "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const WebTarget t = parse_target(c.path);
        EXPECT_EQ(t.route, c.route);
        EXPECT_EQ(t.player, c.player);
        if (c.route == WebRoute::Game) {
            EXPECT_EQ(t.game, c.game);
        }
        EXPECT_EQ(t.bad_name, c.bad_name);
    }
}

TEST(WebRoute, MethodsEachRouteTakes) {
    EXPECT_TRUE(route_allows(WebRoute::Games, "POST"));
    EXPECT_TRUE(route_allows(WebRoute::Game, "PUT"));
    EXPECT_TRUE(route_allows(WebRoute::Game, "DELETE"));
    EXPECT_TRUE(route_allows(WebRoute::Page, "HEAD"));
    EXPECT_FALSE(route_allows(WebRoute::Games, "PUT"));
    EXPECT_FALSE(route_allows(WebRoute::Games, "DELETE"));
    EXPECT_FALSE(route_allows(WebRoute::Page, "POST"));
    EXPECT_FALSE(route_allows(WebRoute::Stats, "DELETE"));
    EXPECT_FALSE(route_allows(WebRoute::Game, "put"));  // methods are case-sensitive
    EXPECT_FALSE(route_allows(WebRoute::Game, "PU"));
    EXPECT_FALSE(route_allows(WebRoute::Game, ""));
    EXPECT_FALSE(route_allows(WebRoute::NotFound, "GET"));
}
