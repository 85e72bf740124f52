// Saves while another program works on the same data directory: each save
// applies its one change to what is on disk now, under the save lock.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "../temp_home.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/game_line.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "platform/dos/dos_lock.h"
#include "view/list_cursor.h"

namespace {

// A game line dated 1996-3-DAY, every first ball `pins`, and a comment.
std::string game_line(int day, int pins, const std::string& comment) {
    std::string s = "1996,3," + std::to_string(day) + ",";
    for (int f = 1; f <= 12; ++f) s += f <= 10 ? std::to_string(pins) + ",0,0," : "0,0,0,";
    return s + comment + "\r\n";
}

std::string games(int first, int n) {
    std::string s;
    for (int i = first; i < first + n; ++i) s += game_line(i, i % 10, "game " + std::to_string(i));
    return s;
}

// Game i becomes the game of the file line (as read, without the CR).
void set_game(int i, std::string line) {
    line.erase(line.find('\r'), 1);
    parse_game_line(i, line.data());
}

// The player P1 with `n` games, loaded as the screens load it.
void load_p1(const TempHome& home, int n) {
    home.write("P1.kwz", games(1, n));
    choose_player("P1");
    load_games();
}

// The game at the end of the table, as a typed new game.
void add_game(int day, int pins) {
    const int i = game_count();
    current_game_list().slot[i] = game_alloc();
    game_init_blank(i);
    set_game(i, game_line(day, pins, "typed"));
    ++current_game_list().count;
    compute_statistics();
}

}  // namespace

// Another program saved between this session's load and its save: the new
// game goes after the games on disk now; a changed or deleted game is
// applied where it is on disk; a sort sorts the games on disk.
TEST(SharedDirectory, EachChangeAppliesToTheGamesOnDisk) {
    TempHome home;
    load_p1(home, 3);
    home.write("P1.kwz", games(1, 8));  // another program imported five games
    add_game(20, 9);
    ASSERT_EQ(save_change({GameChangeKind::Append, 3, 1}).result, SaveResult::Saved);
    EXPECT_EQ(home.read("P1.kwz"), games(1, 8) + game_line(20, 9, "typed"));
    EXPECT_EQ(game_count(), 9);
    EXPECT_EQ(list_cursor.selected, 8);
    EXPECT_NE(home.read("player.dat").find("P1,9,"), std::string::npos);

    // Game 1 changed here, while the other program put a game before it.
    home.write("P1.kwz", games(30, 1) + games(1, 8) + game_line(20, 9, "typed"));
    set_game(1, game_line(2, 5, "changed"));
    ASSERT_EQ(save_change({GameChangeKind::Replace, 1, 1}).result, SaveResult::Saved);
    EXPECT_EQ(home.read("P1.kwz"), games(30, 1) + games(1, 1) + game_line(2, 5, "changed") + games(3, 6) +
                                       game_line(20, 9, "typed"));
    EXPECT_EQ(list_cursor.selected, 2);

    // Game 0 (day 30) deleted elsewhere; game 0 here deleted too: it is not on disk as read.
    home.write("P1.kwz", games(1, 1) + game_line(2, 5, "changed") + games(3, 6) + game_line(20, 9, "typed"));
    const std::string before = home.read("P1.kwz");
    current_game_list().slot[0].reset();
    for (int i = 0; i + 1 < game_count(); ++i) current_game_list().slot[i].swap(current_game_list().slot[i + 1]);
    --current_game_list().count;
    EXPECT_EQ(save_change({GameChangeKind::Remove, 0, 1}).result, SaveResult::Changed);
    EXPECT_EQ(home.read("P1.kwz"), before) << "nothing is written";
    EXPECT_EQ(game_count(), 9) << "the table is what is on disk";

    // A sort is of the games on disk.
    home.write("P1.kwz", game_line(9, 1, "late") + before);
    ASSERT_EQ(save_change({GameChangeKind::Sort, 0, 0}).result, SaveResult::Saved);
    EXPECT_EQ(home.read("P1.kwz"), games(1, 1) + game_line(2, 5, "changed") + games(3, 6) + game_line(9, 1, "late") +
                                       game_line(20, 9, "typed"));
    EXPECT_EQ(game_count(), 10);
}

