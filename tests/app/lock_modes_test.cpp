// The save lock where it is hard to have: the lock file removed in a loop
// (a cleaner, a sync tool), a dangling link at its name, a file system that
// refuses flock (record locks only) or every lock. Every import that says it
// imported is on disk; where no lock can be had, saves are refused and say so.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>

#include "../program_run.h"
#include "files/save_lock.h"
#include "platform/dos/dos_lock.h"

namespace {

std::string game_lines(int n, const std::string& comment) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "1996,3," + std::to_string(i + 1) + ",";
        for (int f = 1; f <= 12; ++f) s += f <= 10 ? "9,0,0," : "0,0,0,";
        s += comment + "\r\n";
    }
    return s;
}

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

const std::string kNoFlock = "LD_PRELOAD='" KEGWISE_NO_FILE_LOCKS_PRELOAD
                             "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ";

// A data directory with P1's two games and their export, two.csv.
void with_two_games(const TempHome& home) {
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
    home.write("P1.kwz", game_lines(2, "mine"));
    home.write("two.csv", run_kegwise(home, "--export P1").out);
}

// The games that the imports' reports say they imported.
int games_said_imported(const std::string& reports) {
    static const std::regex said("([0-9]+) games imported into P1");
    int n = 0;
    for (auto it = std::sregex_iterator(reports.begin(), reports.end(), said); it != std::sregex_iterator(); ++it)
        n += std::stoi((*it)[1]);
    return n;
}

}  // namespace

TEST(LockModes, EightImportersAtOnceKeepEveryGameTheySaved) {
    constexpr int kProcesses = 8, kImportsEach = 6;
    const struct {
        const char* what;
        std::string env;
        bool cleaner;      // .kwlock removed every 5 ms while they run
        bool dangling;     // .kwlock a link to nothing
    } modes[] = {
        {"the lock file removed in a loop", "", true, false},
        {"the lock file a dangling link", "", false, true},
        {"flock refused: record locks only", kNoFlock, false, false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        TempHome home;
        with_two_games(home);
        if (m.dangling) std::filesystem::create_symlink("gone/nowhere", home / ".kwlock");
        std::string sh = "cd '" + home.dir.string() + "' && export KEGWISE_HOME='" + home.dir.string() + "'; ";
        if (m.cleaner) sh += "( while [ ! -e stop ]; do rm -f .kwlock; sleep 0.005; done ) & cleaner=$!; ";
        sh += "pids=; ";
        for (int p = 0; p < kProcesses; ++p)
            sh += "( i=0; while [ $i -lt " + std::to_string(kImportsEach) + " ]; do " + m.env + "'" KEGWISE_BINARY
                  "' --import two.csv P1 --allow-duplicates >>out" + std::to_string(p) + " 2>&1 || echo failed >>out" +
                  std::to_string(p) + "; i=$((i+1)); done ) & pids=\"$pids $!\"; ";
        sh += "wait $pids; touch stop; wait";
        run_command(sh);
        std::string reports;
        for (int p = 0; p < kProcesses; ++p) reports += home.read("out" + std::to_string(p));
        const int said = games_said_imported(reports);
        EXPECT_EQ(said, 2 * kProcesses * kImportsEach) << reports;
        EXPECT_EQ(lines_of(home.read("P1.kwz")), 2 + said) << reports;
        EXPECT_NE(home.read("player.dat").find("P1," + std::to_string(2 + said) + ","), std::string::npos);
    }
}

// No lock to be had: the save is refused, naming the directory (and the
// lock file's trouble), and nothing is written, unless --no-lock or NOLOCK 1
// says one Kegwise at a time uses the directory.
TEST(LockModes, WithoutAnyLockSavesAreRefusedUnlessOneProgramIsSaidToRun) {
    const struct {
        const char* what;
        std::string env;
        bool dangling;
        const char* told;
    } cases[] = {
        {"no locks on the file system", kNoFlock + "KEGWISE_TEST_NO_RECORD_LOCKS=1 ", false,
         "kegwise: no file locks in C:\\ : not saved\n"},
        {"no flock and the lock file a link", kNoFlock, true,
         "kegwise: no file locks in C:\\ (C:\\.kwlock: a link, not a file) : not saved\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        with_two_games(home);
        if (c.dangling) std::filesystem::create_symlink("gone/nowhere", home / ".kwlock");
        const std::string before = home.read("P1.kwz");
        const std::string import = "--import '" + (home / "two.csv").string() + "' P1 --allow-duplicates";
        const ProgramRun refused = run_kegwise(home, import, c.env);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, std::string(c.told) + "kegwise: nothing imported into P1\n");
        EXPECT_EQ(home.read("P1.kwz"), before);
        EXPECT_FALSE(std::filesystem::exists(home / "P1.prn"));

        const ProgramRun screen = run_kegwise(
            home, "--keys 'N{RET}{RET}{RET}9-9-9-9-9-9-9-9-9-9-{RET}' --screen '" + (home / "screen.txt").string() + "' P1", c.env);
        EXPECT_EQ(screen.status, 3);
        const std::string shown = home.read("screen.txt");
        EXPECT_NE(shown.find(std::string(c.told).substr(9, std::string(c.told).size() - 10)), std::string::npos)
            << shown;
        EXPECT_EQ(home.read("P1.kwz"), before) << "the screen's save refused too";

        const ProgramRun unlocked = run_kegwise(home, import + " --no-lock", c.env);
        EXPECT_EQ(unlocked.status, 0) << unlocked.err;
        EXPECT_EQ(lines_of(home.read("P1.kwz")), 4);
        home.write("KWZ.cfg.kegwise", "PINS\t0\nNOLOCK\t1\n");
        const ProgramRun by_setting = run_kegwise(home, import, c.env);
        EXPECT_EQ(by_setting.status, 0) << by_setting.err;
        EXPECT_EQ(lines_of(home.read("P1.kwz")), 6);
    }
}

// A run started while another process holds the lock waits for it once, the
// save's own wait, and then says the directory is busy: the sweeps of
// leftovers before it only try the lock.
TEST(LockModes, ARunStartedWhileTheLockIsHeldWaitsOnce) {
    TempHome home;
    with_two_games(home);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        DosLock held;
        dos_lock_directory("C:\\", 0, held);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun r = run_kegwise(home, "--import '" + (home / "two.csv").string() + "' P1 --allow-duplicates");
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not saved : data directory busy (C:\\.kwlock)"), std::string::npos) << r.err;
    EXPECT_LT(took, std::chrono::milliseconds(kSaveLockWaitMs + 1500));
    EXPECT_GE(took, std::chrono::milliseconds(kSaveLockWaitMs - 100));
}
