// The server's saves seen from outside: a game posted is checked as
// --import checks it and saved as the screens save it; a change or a
// deletion carries the game's identity and never overwrites what another
// program saved meanwhile; many clients at once lose nothing.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "serve_run.h"

namespace {

// The sheet's P1.kwz holds three games, one per line, and later counts are built on that 3.
// Changing the data file means changing them too.
void with_player(const TempHome& home) {
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
}

// A game of the export's JSON form: a strike, a split converted, ..., a
// tenth frame of three balls; `frame6` the balls of frame 6.
std::string game_json(const std::string& comment, const std::string& frame6 = "[8, 1]") {
    // With the default frame 6 the game scores 194: running totals 20, 39, 48, 76, 95, 104, 124,
    // 144, 164, 194. The comment goes into the JSON unescaped, so it must hold no quote or
    // backslash.
    return "{\"date\": \"2026-12-01\", \"comment\": \"" + comment +
           "\", \"frames\": [{\"balls\": [10]}, {\"balls\": [7, 3], \"splits\": [true, false]}, {\"balls\": [9, 0]},"
           " {\"balls\": [10]}, {\"balls\": [10]}, {\"balls\": " + frame6 + "}, {\"balls\": [6, 4]}, {\"balls\": [10]},"
           " {\"balls\": [0, 10]}, {\"balls\": [10, 10, 10]}]}";
}

std::string body_arg(const TempHome& home, const std::string& name, const std::string& body) {
    // The returned argument names the file, not its contents, so a second call with the same name
    // replaces what an earlier argument would send.
    home.write(name, body);
    return "--data-binary @'" + (home.dir / name).string() + "'";
}

// The number of lines of the file that hold `text`.
int lines_with(const std::string& file, const std::string& text) {
    int n = 0;
    // Counts occurrences, so a text found twice in one line counts twice; with "\n" the result is
    // the number of line ends.
    for (std::size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ServeSave, APostedGameIsCheckedAndSavedAsEverySaveIs) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    // A player not on the roster, registered by the post as --import registers one.
    ServeRun::Answer a = s.curl("/api/players/newbie/games", s.change() + " " + body_arg(home, "g.json", game_json("web")));
    EXPECT_EQ(a.status, 201) << a.body;
    EXPECT_NE(a.body.find("\"score\": 194, \"comment\": \"web\""), std::string::npos) << a.body;
    // The post went to "newbie" but the file is NEWBIE. Each frame is two balls and a split flag
    // (7,3,1 is the converted split), the tenth frame's three strikes take a triple each, and the
    // comment is padded with spaces.
    EXPECT_EQ(home.read("NEWBIE.kwz"),
              "2026,12,1,10,0,0,7,3,1,9,0,0,10,0,0,10,0,0,8,1,0,6,4,0,10,0,0,0,10,0,10,0,0,10,0,0,10,0,0,web                 \r\n");
    EXPECT_NE(home.read("player.dat").find("NEWBIE,1,194,194,2026,12,1\r\n"), std::string::npos) << home.read("player.dat");
    EXPECT_NE(home.read("NEWBIE.prn").find("194"), std::string::npos);
    // The same game again: the duplicate check, nothing written.
    a = s.curl("/api/players/NEWBIE/games", s.change() + " " + body_arg(home, "g.json", game_json("web")));
    // The path now spells the name in capitals, so the 409 also shows that both spellings reach
    // one player.
    EXPECT_EQ(a.status, 409);
    EXPECT_NE(a.body.find("\"duplicate\": true"), std::string::npos) << a.body;
    // Refusals: each names what is wrong, and nothing is written.
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* reason;
    };
    // 422 answers JSON that can be read but describes no valid game; 400 answers a body that is
    // not exactly one JSON object. In the first case 8 + 3 gives the 11 pins; in the second a
    // single ball is over 10 and is named by its field, f6_1.
    const Case cases[] = {
        {"11 pins in a frame", game_json("x", "[8, 3]"), 422, "frame 6: 11 pins"},
        {"a ball of 11", game_json("x", "[11]"), 422, "f6_1: '11' is no pin count 0 to 10"},
        {"nine frames", "{\"date\": \"2026-12-01\", \"frames\": [{\"balls\": [10]}]}", 422, "frames: a list of 10 frames"},
        {"no such day", game_json("x").replace(game_json("x").find("2026-12-01"), 10, "2026-02-30"), 422, "no such day"},
        {"two games", game_json("a") + ", " + game_json("b"), 400, ""},
        {"a list", "[" + game_json("a") + "]", 400, "one game is wanted"},
        {"no JSON", "{\"date\": ", 400, ""},
        {"the comment too long", game_json("abcdefghijklmnopqrstuvwxyz"), 422, "comment"},
    };
    // Taken once and compared after the loop, so one comparison covers all the refused posts.
    const std::string before = home.read("NEWBIE.kwz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a = s.curl("/api/players/NEWBIE/games", s.change() + " " + body_arg(home, "g.json", c.body));
        EXPECT_EQ(a.status, c.status) << a.body;
        EXPECT_NE(a.body.find(c.reason), std::string::npos) << a.body;
        EXPECT_NE(a.body.find("\"error\": "), std::string::npos) << a.body;
    }
    EXPECT_EQ(home.read("NEWBIE.kwz"), before);
    // Registering: the player-name rules, an empty game file as the player screen makes.
    EXPECT_EQ(s.curl("/api/players", s.change() + " -d '{\"name\": \"smith\"}'").status, 201);
    EXPECT_EQ(home.read("SMITH.kwz"), "");
    // Registering a name that exists, in either case, is no error: 200 instead of the 201 for a
    // new player.
    EXPECT_EQ(s.curl("/api/players", s.change() + " -d '{\"name\": \"SMITH\"}'").status, 200);
    a = s.curl("/api/players", s.change() + " -d '{\"name\": \"a.b\"}'");
    EXPECT_EQ(a.status, 400);
    EXPECT_NE(a.body.find("Illegal Player-name"), std::string::npos) << a.body;
    // 130 is 128 + 2, the shell's status for an end by SIGINT, which stop() sends by default.
    EXPECT_EQ(s.stop(), 130);
}

