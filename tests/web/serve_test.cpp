// kegwise --serve seen from outside: what a client without the token, with
// a wrong Host or with too large a body gets; the API's answers; its start
// and its end by Ctrl+C.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../league/league_fixture.h"
#include "files/league_file.h"
#include "serve_run.h"

namespace {

void with_player(const TempHome& home) {
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
}

}  // namespace

TEST(Serve, RefusesWhoHasNoTokenOrComesByAnotherName) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    const std::string cookie = "--cookie 'kegwise_" + s.port + "=" + s.token + "'";
    struct Case {
        const char* what;
        std::string path, args;
        int status;
    };
    const Case cases[] = {
        {"no token", "/api/players", "", 401},
        {"no token, the page", "/", "", 401},
        {"no token, a game", "/api/players/P1/games/0", "", 401},
        {"a wrong token", "/api/players", "-H 'Authorization: Bearer 0123456789abcdef0123456789abcdef'", 401},
        {"the token in the query is no login", "/api/players?token=" + s.token, "", 401},
        {"a wrong pairing token", "/pair?token=0123456789abcdef0123456789abcdef", "", 401},
        {"a DNS name for this address", "/api/players", s.bearer() + " -H 'Host: rebind.example:" + s.port + "'", 421},
        {"another port", "/api/players", s.bearer() + " -H 'Host: 127.0.0.1:1'", 421},
        {"a change by the cookie alone", "/api/players/P1/games", cookie + " -d '{}'", 403},
        {"a method the route does not take", "/api/players/P1/games", s.change() + " -X DELETE", 405},
        {"no such address", "/etc/passwd", s.bearer(), 404},
        {"a path through the name", "/api/players/..%2F..%2Fetc/games", s.bearer(), 400},
        {"an unknown player", "/api/players/NOBODY/games", s.bearer(), 404},
        {"the cookie", "/api/players", cookie, 200},
        {"the page by the cookie", "/", cookie, 200},
        {"localhost", "/api/players", s.bearer() + " -H 'Host: localhost:" + s.port + "'", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServeRun::Answer a = s.curl(c.path, c.args);
        EXPECT_EQ(a.status, c.status) << a.body;
        if (c.status == 401) {
            EXPECT_EQ(a.body.find("P1"), std::string::npos) << a.body;  // nothing read
        }
    }
    EXPECT_EQ(s.stop(), 130);
}

TEST(Serve, PairingSetsAStrictCookieAndLeavesTheTokenOutOfTheAddress) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    const CommandOutput r = run_command("curl -s -D - -o /dev/null '" + s.base + "/pair?token=" + s.token + "'");
    EXPECT_NE(r.out.find("HTTP/1.1 303"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Location: /\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Set-Cookie: kegwise_" + s.port + "=" + s.token + "; Path=/; HttpOnly; SameSite=Strict"),
              std::string::npos)
        << r.out;
    // Every answer keeps to the page's own resources and is not stored.
    const CommandOutput page = run_command("curl -s -D - -o /dev/null " + s.bearer() + " '" + s.base + "/'");
    for (const char* header : {"Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self';",
                               "X-Content-Type-Options: nosniff", "Cache-Control: no-store", "frame-ancestors 'none'"})
        EXPECT_NE(page.out.find(header), std::string::npos) << header << "\n" << page.out;
    EXPECT_EQ(s.stop(), 130);
}

TEST(Serve, TheApiReadsWhatIsOnDisk) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    ServeRun::Answer a = s.curl("/api/players", s.bearer());
    EXPECT_EQ(a.status, 200);
    EXPECT_NE(a.body.find("{\"name\": \"P1\", \"games\": 3, \"average\": 189, \"high\": 300, \"last_date\": \"1996-04-01\"}"),
              std::string::npos)
        << a.body;
    // The games are the export's JSON, byte for byte.
    const ProgramRun exported = run_kegwise(home, "--export P1 --format json");
    a = s.curl("/api/players/p1/games", s.bearer());
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, exported.out);
    a = s.curl("/api/players/P1/stats", s.bearer());
    EXPECT_NE(a.body.find("\"games\": 3, \"average\": 189, \"high\": 300"), std::string::npos) << a.body;
    a = s.curl("/api/players/P1/games/3", s.bearer());
    EXPECT_EQ(a.status, 404);
    EXPECT_NE(a.body.find("P1 has no game 3 (3 games)"), std::string::npos) << a.body;
    const CommandOutput game = run_command("curl -s -D - " + s.bearer() + " '" + s.base + "/api/players/P1/games/2'");
    EXPECT_NE(game.out.find("ETag: \""), std::string::npos) << game.out;
    EXPECT_NE(game.out.find("{\"game\": 2, \"date\": "), std::string::npos) << game.out;
    // Another program's save is seen at the next request.
    home.write("P1.kwz", "");
    a = s.curl("/api/players/P1/games", s.bearer());
    EXPECT_EQ(a.body, "{\"player\": \"P1\", \"games\": []}\n");
    a = s.curl("/report/P1", s.bearer());
    EXPECT_EQ(a.status, 200);
    EXPECT_NE(a.body.find("<!DOCTYPE html>"), std::string::npos);
    // The page has the player's leagues, as the report command's has them.
    League league = league_fixture::make_night();
    league.teams[0].bowlers[0].player = "P1";
    home.write("MON.league", format_league(league));
    a = s.curl("/report/P1", s.bearer());
    EXPECT_NE(a.body.find("<h3>Tuesday Mixed</h3>"), std::string::npos) << a.body;
    EXPECT_EQ(s.stop(SIGTERM), 143);
}