// A game changed here that another program deleted: nothing is written,
// the table becomes the games on disk, and the typed game is kept for the
// user to add again.
TEST(SharedDirectory, ChangeAfterAnotherProgramsChangeIsRefused) {
    TempHome home;
    load_p1(home, 3);
    home.write("P1.kwz", games(1, 1) + game_line(2, 7, "edited elsewhere") + games(3, 1));
    const std::string theirs = home.read("P1.kwz");
    set_game(1, game_line(2, 5, "mine"));
    EXPECT_EQ(save_change({GameChangeKind::Replace, 1, 1}).result, SaveResult::Changed);
    EXPECT_EQ(home.read("P1.kwz"), theirs);
    ASSERT_EQ(game_count(), 3);
    EXPECT_STREQ(game_comment(1), "edited elsewhere");
    std::unique_ptr<GameRecord> typed = take_unsaved_game();
    ASSERT_TRUE(typed);
    EXPECT_STREQ(typed->comment, "mine");
    EXPECT_FALSE(take_unsaved_game()) << "taken once";
}

// A delete or a sort that could not be written (the file read-only) moves
// the table's games from their places in the file as read: a later change,
// after another program saved, is not placed by its index over another
// game. Nothing on disk is lost; the changed game is kept for the user.
TEST(SharedDirectory, ChangeAfterAnUnwrittenMoveLosesNoGame) {
    const struct {
        const char* what;
        std::string file;  // the games as loaded
        void (*move)();    // the change not written
        GameChange change;
        int edited;        // the table's game then changed
    } cases[] = {
        {"a delete", games(1, 5),
         [] {
             current_game_list().slot[1].reset();
             for (int i = 1; i + 1 < game_count(); ++i) current_game_list().slot[i].swap(current_game_list().slot[i + 1]);
             --current_game_list().count;
         },
         {GameChangeKind::Remove, 1, 1}, 2},
        {"a sort", games(5, 1) + games(1, 4),
         [] {
             set_sort_callbacks(compare_by_date, move_record);
             sort_records(game_count());
         },
         {GameChangeKind::Sort, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        home.write("P1.kwz", c.file);
        choose_player("P1");
        load_games();
        ::chmod((home / "P1.kwz").c_str(), 0444);
        c.move();
        compute_statistics();
        EXPECT_EQ(save_change(c.change).result, SaveResult::Refused);
        ::chmod((home / "P1.kwz").c_str(), 0644);
        home.write("P1.kwz", c.file + game_line(20, 9, "theirs"));  // another program saved meanwhile
        const std::string theirs = home.read("P1.kwz");

        set_game(c.edited, game_line(28, 5, "mine"));
        const SaveResult r = save_change({GameChangeKind::Replace, c.edited, 1}).result;
        EXPECT_EQ(r, SaveResult::Changed);
        EXPECT_EQ(home.read("P1.kwz"), theirs) << "no game of the file is written over";
        EXPECT_EQ(game_count(), 6) << "the table is what is on disk";
        const std::unique_ptr<GameRecord> typed = take_unsaved_game();
        EXPECT_TRUE(typed && std::string(typed->comment) == "mine") << "the changed game is kept for the user";
    }
}

// The session sees another program's save at its next look, and none of its own.
TEST(SharedDirectory, ChangesOnDiskAreSeenAndReloaded) {
    TempHome home;
    load_p1(home, 3);
    EXPECT_FALSE(games_changed_on_disk());
    add_game(20, 9);
    ASSERT_EQ(save_change({GameChangeKind::Append, 3, 1}).result, SaveResult::Saved);
    EXPECT_FALSE(games_changed_on_disk()) << "its own save";
    list_cursor.selected = 1;
    home.write("P1.kwz", games(30, 2) + home.read("P1.kwz"));
    EXPECT_TRUE(games_changed_on_disk());
    reload_games();
    EXPECT_EQ(game_count(), 6);
    EXPECT_EQ(list_cursor.selected, 3) << "the cursor stays on the same game";
    EXPECT_FALSE(games_changed_on_disk());
}

// A save waits for another holder of the lock within the bound, and gives
// up after it, writing nothing. The lock is shared within the process.
TEST(SharedDirectory, LockIsWaitedForWithABound) {
    TempHome home;
    load_p1(home, 3);
    const std::string lock_file = (home / ".kwlock").string();
    SaveLock outer = take_save_lock();
    ASSERT_TRUE(outer.ok);
    EXPECT_LT(last_save_lock_wait_us(), 10000);
    add_game(20, 9);
    EXPECT_EQ(save_change({GameChangeKind::Append, 3, 1}).result, SaveResult::Saved) << "re-entrant within the process";
    outer.held.release();

    // Another process holds the lock: a child that keeps it for 300 ms, then one that keeps it for good.
    for (int hold_ms : {300, 60000}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            DosLock held;
            dos_lock_directory("C:\\", 0, held);
            (void)!::write(ready[1], "x", 1);
            ::usleep(static_cast<useconds_t>(hold_ms) * 1000);
            ::_exit(0);
        }
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        const std::string before = home.read("P1.kwz");
        add_game(21, 8);
        const auto start = std::chrono::steady_clock::now();
        const SaveResult r = save_change({GameChangeKind::Append, game_count() - 1, 1}).result;
        const auto waited = std::chrono::steady_clock::now() - start;
        if (hold_ms < kSaveLockWaitMs) {
            EXPECT_EQ(r, SaveResult::Saved);
            EXPECT_GE(waited, std::chrono::milliseconds(hold_ms - 50));
        } else {
            EXPECT_EQ(r, SaveResult::Refused);
            EXPECT_EQ(home.read("P1.kwz"), before);
            EXPECT_LT(waited, std::chrono::milliseconds(kSaveLockWaitMs + 1000));
            DosLock none;
            const auto asked = std::chrono::steady_clock::now();
            EXPECT_EQ(dos_lock_directory("C:\\", 0, none), DosLockState::Busy) << "no wait asked: none made";
            EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(lock_file));
}

// A game file that is there but cannot be read is no new player: nothing
// is registered, and no save replaces it.
TEST(SharedDirectory, UnreadableGameFileIsNeverReplaced) {
    const struct {
        const char* what;
        void (*make)(const TempHome&);
    } cases[] = {
        {"a directory", [](const TempHome& h) { std::filesystem::create_directory(h / "P1.kwz"); }},
        {"a FIFO", [](const TempHome& h) { ::mkfifo((h / "P1.kwz").c_str(), 0644); }},
        {"a loop of links",
         [](const TempHome& h) {
             std::filesystem::create_symlink("P1.lnk", h / "P1.kwz");
             std::filesystem::create_symlink("P1.kwz", h / "P1.lnk");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        home.write("player.dat", "P1,3,90,90,1996,3,3\r\n");
        c.make(home);
        choose_player("P1");
        load_games();
        EXPECT_TRUE(load_found_unreadable());
        EXPECT_EQ(game_count(), 0);
        EXPECT_EQ(home.read("player.dat"), "P1,3,90,90,1996,3,3\r\n") << "the roster entry stays";
        add_game(20, 9);
        EXPECT_EQ(save_change({GameChangeKind::Append, 0, 1}).result, SaveResult::Refused);
        EXPECT_EQ(home.read("player.dat"), "P1,3,90,90,1996,3,3\r\n");
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(home / "P1.kwz", ec));
    }
}

// A read-only game file stays as it is; a save keeps the old file's mode
// and group.
TEST(SharedDirectory, ReadOnlyFileStaysAndASaveKeepsModeAndGroup) {
    TempHome home;
    load_p1(home, 3);
    ::chmod((home / "P1.kwz").c_str(), 0444);
    const std::string before = home.read("P1.kwz");
    add_game(20, 9);
    EXPECT_EQ(save_change({GameChangeKind::Append, 3, 1}).result, SaveResult::Refused);
    EXPECT_EQ(home.read("P1.kwz"), before);

    ::chmod((home / "P1.kwz").c_str(), 0640);
    const gid_t group = ::getuid() == 0 ? 65534 : ::getgid();  // nogroup where the test may give it
    ASSERT_EQ(::chown((home / "P1.kwz").c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(save_change({GameChangeKind::Append, 3, 1}).result, SaveResult::Saved);
    struct stat st{};
    ASSERT_EQ(::stat((home / "P1.kwz").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(home.read("P1.kwz"), before + game_line(20, 9, "typed"));
}

// A save never moves the list's cursor, whatever it found on disk: it says
// where the changed game stands, and the screen's cursor follows that.
TEST(SharedDirectory, SaveLeavesTheCursorAndSaysWhereTheGameIs) {
    TempHome home;
    load_p1(home, 8);
    const ListCursor kept{4, 2, 6};
    const struct {
        const char* what;
        std::string on_disk;  // written just before the save, or empty for none
        GameChange change;
        SavedPlace want;
    } cases[] = {
        {"an append, file unchanged", "", {GameChangeKind::Append, 8, 1}, {false, -1}},
        {"an append after another program added three", "more", {GameChangeKind::Append, 9, 1}, {true, 12}},
        {"a change of a game that moved down one", "front", {GameChangeKind::Replace, 3, 1}, {true, 4}},
        {"a sort of the games on disk", "front", {GameChangeKind::Sort, 0, 0}, {true, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.on_disk == "more") home.write("P1.kwz", home.read("P1.kwz") + games(40, 3));
        if (c.on_disk == "front") home.write("P1.kwz", game_line(28, 1, "before all") + home.read("P1.kwz"));
        if (c.change.kind == GameChangeKind::Append) add_game(20, 9);
        if (c.change.kind == GameChangeKind::Replace) set_game(3, game_line(2, 5, "changed here"));
        list_cursor = kept;
        const SaveReport report = save_change_of_games(c.change);
        ASSERT_EQ(report.result, SaveResult::Saved);
        const SavedPlace& place = report.place;
        EXPECT_EQ(list_cursor.selected, kept.selected);
        EXPECT_EQ(list_cursor.top, kept.top);
        EXPECT_EQ(list_cursor.page_size, kept.page_size);
        EXPECT_EQ(place.from_disk, c.want.from_disk);
        EXPECT_EQ(place.index, c.want.index);
        if (c.change.kind == GameChangeKind::Replace) {
            EXPECT_STREQ(game_comment(place.index), "changed here");
        }
        // The screen's cursor follows: on the game when the places moved, as it was otherwise.
        follow_saved_place(place);
        EXPECT_EQ(list_cursor.selected, c.want.index >= 0 ? c.want.index : kept.selected);
    }
}

// Two players' games open at once, each with its own game file state: both
// changed and saved, a third program appending to one of the files in
// between. Every game is on disk, and each player's statistics are those
// of its games; the current player's games are not touched.
TEST(SharedDirectory, TwoPlayersOpenAtOnceSaveBesideAThirdProgram) {
    TempHome home;
    home.write("A.kwz", games(1, 3));  // first balls 1, 2, 3: scores 10, 20, 30
    home.write("B.kwz", games(4, 2));  // 40, 50
    auto a = std::make_unique<PlayerGames>();
    auto b = std::make_unique<PlayerGames>();
    set_player_name(*a, "A");
    set_player_name(*b, "B");
    GameFileState a_file, b_file;
    a_file.path = "C:\\A.kwz";
    b_file.path = "C:\\B.kwz";
    ASSERT_EQ(read_games(a_file, *a), GameFileRead::Loaded);
    ASSERT_EQ(read_games(b_file, *b), GameFileRead::Loaded);
    ASSERT_EQ(a->games.count, 3);
    ASSERT_EQ(b->games.count, 2);

    // A: a new game of 9s (90). B: its first game made one of 8s (80).
    auto typed = [](int day, int pins) {
        std::unique_ptr<GameRecord> g = game_alloc();
        std::string line = game_line(day, pins, "typed");
        line.erase(line.find('\r'), 1);
        parse_game_line(*g, line.data());
        return g;
    };
    a->games.slot[3] = typed(20, 9);
    a->games.count = 4;
    compute_statistics(*a);
    b->games.slot[0] = typed(4, 8);
    compute_statistics(*b);

    // The third program appends a game of 7s (70) to A's file.
    std::ofstream(home / "A.kwz", std::ios::binary | std::ios::app) << game_line(21, 7, "theirs");
    const SaveReport saved_a = save_change(a_file, *a, {GameChangeKind::Append, 3, 1});
    const SaveReport saved_b = save_change(b_file, *b, {GameChangeKind::Replace, 0, 1});
    EXPECT_EQ(saved_a.result, SaveResult::Saved);
    EXPECT_TRUE(saved_a.place.from_disk) << "A's change went to the games on disk";
    EXPECT_EQ(saved_a.place.index, 4);
    EXPECT_EQ(saved_b.result, SaveResult::Saved);
    EXPECT_FALSE(saved_b.place.from_disk);

    std::string a_line = game_line(20, 9, "typed"), b_line = game_line(4, 8, "typed");
    EXPECT_EQ(home.read("A.kwz"), games(1, 3) + game_line(21, 7, "theirs") + a_line);
    EXPECT_EQ(home.read("B.kwz"), b_line + games(5, 1));
    EXPECT_EQ(a->games.count, 5);
    EXPECT_EQ(a->stats.average, (10 + 20 + 30 + 70 + 90) / 5);
    EXPECT_EQ(a->stats.high, 90);
    EXPECT_EQ(b->stats.average, (80 + 50) / 2);
    EXPECT_EQ(b->stats.high, 80);
    EXPECT_EQ(home.read("player.dat"), "A,5,44,90,1996,3,20\r\nB,2,65,80,1996,3,5\r\n");
    EXPECT_NE(home.read("A.prn").find("Games  : 5\r\nAverage: 44\r\nHigh   : 90\r\n"), std::string::npos);
    EXPECT_NE(home.read("B.prn").find("Player : B\r\nGames  : 2\r\n"), std::string::npos);
    EXPECT_EQ(game_count(), 0) << "the current player's games are not touched";

    // Saved again with nothing changed on disk: each value is written as it is.
    EXPECT_EQ(save_change(a_file, *a, {GameChangeKind::Whole, 0, 0}).result, SaveResult::Saved);
    EXPECT_EQ(home.read("A.kwz"), games(1, 3) + game_line(21, 7, "theirs") + a_line);
}
