// Two Kegwise processes at once on one data directory: every game and every
// roster entry either of them saves is on disk afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../program_run.h"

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

// The shell command that runs each kegwise command line at once in home,
// each one's output to outN and status to statusN.
std::string at_once(const TempHome& home, const std::vector<std::string>& commands) {
    std::string sh = "cd '" + home.dir.string() + "' && export KEGWISE_HOME='" + home.dir.string() + "'; ";
    for (std::size_t i = 0; i < commands.size(); ++i)
        sh += "( '" KEGWISE_BINARY "' " + commands[i] + " >out" + std::to_string(i) + " 2>&1; echo $? >status" +
              std::to_string(i) + " ) & ";
    return sh + "wait";
}

}  // namespace

// Two imports into one player at once: both sets of games kept, and each
// report true (one of them counts the other's games in its total).
TEST(TwoProcesses, ImportsIntoOnePlayerKeepEveryGame) {
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        TempHome home;
        home.write("P1.kwz", game_lines(3, "mine"));
        const ProgramRun exported = run_kegwise(home, "--export P1");
        ASSERT_EQ(exported.status, 0);
        std::string csv = exported.out;  // the header and three games: five with two more rows
        const std::size_t second_row = csv.find('\n', csv.find('\n') + 1) + 1;
        home.write("five.csv", csv + csv.substr(second_row, csv.find('\n', second_row) + 1 - second_row) +
                                   csv.substr(second_row, csv.find('\n', second_row) + 1 - second_row));
        // The file's games are P1's already: imported again on purpose.
        run_command(at_once(home, {"--import five.csv P1 --allow-duplicates", "--import five.csv P1 --allow-duplicates"}));
        EXPECT_EQ(home.read("status0"), "0\n");
        EXPECT_EQ(home.read("status1"), "0\n");
        EXPECT_EQ(lines_of(home.read("P1.kwz")), 13);
        const std::string reports = home.read("out0") + home.read("out1");
        EXPECT_NE(reports.find("5 games imported into P1 (8 in all)"), std::string::npos) << reports;
        EXPECT_NE(reports.find("5 games imported into P1 (13 in all)"), std::string::npos) << reports;
        EXPECT_NE(home.read("player.dat").find("P1,13,"), std::string::npos);
    }
}

// The same file imported twice at once: the second import, checking under
// the save lock against the games on disk then, finds the first's games and
// takes none.
TEST(TwoProcesses, OneFileImportedTwiceAtOnceComesInOnce) {
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        TempHome home;
        home.write("Q1.kwz", game_lines(3, "mine"));
        home.write("three.csv", run_kegwise(home, "--export Q1").out);
        home.write("P1.kwz", game_lines(1, "other"));
        run_command(at_once(home, {"--import three.csv P1", "--import three.csv P1"}));
        const std::string statuses = home.read("status0") + home.read("status1");
        EXPECT_TRUE(statuses == "0\n1\n" || statuses == "1\n0\n") << statuses;
        EXPECT_EQ(lines_of(home.read("P1.kwz")), 4);
        EXPECT_NE((home.read("out0") + home.read("out1")).find("these 3 games are already in P1's file"), std::string::npos);
    }
}

// Two imports into two players at once: both roster entries kept.
TEST(TwoProcesses, ImportsIntoTwoPlayersKeepBothRosterEntries) {
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        TempHome home;
        home.write("P1.kwz", game_lines(3, "mine"));
        home.write("three.csv", run_kegwise(home, "--export P1").out);
        std::filesystem::remove(home / "P1.kwz");
        std::filesystem::remove(home / "player.dat");
        run_command(at_once(home, {"--import three.csv A1", "--import three.csv B2"}));
        const std::string roster = home.read("player.dat");
        EXPECT_NE(roster.find("A1,3,"), std::string::npos) << roster;
        EXPECT_NE(roster.find("B2,3,"), std::string::npos) << roster;
    }
}

