#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <new>
#include <sstream>

#include "entry_fixture.h"
#include "game/current_games.h"
#include "tui/fkeys.h"
#include "app/startup.h"
#include "platform/headless/frontend_headless.h"
#include "platform/headless/key_script.h"
#include "view/list_cursor.h"

namespace {

// GameRecord allocations by nothrow new that succeed before one fails; -1: none fails.
int records_before_failure = -1;
// GameRecord allocations asked for while armed, the failing one included.
int records_asked = 0;

}  // namespace

// The program's records come from nothrow new (alloc_or_fatal); armed, one of
// them fails as when memory is exhausted. Everything else is the usual new.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (records_before_failure >= 0 && n == sizeof(GameRecord)) {
        ++records_asked;
        if (records_before_failure-- == 0) return nullptr;
    }
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// Files written while this lives fail beyond `bytes`, as on a full disk.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

// The lines of games `which` (indexes) of nine_zero_games(n).
std::string some_of(const std::string& games, std::initializer_list<int> which) {
    std::vector<std::string> lines;
    std::istringstream in(games);
    for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
    std::string out;
    for (int i : which) out += lines[static_cast<std::size_t>(i)];
    return out;
}

class EntryCommands : public EntryFixture {
protected:
    const std::string kThreeGames = nine_zero_games(3);
    static std::string message(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
};

TEST_F(EntryCommands, NewGameDates) {
    clock_fix("2003-04-05 08:09:10");
    EXPECT_EQ(session("", kNewGame + kNineMisses + "9-{RET}"), 3);
    EXPECT_EQ(game_file(), game_line("2003,4,5", std::vector<BallMarks>(10, BallMarks{9, 0, 0})));
    // The next new game carries the date of the last game in the table.
    EXPECT_EQ(session(kThreeGames, kNewGame + kNineMisses + "81{RET}"), 3);
    EXPECT_EQ(game_file(), kThreeGames + game_line("1996,1,3", nine_misses_then({{8, 1, 0}})));
    EXPECT_EQ(session("", "N2001{RET}{RET}{RET}" + kNineMisses + "9-{RET}" + kNewGame + "*" + kNineMisses + "{RET}"), 3);
    EXPECT_EQ(game_file(), game_line("2001,4,5", std::vector<BallMarks>(10, BallMarks{9, 0, 0})) +
                               game_line("2001,4,5", {{10, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0},
                                                      {9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}}));
}

TEST_F(EntryCommands, NewGameStandsOnTheLastRow) {
    EXPECT_EQ(session(nine_zero_games(10), "{ROLLDOWN}N"), 3);
    EXPECT_EQ(list_cursor.top, 5);
    EXPECT_EQ(list_cursor.selected, 10);
    EXPECT_EQ(row(12).substr(0, 7), " 101996") << "the number and the year being asked";
    EXPECT_EQ(row(2).substr(0, 3), "  5");
    EXPECT_EQ(session(nine_zero_games(10), "{ROLLDOWN}N" + std::string("{RET}{RET}{RET}") + kNineMisses + "9-{RET}"), 3);
    EXPECT_EQ(game_count(), 11);
    EXPECT_EQ(list_cursor.selected, 10);
    EXPECT_EQ(attr(0, 12), 37);
    // ESC: the new game vanishes and the view is as before.
    EXPECT_EQ(session(nine_zero_games(10), "{ROLLDOWN}N{RET}{RET}{RET}7{ESC}"), 3);
    EXPECT_EQ(game_count(), 10);
    EXPECT_FALSE(current_game_list().slot[10]);
    EXPECT_EQ(list_cursor.selected, 3);
    EXPECT_EQ(list_cursor.top, 0);
    EXPECT_EQ(row(2).substr(0, 3), "  0");
    EXPECT_EQ(row(12).substr(0, 3), "  5");
    EXPECT_EQ(row(23), message("abort"));
    EXPECT_EQ(game_file(), nine_zero_games(10));
}

// The new game's number cells carry the highlight from its date to its comment,
// as a changed game's do; the game selected before loses it.
TEST_F(EntryCommands, NewGameNumberIsHighlighted) {
    const struct {
        const char* what;
        std::string games, keys;
        int row;  // the new game's number row
    } cases[] = {
        {"on the year", nine_zero_games(10), "{ROLLDOWN}N", 12},
        {"in frame 3", nine_zero_games(10), "{ROLLDOWN}N{RET}{RET}{RET}9-9-", 12},
        {"on the comment", nine_zero_games(2), kNewGame + kNineMisses + "9-", 6},
        {"the first game", "", kNewGame + "9-", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(session(c.games, c.keys), 3) << c.what;
        for (int dy : {0, 1}) EXPECT_EQ(attr(0, c.row + dy), settings.clr_highlight) << c.what;
        for (int r = 2; r < c.row; ++r) EXPECT_EQ(attr(0, r), settings.clr_fg) << c.what << ": row " << r;
    }
    EXPECT_EQ(session(nine_zero_games(10), "{ROLLDOWN}N{RET}{RET}{RET}9-9-"), 3);
    EXPECT_EQ(text_snapshot(), read_test_data("screen/new_game_frame3.txt"));
}

TEST_F(EntryCommands, NewGameRefusedWhenTheTableIsFull) {
    EXPECT_EQ(session(nine_zero_games(kMaxGames), "N"), 3);
    EXPECT_EQ(row(23).substr(0, 14), "limit is 10000");
    EXPECT_EQ(game_count(), kMaxGames);
    EXPECT_EQ(list_cursor.selected, kMaxGames - 1);
}

TEST_F(EntryCommands, DeleteGame) {
    const struct {
        const char* what;
        int games;
        std::string keys;
        std::initializer_list<int> left;
        int selected, top;
    } cases[] = {
        {"the only game", 1, "D{RET}", {}, 0, 0},
        {"the last of three", 3, "D{RET}", {0, 1}, 1, 0},
        {"a middle game", 3, "{UP}Dy", {0, 2}, 1, 0},
        {"the first game, by DEL", 3, "{UP}{UP}{DEL}{RET}", {1, 2}, 0, 0},
        {"the last game, by F7, with the view starting at it", 10, "{ROLLDOWN}{ROLLDOWN}{ROLLUP}{ROLLUP}{F7}y",
         {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 3},
    };
    for (const auto& c : cases) {
        const std::string games = nine_zero_games(c.games);
        EXPECT_EQ(session(games, c.keys), 3) << c.what;
        EXPECT_EQ(game_file(), some_of(games, c.left)) << c.what;
        EXPECT_EQ(game_count(), static_cast<int>(c.left.size())) << c.what;
        EXPECT_EQ(list_cursor.selected, c.selected) << c.what;
        EXPECT_EQ(list_cursor.top, c.top) << c.what;
        EXPECT_FALSE(current_game_list().slot[game_count()]) << c.what << ": the freed slot is released";
        EXPECT_EQ(row(23), message("done")) << c.what;
        if (game_count() == 0) {
            EXPECT_EQ(fkey_enabled(7), 0) << c.what << ": nothing more to delete";
            EXPECT_EQ(fkey_enabled(4), 0) << c.what << ": nothing to change";
        } else {
            EXPECT_EQ(attr(0, 2 + 2 * (c.selected - c.top)), 37) << c.what << ": the highlight is on a shown row";
        }
    }
}

TEST_F(EntryCommands, DeleteAskedAndRefused) {
    EXPECT_EQ(session(kThreeGames, "{UP}D"), 3);
    EXPECT_EQ(row(23).substr(0, 23), "Delete GAME 1   YES  NO");
    for (const char* keys : {"{UP}Dn", "{UP}D{ESC}", "{UP}D{RIGHT}{RET}"}) {
        EXPECT_EQ(session(kThreeGames, keys), 3) << keys;
        EXPECT_EQ(game_file(), kThreeGames) << keys;
        EXPECT_EQ(game_count(), 3) << keys;
        EXPECT_EQ(row(23), message("abort")) << keys;
    }
}

// A save that fails is not reported as done; the file keeps the old games.
TEST_F(EntryCommands, FailedSaveIsNeverDone) {
    const std::string change = "C{RET}{RET}{RET}" + kNineMisses + "*34{RET}";
    for (const std::string& keys : {change, kNewGame + kNineMisses + "81{RET}", std::string("{UP}Dy")}) {
        reset_machine();
        configure(0);
        home().write("P1.kwz", kThreeGames);
        EXPECT_EQ(run("P1", ""), 3);  // start-up writes what it needs first
        reset_machine();
        int status;
        {
            FileSizeLimit full_disk(16);
            status = run("P1", keys + "{RIGHT}{RET}");  // CONT at the fatal message
        }
        EXPECT_EQ(status, 3) << keys;
        EXPECT_EQ(game_file(), kThreeGames) << keys;
        bool told = false;
        for (const std::string& m : message_rows()) told |= m.rfind("can't write : C:\\P1.kwz", 0) == 0;
        EXPECT_TRUE(told) << keys;
        EXPECT_EQ(row(23), message("not saved")) << keys;
    }
}

// Each file a save writes, made unwritable in its turn while the game is
// changed: the message names that file, nothing says "done", and every other
// file is whole (as a save writes it, or as it was when the save stopped at
// the game file).
TEST_F(EntryCommands, EachFileASaveCouldNotWriteIsNamed) {
    std::string leaves = "KEGWISE LEAVES 1\r\n";
    for (int day = 1; day <= 3; ++day) {
        leaves += "1996-01-0" + std::to_string(day);
        for (int f = 0; f < 20; ++f) leaves += " 10";  // 9 then a miss: the 10 pin standing
        leaves += " . . . .\r\n";
    }
    const std::vector<std::string> files = {"P1.kwz", "P1.kwz.leaves", "player.dat", "P1.prn"};
    const std::map<std::string, std::string> before = {{"P1.kwz", kThreeGames},
                                                       {"P1.kwz.leaves", leaves},
                                                       {"player.dat", "P1,3,90,90,1996,1,3\r\n"},
                                                       {"P1.prn", "the sheet of an earlier save\r\n"}};
    const std::string change = "C{RET}{RET}{RET}" + kNineMisses + "*34{RET}";  // the last game's tenth frame
    auto session_with = [&](const std::function<void()>& meanwhile) {
        reset_machine();
        configure(0);
        for (const std::string& name : files) {
            std::filesystem::remove_all(home() / name);
            home().write(name, before.at(name));
        }
        return run("P1", change + (meanwhile ? "{RIGHT}{RET}" : ""), meanwhile);  // CONT at the fatal message
    };
    ASSERT_EQ(session_with({}), 3);
    ASSERT_EQ(row(23), message("done"));
    std::map<std::string, std::string> after;
    for (const std::string& name : files) after[name] = home().read(name);
    ASSERT_NE(after["P1.kwz.leaves"], leaves) << "the changed game has lost its leaves";

    // After the game file, each failure says the games are saved (so that
    // nobody enters them again), and the fatal message the system's reason.
    const struct {
        std::string file;
        std::string words;  // on the message line at the end
        std::string fatal;  // the fatal message's text
    } cases[] = {
        {"P1.kwz", "not saved", "can't write : C:\\P1.kwz: File too large"},
        {"P1.kwz.leaves", "P1.kwz saved; can't open : C:\\P1.kwz.leaves",
         "P1.kwz saved; can't open : C:\\P1.kwz.leaves: Is a directory"},
        {"player.dat", "P1.kwz saved; can't open : C:\\player.dat",
         "P1.kwz saved; can't open : C:\\player.dat: Is a directory"},
        {"P1.prn", "P1.kwz saved; can't open : C:\\P1.prn",  // the sheet's path with one separator
         "P1.kwz saved; can't open : C:\\P1.prn: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::optional<FileSizeLimit> full_disk;
        const int status = session_with([&] {
            if (c.file == "P1.kwz") {
                full_disk.emplace(16);  // the game file is the first file written
            } else {
                std::filesystem::remove(home() / c.file);
                std::filesystem::create_directory(home() / c.file);
            }
        });
        full_disk.reset();
        EXPECT_EQ(status, 3);
        EXPECT_EQ(row(23), message(c.words));
        bool told = false, done = false;
        const std::vector<std::string> rows = message_rows();
        for (std::size_t i = 1; i < rows.size(); ++i) {  // after the load's own "done"
            told |= rows[i].rfind(c.fatal + "   QUIT CONT", 0) == 0;
            done |= rows[i] == message("done");
        }
        EXPECT_TRUE(told) << "the fatal message names the file";
        EXPECT_FALSE(done);
        for (const std::string& name : files) {
            if (name == c.file) continue;
            const std::string& whole = c.file == "P1.kwz" ? before.at(name) : after.at(name);
            EXPECT_EQ(home().read(name), whole) << name;
        }
        std::filesystem::remove_all(home() / c.file);
    }
}

// CONT at "can't allocate memory" gives the command up: nothing changes, nothing is written.
TEST_F(EntryCommands, NoMemoryGivesTheCommandUp) {
    const struct {
        const char* what;
        std::string keys;
        int records_first;  // records allocated before the one that fails
    } cases[] = {
        {"the new game's record", "N", 0},
        {"the new game's undo copy", "N", 1},
        {"the changed game's undo copy", "C", 0},
    };
    for (const auto& c : cases) {
        reset_machine();
        configure(0);
        home().write("P1.kwz", kThreeGames);
        EXPECT_EQ(run("P1", ""), 3);
        reset_machine();
        // Loading allocates one record per game before the command runs.
        records_before_failure = 3 + c.records_first;
        records_asked = 0;
        const int status = run("P1", c.keys + "{RIGHT}{RET}");
        records_before_failure = -1;
        EXPECT_EQ(records_asked, 3 + c.records_first + 1) << c.what << ": the failing record is the one meant";
        EXPECT_EQ(status, 3) << c.what;
        bool told = false;
        for (const std::string& m : message_rows()) told |= m.rfind("can't allocate memory", 0) == 0;
        EXPECT_TRUE(told) << c.what;
        EXPECT_EQ(game_file(), kThreeGames) << c.what;
        EXPECT_EQ(game_count(), 3) << c.what;
        EXPECT_FALSE(current_game_list().slot[3]) << c.what;
        EXPECT_EQ(list_cursor.selected, 2) << c.what;
        EXPECT_EQ(first_ball(2, 1), 9) << c.what;
    }
}

}  // namespace

// A game changed here that another program changed meanwhile: nothing of
// it is written over theirs; the typed game is offered as a new game, and
// taken on yes (kept from the file on no).
TEST_F(EntryCommands, ChangedGameThatAnotherProgramChangedIsOfferedAsNew) {
    struct SavingElsewhere final : Frontend {
        std::unique_ptr<Frontend> inner;
        std::function<void()> save;
        std::string keys;
        void present() override { inner->present(); }
        void wait_input(int timeout_ms) override {
            if (!save) return inner->wait_input(timeout_ms);
            save();  // just before the user's first key
            save = nullptr;
            std::vector<KeyEvent> events;
            std::string error;
            parse_key_script(keys, events, error);
            for (const KeyEvent& e : events) push_key_event(e);
        }
    };
    std::string theirs = kThreeGames;
    theirs.replace(theirs.find("game 2"), 6, "THEIRS");
    const std::string typed = game_line("1996,1,3", nine_misses_then({{10, 0, 0}, {3, 4, 0}}), "game 2" + std::string(14, ' '));
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        reset_machine();
        configure(0);
        home().write("P1.kwz", kThreeGames);
        SavingElsewhere fe;
        std::string error;
        fe.inner = make_headless_frontend("", "", "", error);
        fe.save = [&] { home().write("P1.kwz", theirs); };
        fe.keys = "C{RET}{RET}{RET}" + kNineMisses + "*34{RET}" + answer;
        set_frontend(&fe);
        EXPECT_EQ(run_catching_exit([] { run_game_screen("P1"); }), 3);
        set_frontend(nullptr);
        EXPECT_EQ(game_file(), *answer == 'y' ? theirs + typed : theirs);
        EXPECT_EQ(game_count(), *answer == 'y' ? 4 : 3) << "the table is what the file holds";
    }
}
