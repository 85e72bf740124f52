// A save on a data directory that fills up half-way (a small tmpfs, where
// one may be mounted): the words say the game was saved and what was not,
// and the next start brings the roster entry and the score sheet up to date
// with the game file.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "../program_run.h"

namespace {

// A tmpfs of 64 KB mounted on a directory for the test's length.
struct SmallFileSystem {
    std::filesystem::path dir;
    bool mounted = false;
    explicit SmallFileSystem(std::filesystem::path at) : dir(std::move(at)) {
        std::filesystem::create_directory(dir);
        mounted = std::system(("mount -t tmpfs -o size=64k tmpfs '" + dir.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted) (void)!std::system(("umount '" + dir.string() + "'").c_str());
    }
    // Fills it up to the last block (4 KB) with a file of its own.
    void fill_but_one_block() const {
        struct statvfs st{};
        ::statvfs(dir.c_str(), &st);
        const std::size_t free = static_cast<std::size_t>(st.f_bavail) * st.f_bsize;
        std::ofstream(dir / "filler", std::ios::binary) << std::string(free - st.f_bsize, 'x');
    }
};

}  // namespace

TEST(FullDisk, SaveThatFailsHalfWaySaysWhatIsSavedAndTheNextStartMends) {
    TempHome home;
    SmallFileSystem bowl(home / "BOWL");
    if (!bowl.mounted) GTEST_SKIP() << "no tmpfs can be mounted here";
    home.write("KWZ.cfg", "DATADIR\tC:\\BOWL\\\r\nGRAPH\t0\r\n");
    home.write("BOWL/P1.kwz", "");
    home.write("BOWL/player.dat", "P1,0,0,0,0,0,0\r\n");
    bowl.fill_but_one_block();  // room for the game file, none for its leaves, the roster or the sheet

    // A game entered with its pins (7 and 10 left, the 10 then missed, then strikes); CONT at each failure.
    const std::string screen = (home / "screen.txt").string();
    const ProgramRun entered = run_kegwise(
        home, "--clock '2026-12-20 10:00:00' --pins --keys 'N{RET}{RET}{RET}70{RET}7{RET}***********{RET}"
              "{RIGHT}{RET}{RIGHT}{RET}{RIGHT}{RET}' --screen '" + screen + "' P1");
    EXPECT_EQ(entered.status, 3) << entered.err;
    const std::string shown = read_file(screen);
    EXPECT_NE(shown.find("P1.kwz saved; can't write : C:\\BOWL\\P1.kwz.leaves, can't write : C:\\BOWL\\player."),
              std::string::npos)
        << shown;
    EXPECT_EQ(home.read("BOWL/P1.kwz").substr(0, 11), "2026,12,20,");
    EXPECT_EQ(home.read("BOWL/player.dat"), "P1,0,0,0,0,0,0\r\n");
    EXPECT_FALSE(std::filesystem::exists(home / "BOWL/P1.prn"));

    std::filesystem::remove(home / "BOWL/filler");
    const ProgramRun next = run_kegwise(home, "--clock '2026-12-20 10:00:00' --keys '' P1");
    EXPECT_EQ(next.status, 3) << next.err;
    EXPECT_EQ(home.read("BOWL/player.dat"), "P1,1,279,279,2026,12,20\r\n");
    EXPECT_NE(home.read("BOWL/P1.prn").find("Games  : 1"), std::string::npos) << home.read("BOWL/P1.prn");
}

// A game file on a file system mounted read-only: the import says so in the
// system's words, not "Permission denied", and writes nothing.
TEST(FullDisk, ReadOnlyFileSystemIsSaidSo) {
    TempHome home;
    SmallFileSystem bowl(home / "BOWL");
    if (!bowl.mounted) GTEST_SKIP() << "no tmpfs can be mounted here";
    home.write("KWZ.cfg", "DATADIR\tC:\\BOWL\\\r\n");
    home.write("BOWL/P1.kwz", "1996,3,1,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0,x\r\n");
    const ProgramRun exported = run_kegwise(home, "--export P1");
    ASSERT_EQ(exported.status, 0) << exported.err;
    home.write("one.csv", exported.out);
    ASSERT_EQ(std::system(("mount -o remount,ro '" + bowl.dir.string() + "'").c_str()), 0);
    const ProgramRun r = run_kegwise(home, "--import '" + (home / "one.csv").string() + "' P1 --allow-duplicates");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("read-only : C:\\BOWL\\P1.kwz: Read-only file system"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Permission denied"), std::string::npos) << r.err;
}
