// A league night typed in a terminal: two teams of two, one bowler marked
// absent, three games ball by ball; while the night is open another Kegwise
// imports games into one of its bowlers. Nothing is lost on either side:
// the player's file holds the imported games and the night's three, and the
// match sheet gives the totals and points a hand count gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "tmux_pane.h"
#include "../test_files.h"

namespace {

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Alice 9-, Bert a strike, Eve 7/ a frame (Finn is absent); the tenth frame
// 9-, three strikes, 7/5. One tmux key a character.
std::vector<std::string> frames(int count, bool tenth) {
    std::string text;
    for (int f = 0; f < count; ++f) text += "9-*7/";
    if (tenth) text += "9-***7/5";
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

bool wait_for_lines(const std::filesystem::path& file, int lines) {
    for (int wait = 0; wait < 100; ++wait) {
        if (lines_of(read_file(file)) == lines) return true;
        ::usleep(100000);
    }
    return false;
}

}  // namespace

TEST(NightTmux, ANightTypedWhileAnImportGoesIntoABowler) {
    SKIP_WITHOUT_TMUX();
    TempDir home("kegwise-night");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tALICE\r\n");
    home.write("roster.csv",
               "team,team_name,place,bowler,player,average\n1,Pin Pals,1,Alice,ALICE,150\n1,Pin Pals,2,Bert,BERT,140\n"
               "2,Strikers,1,Eve,EVE,160\n2,Strikers,2,Finn,,130\n");
    home.write("IMP.kwz", "1996,3,1,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,8,1,0,0,0,0,0,0,0,old one\r\n"
                          "1996,3,2,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,0,0,0,0,0,0,old two\r\n");
    const std::string env = "env KEGWISE_HOME=" + home.dir.string() + " ";
    home.write("old.csv", run_output(env + KEGWISE_BINARY " --export IMP"));
    EXPECT_NE(run_output(env + KEGWISE_BINARY " --league-new TUE --handicap 200:80 --roster '" +
                         (home / "roster.csv").string() + "'").find("league TUE made"),
              std::string::npos);
    TmuxPane pane(env + KEGWISE_BINARY " --clock '2027-01-05 19:00:00' --night TUE");
    ASSERT_TRUE(pane.wait_for("Game1")) << pane.capture();
    pane.keys({"Tab", "Down", "Down", "Down", "F1", "Up", "Up", "Up", "Enter"});
    ASSERT_TRUE(pane.wait_for("absent: 120 a game")) << pane.capture();
    pane.keys(frames(9, true));
    ASSERT_TRUE(wait_for_lines(home / "ALICE.kwz", 1)) << pane.capture();
    pane.keys(frames(4, false));

    // Another Kegwise imports two games into Alice while her game 2 is half entered.
    EXPECT_EQ(run_output(env + KEGWISE_BINARY " --import '" + (home / "old.csv").string() + "' ALICE"),
              "2 games imported into ALICE (3 in all)\n");

    pane.keys(frames(5, true));
    pane.keys(frames(9, true));
    ASSERT_TRUE(wait_for_lines(home / "ALICE.kwz", 5)) << pane.capture();
    ASSERT_TRUE(pane.wait_for("the night is in")) << pane.capture();
    const std::string screen = pane.capture();
    EXPECT_NE(screen.find("390+ 88= 478 S 1434 P4"), std::string::npos) << screen;
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();

    const std::string alice = read_file(home / "ALICE.kwz");
    EXPECT_NE(alice.find("old one"), std::string::npos) << alice;
    EXPECT_NE(alice.find("old two"), std::string::npos) << alice;
    for (const char* game : {"TUE W1 G1", "TUE W1 G2", "TUE W1 G3"}) EXPECT_NE(alice.find(game), std::string::npos) << game;
    EXPECT_LT(alice.find("TUE W1 G1"), alice.find("old one")) << "each game where it was saved";
    EXPECT_LT(alice.find("old two"), alice.find("TUE W1 G2"));
    EXPECT_NE(read_file(home / "player.dat").find("ALICE,5,"), std::string::npos) << read_file(home / "player.dat");
    EXPECT_EQ(lines_of(read_file(home / "BERT.kwz")), 3);
    EXPECT_EQ(lines_of(read_file(home / "EVE.kwz")), 3);
    const std::string json = run_output(env + KEGWISE_BINARY " --recap TUE --format json");
    EXPECT_NE(json.find("\"points_won\": 4, \"points_lost\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"series\": {\"scratch\": 864, \"handicap\": 264, \"total\": 1128"), std::string::npos) << json;
}

// Two terminals on the two matches of one week (F3 takes the second to the
// week's other match): each night's games are in the league file at the
// end, neither save losing what the other wrote.
TEST(NightTmux, TwoMatchesOfAWeekOnTwoTerminals) {
    SKIP_WITHOUT_TMUX();
    TempDir home("kegwise-night");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("roster.csv", "1,One,1,Ann,,150\n2,Two,1,Bob,,150\n3,Three,1,Cy,,150\n4,Four,1,Di,,150\n");
    const std::string env = "env KEGWISE_HOME=" + home.dir.string() + " ";
    run_output(env + KEGWISE_BINARY " --league-new TUE --games 1 --roster '" + (home / "roster.csv").string() + "'");
    TmuxPane first(env + KEGWISE_BINARY " --clock '2027-01-05 19:00:00' --night TUE");
    ASSERT_TRUE(first.wait_for("Game1")) << first.capture();
    for (int wait = 0; wait < 50 && read_file(home / "TUE.league").find("WEEK") == std::string::npos; ++wait) ::usleep(100000);
    TmuxPane second(env + KEGWISE_BINARY " --clock '2027-01-05 19:00:00' --night TUE");
    ASSERT_TRUE(second.wait_for("Game1")) << second.capture();
    second.keys({"Tab", "F3", "Enter"});
    ASSERT_TRUE(second.wait_for("Cy")) << second.capture();
    // Ann and Bob 9- a frame on the first; Cy 8- and Di 7- on the second, turn about.
    const auto frames_of = [](const char* pair, int count) {
        std::vector<std::string> keys;
        for (int f = 0; f < count; ++f)
            for (const char* c = pair; *c; ++c) keys.emplace_back(1, *c);
        return keys;
    };
    first.keys(frames_of("9-9-", 5));
    second.keys(frames_of("8-7-", 5));
    first.keys(frames_of("9-9-", 5));
    second.keys(frames_of("8-7-", 5));
    ASSERT_TRUE(first.wait_for("the night is in")) << first.capture();
    ASSERT_TRUE(second.wait_for("the night is in")) << second.capture();
    first.keys({"Escape"});
    second.keys({"Escape"});
    ASSERT_TRUE(first.wait_for("AFTER-MARK 0")) << first.capture();
    ASSERT_TRUE(second.wait_for("AFTER-MARK 0")) << second.capture();
    const std::string json = run_output(env + KEGWISE_BINARY " --recap TUE --format json");
    for (const char* bowler : {"\"name\": \"Ann\", \"status\": \"present\", \"average\": 150, \"handicap\": 0, \"games\": [90]",
                               "\"name\": \"Bob\", \"status\": \"present\", \"average\": 150, \"handicap\": 0, \"games\": [90]",
                               "\"name\": \"Cy\", \"status\": \"present\", \"average\": 150, \"handicap\": 0, \"games\": [80]",
                               "\"name\": \"Di\", \"status\": \"present\", \"average\": 150, \"handicap\": 0, \"games\": [70]"})
        EXPECT_NE(json.find(bowler), std::string::npos) << bowler << "\n" << json;
}

// A season of five teams in a terminal: week 1 opens on the schedule's
// first match and its lanes, F3 goes to the next pair of lanes and then to
// the team with the bye; week 2, moved, opens on its own date with the
// round robin's next pairs, and the cancelled week 3 is refused.
TEST(NightTmux, TheSeasonsScheduleOnTheNightScreen) {
    SKIP_WITHOUT_TMUX();
    TempDir home("kegwise-night");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("roster.csv", "1,Pin Pals,1,Ann,,150\n2,Strikers,1,Bob,,150\n3,Gutters,1,Cy,,150\n4,Rollers,1,Di,,150\n"
                             "5,Aces,1,Ed,,150\n");
    const std::string env = "env KEGWISE_HOME=" + home.dir.string() + " ";
    EXPECT_NE(run_output(env + KEGWISE_BINARY " --league-new TUE --games 1 --weeks 10 --start 2027-01-05 --roster '" +
                         (home / "roster.csv").string() + "'").find("10 weeks from 2027-01-05"),
              std::string::npos);
    EXPECT_EQ(run_output(env + KEGWISE_BINARY " --league-week TUE --week 2 --move 2027-01-14"), "TUE: week 2 moved to 2027-01-14\n");
    EXPECT_EQ(run_output(env + KEGWISE_BINARY " --league-week TUE --week 3 --cancel"), "TUE: week 3 cancelled\n");
    {
        TmuxPane pane(env + KEGWISE_BINARY " --clock '2027-03-01 19:00:00' --night TUE --week 1");
        ASSERT_TRUE(pane.wait_for("L1-2")) << pane.capture();
        std::vector<std::string> lines = pane.lines();
        EXPECT_EQ(lines[2].substr(0, 3), "Ann") << pane.capture();
        EXPECT_EQ(lines[4].substr(0, 2), "Di") << pane.capture();
        pane.keys({"Tab", "F3"});
        ASSERT_TRUE(pane.wait_for("L3-4")) << pane.capture();
        EXPECT_EQ(pane.lines()[2].substr(0, 3), "Bob") << pane.capture();
        pane.keys({"F3"});
        ASSERT_TRUE(pane.wait_for("(bye)")) << pane.capture();
        EXPECT_EQ(pane.lines()[2].substr(0, 2), "Ed") << pane.capture();
        pane.keys({"Escape"});
        ASSERT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
    }
    {
        TmuxPane pane(env + KEGWISE_BINARY " --clock '2027-03-01 19:00:00' --night TUE --week 2");
        ASSERT_TRUE(pane.wait_for("L1-2")) << pane.capture();
        EXPECT_EQ(pane.lines()[2].substr(0, 3), "Bob") << pane.capture();
        EXPECT_EQ(pane.lines()[4].substr(0, 2), "Ed") << pane.capture();
        pane.keys({"Escape"});
        ASSERT_TRUE(pane.wait_for("AFTER-MARK 0")) << pane.capture();
    }
    EXPECT_NE(read_file(home / "TUE.league").find("WEEK\t2\t2027-01-14\r\nMATCH\t2\t5\t1\r\nMATCH\t3\t4\t2\r\nMATCH\t1\tBYE\r\n"),
              std::string::npos)
        << read_file(home / "TUE.league");
    TmuxPane refused(env + KEGWISE_BINARY " --night TUE --week 3");
    EXPECT_TRUE(refused.wait_for("week 3 is cancelled")) << refused.capture();
}