TEST(ServeSave, AChangeOrDeletionOfAGameChangedMeanwhileIsRefused) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    // Asks for the headers on standard output and drops the body. The identity is cut from behind
    // "ETag: " (6 characters) up to the carriage return, so it can go back unaltered in If-Match;
    // without the header the result is empty.
    const auto etag_of = [&](int game) {
        const CommandOutput r = run_command("curl -s -D - -o /dev/null " + s.bearer() + " '" + s.base + "/api/players/P1/games/" +
                                            std::to_string(game) + "'");
        const std::size_t at = r.out.find("ETag: ");
        return at == std::string::npos ? std::string() : r.out.substr(at + 6, r.out.find('\r', at) - at - 6);
    };
    const std::string etag1 = etag_of(1);
    ASSERT_FALSE(etag1.empty());
    const std::string body = body_arg(home, "g.json", game_json("changed"));
    EXPECT_EQ(s.curl("/api/players/P1/games/1", s.change() + " -X PUT " + body).status, 428);  // no identity
    // Another program changes game 1 meanwhile (its first ball): the change is refused.
    const std::string original = home.read("P1.kwz");
    std::string edited = original;
    // Games are numbered from 0 in the paths, so game 1 is the file's second line.
    const std::size_t line1 = edited.find('\n') + 1;
    // The three nested finds step over the commas after year, month and day; the character behind
    // the third is the start of the first ball.
    edited.replace(edited.find(",", edited.find(",", edited.find(",", line1) + 1) + 1) + 1, 1, "9");
    // If that ball already began with 9 the edit would change nothing and the refusals below would
    // prove nothing.
    ASSERT_NE(edited, original);
    home.write("P1.kwz", edited);
    ServeRun::Answer a = s.curl("/api/players/P1/games/1", s.change() + " -X PUT -H 'If-Match: " + etag1 + "' " + body);
    EXPECT_EQ(a.status, 409) << a.body;
    EXPECT_EQ(home.read("P1.kwz"), edited);
    a = s.curl("/api/players/P1/games/1", s.change() + " -X DELETE -H 'If-Match: " + etag1 + "'");
    EXPECT_EQ(a.status, 409) << a.body;
    EXPECT_EQ(home.read("P1.kwz"), edited);
    // With the identity read now, the change goes in place and the others stay.
    const std::string fresh = etag_of(1);
    a = s.curl("/api/players/P1/games/1", s.change() + " -X PUT -H 'If-Match: " + fresh + "' " + body);
    EXPECT_EQ(a.status, 200) << a.body;
    std::string now = home.read("P1.kwz");
    // Still three lines: the change replaced its game and was not appended.
    EXPECT_EQ(lines_with(now, "\n"), 3);
    EXPECT_EQ(now.substr(0, line1), original.substr(0, line1));
    EXPECT_NE(now.find(",changed "), std::string::npos) << now;
    // The identity answered with the change deletes it.
    const std::size_t tag = a.body.find("\"game\": 1");
    EXPECT_NE(tag, std::string::npos) << a.body;
    // The identity is read again here, because the one in fresh was taken before the change.
    a = s.curl("/api/players/P1/games/1", s.change() + " -X DELETE -H 'If-Match: " + etag_of(1) + "'");
    EXPECT_EQ(a.status, 200) << a.body;
    now = home.read("P1.kwz");
    EXPECT_EQ(lines_with(now, "\n"), 2);
    EXPECT_EQ(now.find("changed"), std::string::npos);
    EXPECT_NE(home.read("player.dat").find("P1,2,"), std::string::npos) << home.read("player.dat");
    // Two games are left, 0 and 1, so an identity sent for game 5 has nothing to match and gets
    // the same 409.
    EXPECT_EQ(s.curl("/api/players/P1/games/5", s.change() + " -X DELETE -H 'If-Match: " + fresh + "'").status, 409);
    EXPECT_EQ(s.stop(), 130);
}