TEST(Serve, BodiesAndHeadersAreBounded) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    const std::string big = (home.dir / "big").string();
    run_command("head -c 10485760 /dev/zero > '" + big + "'");
    const std::string before = home.read("P1.kwz");
    // Refused on its length alone, nothing of it read; with or without curl's wait for 100 Continue.
    for (const char* expect : {"", "-H 'Expect:'"}) {
        SCOPED_TRACE(expect);
        const ServeRun::Answer a = s.curl("/api/players/P1/games", s.change() + " " + expect +
                                                                       " -H 'Content-Type: application/json' --data-binary @'" + big + "'");
        EXPECT_TRUE(a.status == 413 || a.status == 0) << a.status;  // 0: the connection closed while curl still sent
    }
    EXPECT_EQ(s.curl("/api/players/P1/games", s.change() + " -H 'Transfer-Encoding: chunked' -d '{}'").status, 411);
    // A header far larger than any browser sends.
    const std::string huge(40000, 'a');
    const ServeRun::Answer a = s.curl("/api/players", s.bearer() + " -H 'X-Big: " + huge + "'");
    EXPECT_TRUE(a.status == 431 || a.status == 413 || a.status == 400) << a.status;
    EXPECT_EQ(home.read("P1.kwz"), before);
    // The server goes on.
    EXPECT_EQ(s.curl("/api/players", s.bearer()).status, 200);
    EXPECT_EQ(s.stop(), 130);
}

TEST(Serve, StartsAndSaysWhatItServes) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    const std::string out = home.read("serve.out");
    EXPECT_NE(out.find(s.base + "/pair?token=" + s.token + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\u2588\u2580\u2580\u2580\u2580\u2580\u2588"), std::string::npos) << out;  // a finder pattern's top
    EXPECT_EQ(home.read("serve.err"), "");  // loopback: no warning
    EXPECT_EQ(s.stop(), 130);
    // A new token at every start.
    const std::string first = s.token;
    ASSERT_TRUE(s.start());
    EXPECT_NE(s.token, first);
    EXPECT_EQ(s.stop(), 130);

    // Addresses that can't be served on.
    for (const char* listen : {"localhost:8765", "127.0.0.1", "127.0.0.1:65536", "300.1.1.1:80", "[::1:80"}) {
        SCOPED_TRACE(listen);
        const ProgramRun r = run_kegwise(home, std::string("--serve --listen '") + listen + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("kegwise: can't serve: --listen "), std::string::npos) << r.err;
    }
    for (const char* args : {"--listen 127.0.0.1:0", "--token-file x", "--serve P1", "--serve --export P1", "--serve --window"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run_kegwise(home, args).status, 2);
    }
}

TEST(Serve, TheTokenFileKeepsOneTokenForTheUserAlone) {
    TempHome home;
    with_player(home);
    const std::string file = (home.dir / "token").string();
    ServeRun s(home);
    ASSERT_TRUE(s.start("--token-file '" + file + "'")) << home.read("serve.err");
    const std::string first = s.token;
    EXPECT_EQ(s.stop(), 130);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read_file(file), first + "\n");
    ASSERT_TRUE(s.start("--token-file '" + file + "'"));
    EXPECT_EQ(s.token, first);
    EXPECT_EQ(s.stop(), 130);
    // A file others may read is refused, not used.
    ::chmod(file.c_str(), 0644);
    ProgramRun r = run_kegwise(home, "--serve --listen 127.0.0.1:0 --token-file '" + file + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("may be read or written by others"), std::string::npos) << r.err;
    ::chmod(file.c_str(), 0600);
    home.write("token", "not a token\n");
    r = run_kegwise(home, "--serve --listen 127.0.0.1:0 --token-file '" + file + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("holds no token"), std::string::npos) << r.err;
}

TEST(Serve, AnyAddressButLoopbackIsWarnedOf) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start("", "0.0.0.0:0")) << home.read("serve.err");
    EXPECT_NE(home.read("serve.err").find("kegwise: warning: listening on 0.0.0.0, not only on this machine"),
              std::string::npos)
        << home.read("serve.err");
    // Every interface's address, given as numbers, is this server's; a name is not.
    s.base = "http://127.0.0.1:" + s.port;  // asked here on the loopback only
    EXPECT_EQ(s.curl("/api/players", s.bearer()).status, 200);
    EXPECT_EQ(s.curl("/api/players", s.bearer() + " -H 'Host: localhost:" + s.port + "'").status, 421);
    EXPECT_EQ(s.stop(), 130);
}
