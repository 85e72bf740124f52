/*
 * Checks how the player list in player.dat is read, changed, rebuilt and saved. Tests place files
 * in a temporary home that stands for drive C:, run the roster calls, and compare the shared
 * player_roster or the bytes on disk with the wanted result. After load_roster the entries stay in
 * player_roster to be looked at, whereas record_player loads, changes, saves and releases in one
 * call, so its effect is read back from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../temp_home.h"
#include "files/roster_file.h"
#include "saving/current_games.h"
#include "saving/file_words.h"
#include "game/statistics.h"

namespace {

// Copies the names out in table order, so a single comparison covers the count, the order and the
// spelling.
std::vector<std::string> names() {
    std::vector<std::string> v;
    for (int i = 0; i < player_roster.count; ++i) v.push_back(player_roster.entries[i]->name);
    return v;
}

// Only first balls of frames 1 to 10 score, so 9 gives a game of 90 and 8 one of 80. With 10,
// frames 1 to 8 count 30 each, the ninth 20 and the tenth 10, as the bonus balls are 0: 270 in
// all.
std::string game_line(int first_balls) {
    std::string s = "1996,3,2,";
    for (int f = 1; f <= 12; ++f) s += std::to_string(f <= 10 ? first_balls : 0) + ",0,0,";
    return s + "\r\n";
}

}  // namespace

TEST(Roster, ReadWriteRoundTrip) {
    TempHome home;
    home.write("player.dat", "");
    load_roster();
    EXPECT_EQ(player_roster.count, 0);
    EXPECT_TRUE(save_roster());
    EXPECT_EQ(home.read("player.dat"), "");
    // The third name is one two-byte character, which must come back byte for byte in spite of the
    // upper-casing of names.
    const std::string text = "PLAYER1,25,152,213,1996,3,17\r\nB,0,0,0,0,0,0\r\n\x82\xa0,1,2,3,4,5,6\r\n";
    home.write("player.dat", text);
    load_roster();
    ASSERT_EQ(player_roster.count, 3);
    EXPECT_STREQ(player_roster.entries[0]->game_path, "C:\\PLAYER1.kwz");
    EXPECT_EQ(player_roster.entries[0]->last_date.day, 17);
    EXPECT_TRUE(save_roster());
    EXPECT_EQ(home.read("player.dat"), text);
}

TEST(Roster, LinesTakenApart) {
    TempHome home;
    home.write("player.dat",
               "PLAYER1,,3,4,5,6,7\n"   // the empty field is skipped
               ",,lower,1\n"            // leading commas; name upper-cased
               "\n"                     // blank: no name, skipped
               "TOO LONG,1\n"           // refused names are skipped
               "NINEBYTES,1\n"
               "A/B,1\n"
               "SHORT\n"
               "X,1,2,3,4,5,6 tail\n");
    load_roster();
    EXPECT_EQ(names(), (std::vector<std::string>{"PLAYER1", "LOWER", "SHORT", "X"}));
    const PlayerEntry& p = *player_roster.entries[0];
    // Skipping the empty field moves the later ones up: 3 becomes the games and 7 the month, which
    // leaves nothing for the day, so it is 0.
    EXPECT_EQ(p.games, 3);
    EXPECT_EQ(p.average, 4);
    EXPECT_EQ(p.high, 5);
    EXPECT_EQ(p.last_date.year, 6);
    EXPECT_EQ(p.last_date.month, 7);
    EXPECT_EQ(p.last_date.day, 0);
    // The number ends at the first character that is no digit, so "6 tail" gives day 6.
    EXPECT_EQ(player_roster.entries[3]->last_date.day, 6);
}

TEST(Roster, RecordAppendsOrChangesInPlace) {
    TempHome home;
    home.write("player.dat", "A,1,1,1,1,1,1\r\nB,2,2,2,2,2,2\r\n");
    record_player("C", 3, 150, 200, 1996, 3, 2);
    EXPECT_EQ(home.read("player.dat"), "A,1,1,1,1,1,1\r\nB,2,2,2,2,2,2\r\nC,3,150,200,1996,3,2\r\n");
    // A known name keeps its place in the file; only its numbers are replaced.
    record_player("A", 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(home.read("player.dat"), "A,9,9,9,9,9,9\r\nB,2,2,2,2,2,2\r\nC,3,150,200,1996,3,2\r\n");
    EXPECT_EQ(player_roster.count, 0);  // released again
}

TEST(Roster, RebuildFromGameFilesLeavesTheCurrentPlayer) {
    TempHome home;
    home.write("B.kwz", game_line(9) + game_line(8));
    // The extension matches in any case, and an empty game file still makes a player, with zeros.
    home.write("A.KWZ", "");
    home.write("notes.txt", "x");
    home.write("TOOLONGNAME.kwz", game_line(1));
    std::filesystem::create_directory(home / "DIR.kwz");
    home.write("CUR.kwz", game_line(10));
    choose_player("CUR");
    load_games();
    ASSERT_EQ(game_count(), 1);
    // Without player.dat, record_player first rebuilds the roster from the game files and then
    // appends NEW. The directory, the text file and the name over eight bytes are passed over.
    std::filesystem::remove(home / "player.dat");
    record_player("NEW", 0, 0, 0, 0, 0, 0);
    // B has games of 90 and 80, hence average 85 and high 90. A comes before B although its file
    // was written later.
    EXPECT_EQ(home.read("player.dat"), "A,0,0,0,0,0,0\r\nB,2,85,90,1996,3,2\r\nCUR,1,270,270,1996,3,2\r\nNEW,0,0,0,0,0,0\r\n");
    // Rebuilding reads other players' games, so the current player's name, path, table and
    // statistics must come out unchanged.
    EXPECT_STREQ(current_player, "CUR");
    EXPECT_STREQ(current_game_path, "C:\\CUR.kwz");
    EXPECT_EQ(game_count(), 1);
    EXPECT_EQ(current_games().stats.high, 270);
}

TEST(Roster, LocateCurrentPlayer) {
    TempHome home;
    std::string text;
    for (int i = 0; i < 40; ++i) text += "P" + std::to_string(i) + ",1,1,1,1,1,1\n";
    home.write("player.dat", text);
    const struct {
        const char* player;
        int selected, top;
    } cases[] = {{"P30", 30, 10}, {"P5", 5, 0}, {"NOBODY", 39, 19}};
    // The top row stands 20 above the selected one but not below 0: 30 gives 10, and 5 gives 0. An
    // unknown player selects the last entry, 39, with top 19.
    for (const auto& c : cases) {
        choose_player(c.player);
        load_roster();
        EXPECT_EQ(player_roster.selected, c.selected) << c.player;
        EXPECT_EQ(player_roster.top, c.top) << c.player;
    }
    home.write("player.dat", "A,1\nB,1\nC,1\n");
    load_roster();
    // NOBODY is still the current player here, so the answer is the last of three entries; an
    // empty roster gives 0, not -1.
    EXPECT_EQ(locate_current_player(), 2);
    home.write("player.dat", "");
    load_roster();
    EXPECT_EQ(locate_current_player(), 0);
}

// The table holds 100 players: a longer file, more game files or a new
// player into a full roster never write past it.
TEST(Roster, AtMostOneHundredPlayers) {
    TempHome home;
    std::string text;
    for (int i = 0; i < 120; ++i) text += "P" + std::to_string(i) + ",1,1,1,1,1,1\r\n";
    home.write("player.dat", text);
    load_roster();
    EXPECT_EQ(player_roster.count, kMaxPlayers);
    // Cuts just before the line of P100, leaving exactly the 100 lines P0 to P99.
    std::string first100 = text.substr(0, text.find("P100,"));
    home.write("player.dat", first100);
    record_player("EXTRA", 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(home.read("player.dat"), first100);  // full: the new player is not listed
    // A full roster refuses only new names; a player already listed can still be updated.
    record_player("P99", 2, 2, 2, 2, 2, 2);
    EXPECT_NE(home.read("player.dat").find("P99,2,2,2,2,2,2\r\n"), std::string::npos);

    std::filesystem::remove(home / "player.dat");
    for (int i = 0; i < 105; ++i) home.write("G" + std::to_string(i) + ".kwz", "");
    rebuild_roster();
    EXPECT_EQ(player_roster.count, kMaxPlayers);
}

TEST(RosterFile, PathHoldsTheNameWithTheLongestDataDirectory) {
    TempHome home;
    std::string dir = "C:\\";
    while (dir.size() < 78) dir += "D";
    // The directory is now 79 characters long, and the path with player.dat 89, so a roster_path
    // buffer sized like the directory alone would cut the name.
    dir += "\\";
    std::snprintf(settings.datadir, sizeof settings.datadir, "%s", dir.c_str());
    form_roster_path();
    EXPECT_EQ(std::string(roster_path), dir + "player.dat");
}

// A roster file with more entries than the roster holds is kept as it was
// before a save drops the entries past the limit, and the count left out is said.
TEST(Roster, EntriesPastTheLimitAreKeptBeforeASave) {
    TempHome home;
    std::string full;
    for (int i = 0; i < kMaxPlayers + 5; ++i) full += "P" + std::to_string(i) + ",1,90,90,1996,3,2\r\n";
    home.write("player.dat", full);
    testing::internal::CaptureStderr();
    tell_roster(record_player("P3", 2, 100, 110, 1996, 3, 4));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("player.dat : 5 entries past 100 left out"), std::string::npos) << said;
    // The kept copy must equal the old file byte for byte, since the five dropped entries, P100 to
    // P104, are found only there.
    EXPECT_EQ(home.read("player.dat.orig1"), full);
    load_roster();
    EXPECT_EQ(player_roster.count, kMaxPlayers);
    EXPECT_EQ(player_roster.entries[3]->games, 2);
    free_roster();
    // One save makes one copy; loading the shortened file afterwards must not make a second.
    EXPECT_FALSE(std::filesystem::exists(home / "player.dat.orig2"));
}