TEST(ServeSave, TwentyClientsPostingAtOnceLoseNothing) {
    TempHome home;
    with_player(home);
    ServeRun s(home);
    ASSERT_TRUE(s.start()) << home.read("serve.err");
    constexpr int kClients = 20, kGames = 5;
    // All bodies are written before a thread starts, each under its own name. The comments differ
    // too, as otherwise the duplicate check would refuse the games.
    for (int c = 0; c < kClients; ++c)
        for (int g = 0; g < kGames; ++g) home.write("g" + std::to_string(c) + "_" + std::to_string(g) + ".json",
                                                    game_json("c" + std::to_string(c) + "g" + std::to_string(g)));
    std::vector<std::thread> clients;
    // Sized beforehand so that each thread writes only its own element and no lock is needed.
    std::vector<std::string> statuses(kClients);
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            // One shell command per client: its five posts run in turn while the clients run side
            // by side. ServeRun::curl would not do here, since every call writes its answer to the
            // same curl.body.
            std::string cmd;
            for (int g = 0; g < kGames; ++g)
                cmd += "curl -s -m 30 -o /dev/null -w '%{http_code} ' " + s.change() + " --data-binary @'" +
                       (home.dir / ("g" + std::to_string(c) + "_" + std::to_string(g) + ".json")).string() + "' '" + s.base +
                       "/api/players/P1/games';";
            statuses[static_cast<std::size_t>(c)] = run_command(cmd).out;
        });
    for (std::thread& t : clients) t.join();
    // One 201 for each of the kGames posts; the literal must grow with that constant.
    for (const std::string& st : statuses) EXPECT_EQ(st, "201 201 201 201 201 ") << st;
    const std::string file = home.read("P1.kwz");
    // 3 + 20 * 5 = 103 lines.
    EXPECT_EQ(lines_with(file, "\n"), 3 + kClients * kGames);
    for (int c = 0; c < kClients; ++c)
        for (int g = 0; g < kGames; ++g)
            EXPECT_EQ(lines_with(file, ",c" + std::to_string(c) + "g" + std::to_string(g) + " "), 1) << c << " " << g;
    EXPECT_NE(home.read("player.dat").find("P1," + std::to_string(3 + kClients * kGames) + ","), std::string::npos);
    EXPECT_EQ(s.stop(), 130);
}
