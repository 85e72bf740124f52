// The whole-file replace around its edges: files reached through symbolic
// links, the temporary files that interrupted saves leave, a file-size limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "../../temp_home.h"
#include "files/program_files.h"
#include "platform/dos/dos_files.h"

namespace fs = std::filesystem;

namespace {

bool write_text(const char* path, const std::string& text) {
    DosFile f = dos_open(path, "w");
    if (!f) return false;
    dos_write(*f, text.data(), text.size());
    return dos_close(std::move(f));
}

// Every name under dir (one level), sorted.
std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

}  // namespace

TEST(WholeFileReplace, WritesThroughSymbolicLinks) {
    TempHome home;
    fs::create_directory(home / "sync");
    home.write("sync/real.kwz", "old\r\n");
    const struct {
        const char* what;
        std::string link_to;  // what P1.kwz links to
    } cases[] = {
        {"relative link", "sync/real.kwz"},
        {"absolute link", (home / "sync" / "real.kwz").string()},
        {"link to a link", "HOP.kwz"},
    };
    fs::create_symlink("sync/real.kwz", home / "HOP.kwz");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(home / "P1.kwz");
        fs::create_symlink(c.link_to, home / "P1.kwz");
        ASSERT_TRUE(write_text("C:\\P1.KWZ", std::string(c.what) + "\n"));
        EXPECT_TRUE(fs::is_symlink(home / "P1.kwz"));
        EXPECT_TRUE(fs::is_symlink(home / "HOP.kwz"));
        EXPECT_EQ(home.read("sync/real.kwz"), std::string(c.what) + "\r\n");
        EXPECT_EQ(names(home / "sync"), std::set<std::string>{"real.kwz"});
        EXPECT_EQ(names(home.dir), (std::set<std::string>{"HOP.kwz", "P1.kwz", "sync"}));
    }
    // The replaced file keeps its permissions, as a file named directly does.
    fs::permissions(home / "sync" / "real.kwz", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_text("C:\\P1.kwz", "again\n"));
    EXPECT_EQ(fs::status(home / "sync" / "real.kwz").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(WholeFileReplace, DanglingLoopingAndDirectoryLinks) {
    TempHome home;
    fs::create_directory(home / "sync");
    // A link to a missing file in an existing directory makes that file.
    fs::create_symlink("sync/new.kwz", home / "N.kwz");
    ASSERT_TRUE(write_text("C:\\N.kwz", "made\n"));
    EXPECT_TRUE(fs::is_symlink(home / "N.kwz"));
    EXPECT_EQ(home.read("sync/new.kwz"), "made\r\n");
    // Nothing to write to: a missing directory, a loop, a directory.
    fs::create_symlink("gone/x.kwz", home / "G.kwz");
    fs::create_symlink("L2.kwz", home / "L1.kwz");
    fs::create_symlink("L1.kwz", home / "L2.kwz");
    fs::create_symlink("sync", home / "D.kwz");
    for (const char* p : {"C:\\G.kwz", "C:\\L1.kwz", "C:\\D.kwz"}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(dos_open(p, "w"));
    }
    EXPECT_EQ(names(home / "sync"), std::set<std::string>{"new.kwz"});
}

TEST(WholeFileReplace, LeftoversOfExactlyTheTemporaryFormGo) {
    TempHome home;
    fs::create_directory(home / "sync");
    const std::set<std::string> leftovers = {"P1.kwz.kwtmpAb3dE9", "P1.prn.kwtmp000000", "player.dat.kwtmpzzzzzz",
                                             "Q.kwz.kwtmpQWERTY", "P1.kwz.orig2.kwtmpORIG00", "KWZ.CFG.kwtmp123456"};
    // Besides near-misses, the same form for files the program never writes
    // (another program's, in a data directory shared with it) stays.
    const std::set<std::string> kept = {"P1.kwz", "P1.kwz.kwtmpABCDE", "P1.kwz.kwtmpABCDEFG", "P1.kwz.KWTMPABCDEF",
                                        "P1.kwz.kwtmpABC-EF", ".kwtmpABCDEF", "P1.kwz.kwtmpABCDEF.bak", "P1.bak",
                                        "held.kwz.kwtmpHELD00", "notes.txt.kwtmpABCDEF", "P1.kwz.origx.kwtmpABCDEF"};
    for (const auto& n : leftovers) home.write(n, "x");
    for (const auto& n : kept) home.write(n, "keep");
    fs::create_directory(home / "dir.kwz.kwtmpDIRDIR");       // not a file
    fs::create_symlink("P1.kwz", home / "ln.kwz.kwtmpLINK00");  // never made by a save
    home.write("sync/real.kwz.kwtmpSYNC00", "x");
    home.write("sync/other.kwz.kwtmpSYNC00", "x");
    fs::create_symlink("sync/real.kwz", home / "S.kwz");
    // A save under way holds its temporary file: that one stays.
    const int held = ::open((home / "held.kwz.kwtmpHELD00").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // A file's own leftovers, beside the file its link leads to; none else.
    EXPECT_EQ(dos_remove_leftovers("C:\\S.kwz", is_program_file_name), "");
    EXPECT_EQ(names(home / "sync"), std::set<std::string>{"other.kwz.kwtmpSYNC00"});
    EXPECT_EQ(dos_remove_leftovers("C:\\P1.kwz", is_program_file_name), "");
    EXPECT_FALSE(fs::exists(home / "P1.kwz.kwtmpAb3dE9"));
    EXPECT_TRUE(fs::exists(home / "P1.prn.kwtmp000000"));
    // The directory's: every leftover of the form.
    EXPECT_EQ(dos_remove_leftovers("C:\\", is_program_file_name), "");
    std::set<std::string> expected = kept;
    expected.insert({"dir.kwz.kwtmpDIRDIR", "ln.kwz.kwtmpLINK00", "sync", "S.kwz"});
    EXPECT_EQ(names(home.dir), expected);
    EXPECT_EQ(home.read("P1.kwz"), "keep");
    ::close(held);
    EXPECT_EQ(dos_remove_leftovers("C:\\", is_program_file_name), "");
    EXPECT_FALSE(fs::exists(home / "held.kwz.kwtmpHELD00"));
    EXPECT_EQ(dos_remove_leftovers("C:\\NODIR\\", is_program_file_name), "");  // nothing there, nothing said
}

// Under a file-size limit the signal of the limit does not end the program:
// the write fails as on a full disk, the old file stays, no temporary file.
TEST(WholeFileReplace, FileSizeLimitFailsTheWrite) {
    TempHome home;
    home.write("F.TXT", "old\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool written = write_text("C:\\F.TXT", std::string(100000, 'y') + "\n");
        ::_exit(written ? 10 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(home.read("F.TXT"), "old\r\n");
    EXPECT_EQ(names(home.dir), std::set<std::string>{"F.TXT"});
}