// A file operation of a command that fails says the system's reason.
TEST(TwoProcesses, CommandsSayTheSystemsReason) {
    TempHome home;
    std::filesystem::create_directory(home / "P1.kwz");
    home.write("g.csv", "x");
    for (const char* command : {"--sheet P1", "--stats P1", "--export P1", "--report P1"}) {
        const ProgramRun r = run_kegwise(home, command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, "kegwise: can't read : C:\\P1.kwz: Is a directory\n") << command;
    }
    home.write("P2.kwz", game_lines(3, "mine"));
    home.write("three.csv", run_kegwise(home, "--export P2").out);
    std::filesystem::permissions(home / "P2.kwz", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
    const ProgramRun r = run_kegwise(home, "--import '" + (home / "three.csv").string() + "' P2 --allow-duplicates");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kegwise: read-only : C:\\P2.kwz: Permission denied\n"), std::string::npos) << r.err;
    EXPECT_EQ(home.read("P2.kwz"), game_lines(3, "mine"));
}

// Every command that uses the data directory removes what interrupted
// saves left there, as the screens do.
TEST(TwoProcesses, CommandsSweepLeftovers) {
    for (const char* command : {"--sheet P1", "--stats P1", "--export P1", "--report P1", "--import g.csv P1"}) {
        TempHome home;
        home.write("P1.kwz", game_lines(3, "mine"));
        home.write("P1.kwz.kwtmpAb12Cd", "half");
        home.write("player.dat.kwtmpZZ99zz", "half");
        home.write("g.csv", run_kegwise(home, "--export P1").out);
        home.write("P1.kwz.kwtmpAb12Cd", "half");
        run_command("cd '" + home.dir.string() + "' && KEGWISE_HOME='" + home.dir.string() + "' '" KEGWISE_BINARY "' " +
                    command + " >/dev/null 2>&1");
        EXPECT_FALSE(std::filesystem::exists(home / "P1.kwz.kwtmpAb12Cd")) << command;
        EXPECT_FALSE(std::filesystem::exists(home / "player.dat.kwtmpZZ99zz")) << command;
    }
}

// Processes importing, entering games on the screen and sorting, all at
// once on one directory for a few seconds: the games on disk are as many as
// were saved. So too with the lock file removed in a loop (a cleaner, a sync
// tool) and on a file system that refuses flock (record locks only).
TEST(TwoProcesses, StressOfImportsEntriesAndSorts) {
    const struct {
        const char* what;
        std::string env;
        bool cleaner;
    } modes[] = {
        {"flock", "", false},
        {"the lock file removed in a loop", "", true},
        {"record locks only",
         "LD_PRELOAD='" KEGWISE_NO_FILE_LOCKS_PRELOAD
         "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" ",
         false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        TempHome home;
        home.write("P1.kwz", game_lines(2, "mine"));
        home.write("two.csv", run_kegwise(home, "--export P1").out);
        home.write("P1.kwz", "");
        const std::string k = m.env + "'" KEGWISE_BINARY "'";
        const std::string entry = k + " --keys 'N{RET}{RET}{RET}9-9-9-9-9-9-9-9-9-9-{RET}Q' P1";
        const std::string sort = k + " --keys 'SQ' P1";
        // Each loop runs its command for three seconds and counts the runs that ended well.
        auto loop = [](const std::string& command, const std::string& count) {
            return "( n=0; end=$(($(date +%s) + 3)); while [ $(date +%s) -lt $end ]; do " + command +
                   " >/dev/null 2>&1 && n=$((n+1)); done; echo $n >" + count + " ) & pids=\"$pids $!\"; ";
        };
        std::string sh = "cd '" + home.dir.string() + "' && export KEGWISE_HOME='" + home.dir.string() + "'; ";
        if (m.cleaner) sh += "( while [ ! -e stop ]; do rm -f .kwlock; sleep 0.005; done ) & ";
        sh += "pids=; ";
        sh += loop(k + " --import two.csv P1 --allow-duplicates", "imports0") +
              loop(k + " --import two.csv P1 --allow-duplicates", "imports1");
        sh += loop(entry, "entries0") + loop(entry, "entries1") + loop(sort, "sorts0");
        run_command(sh + "wait $pids; touch stop; wait");
        auto count = [&](const char* name) { return std::atoi(home.read(name).c_str()); };
        const int imports = count("imports0") + count("imports1");
        const int entries = count("entries0") + count("entries1");
        const int saved = 2 * imports + entries;
        std::printf("stress (%s): 5 processes, %d imports, %d entries, %d sorts: %d games saved, %d on disk\n", m.what,
                    imports, entries, count("sorts0"), saved, lines_of(home.read("P1.kwz")));
        EXPECT_GT(imports, 0);
        EXPECT_GT(entries, 0);
        EXPECT_EQ(lines_of(home.read("P1.kwz")), saved);
        EXPECT_NE(home.read("player.dat").find("P1," + std::to_string(saved) + ","), std::string::npos);
    }
}

// A game file the user may not read (a run as another user where the tests
// run as root; skipped where neither is at hand): refused by every command,
// and an import into it leaves it as it was.
TEST(TwoProcesses, FileThatMayNotBeReadIsRefused) {
    TempHome home;
    home.write("P1.kwz", game_lines(3, "mine"));
    home.write("three.csv", run_kegwise(home, "--export P1").out);
    std::string as_user;
    if (::getuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
        as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        std::filesystem::permissions(home.dir, std::filesystem::perms::all);  // nobody may enter the home
        std::filesystem::permissions(home / "three.csv", std::filesystem::perms::all);
    }
    std::filesystem::permissions(home / "P1.kwz", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (::getuid() != 0 && ::access((home / "P1.kwz").c_str(), R_OK) == 0) GTEST_SKIP() << "the file stays readable";
    auto run_as = [&](const std::string& args) {
        return run_command("env KEGWISE_HOME='" + home.dir.string() + "' " + as_user + "'" KEGWISE_BINARY "' " + args +
                           " 2>&1");
    };
    const CommandOutput sheet = run_as("--sheet P1");
    EXPECT_EQ(sheet.status, 1);
    EXPECT_EQ(sheet.out, "kegwise: can't read : C:\\P1.kwz: Permission denied\n");
    const CommandOutput imported = run_as("--import '" + (home / "three.csv").string() + "' P1");
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.out.find("can't read : C:\\P1.kwz: Permission denied"), std::string::npos) << imported.out;
    EXPECT_EQ(home.read("P1.kwz"), game_lines(3, "mine"));
}
