// A save as the system sees it (strace): each file it replaces is written
// with one write and synced once before its rename, and the data directory,
// where the renames are, is synced once after them all.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "../program_run.h"

TEST(SaveSyncs, EachFileOneWriteAndOneSyncTheDirectoryOnce) {
    if (run_command("command -v strace >/dev/null").status != 0) GTEST_SKIP() << "strace is not installed";
    TempHome home;
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    const std::string trace = (home.dir / "trace").string();
    // S sorts by date and saves; ESC ends. LeakSanitizer cannot work under strace.
    const ProgramRun r = run_kegwise(home, "--clock '2026-12-20 10:00:00' --keys 'S{ESC}' P1",
                                     "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                     "strace -f -y -e trace=write,fsync,rename -o '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.err;

    std::map<std::string, int> writes, syncs;  // by file
    std::vector<std::string> renamed;
    const std::regex call(R"((write|fsync)\(\d+<([^>]*)>)"), rename_call(R"re(rename\("([^"]*)")re");
    std::istringstream lines(read_file(trace));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, call)) ++(m[1] == "write" ? writes : syncs)[m[2]];
        else if (std::regex_search(line, m, rename_call)) renamed.push_back(m[1]);
    }
    ASSERT_GE(renamed.size(), 3u) << "the game file, the roster and the score sheet";
    for (const std::string& temp : renamed) {
        EXPECT_EQ(writes[temp], 1) << temp;
        EXPECT_EQ(syncs[temp], 1) << temp;
    }
    EXPECT_EQ(syncs[home.dir.string()], 1) << "the data directory";
    EXPECT_EQ(syncs.size(), renamed.size() + 1) << "nothing else synced";
}

// One save replaces each of its files once: the game file, the roster entry
// and the score sheet are each renamed into place a single time.
TEST(SaveSyncs, EachFileOfASaveIsReplacedOnce) {
    if (run_command("command -v strace >/dev/null").status != 0) GTEST_SKIP() << "strace is not installed";
    TempHome home;
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    home.write("player.dat", "P1,3,189,300,1996,4,1\r\n");  // listed already: the start writes no roster
    const std::string trace = (home.dir / "trace").string();
    const ProgramRun r = run_kegwise(home, "--clock '2026-12-20 10:00:00' --keys 'S{ESC}' P1",
                                     "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                     "strace -f -e trace=rename,renameat,renameat2 -o '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::string, int> onto;  // renames by the name replaced
    const std::regex rename_call(R"re(rename[^"]*"[^"]*", [^"]*"[^"]*/([^/"]*)")re");
    std::istringstream lines(read_file(trace));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, rename_call)) ++onto[m[1]];
    }
    EXPECT_EQ(onto, (std::map<std::string, int>{{"P1.kwz", 1}, {"P1.prn", 1}, {"player.dat", 1}}));
}
