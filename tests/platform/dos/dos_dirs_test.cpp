#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>

#include "../../temp_home.h"
#include "platform/dos/dos_copy.h"
#include "platform/dos/dos_dirs.h"

namespace fs = std::filesystem;

TEST(DosDirs, StateOfADirectoryPath) {
    TempHome home;
    fs::create_directories(home / "Bowl" / "Old");
    home.write("FILE.TXT", "x");
    fs::create_directory_symlink(home / "Bowl", home / "LINK");
    ::unsetenv("KEGWISE_DRIVE_Q");
    const std::pair<const char*, DosDirState> cases[] = {
        {"C:\\", DosDirState::Usable},
        {"C:\\BOWL\\old\\", DosDirState::Usable},  // found without regard to case
        {"c:/bowl//OLD/", DosDirState::Usable},
        {"C:\\LINK\\", DosDirState::Usable},
        {"C:\\NEW\\", DosDirState::Missing},
        {"C:\\BOWL\\NEW\\DEEP\\", DosDirState::Missing},
        {"C:\\FILE.TXT\\", DosDirState::NotADirectory},
        {"C:\\FILE.TXT\\SUB\\", DosDirState::NotADirectory},
        {"Q:\\", DosDirState::NoDrive},
        {"1:C:\\", DosDirState::NoDrive},
        {"C:\\..\\", DosDirState::OutsideDrive},
        {"1:..\\", DosDirState::NoDrive},
    };
    for (auto [path, state] : cases) EXPECT_EQ(dos_directory_state(path), state) << path;
}

TEST(DosDirs, MakingWithParents) {
    TempHome home;
    fs::create_directory(home / "Bowl");
    home.write("FILE.TXT", "x");
    EXPECT_TRUE(dos_make_directories("C:\\BOWL\\New\\Deep\\"));
    EXPECT_TRUE(fs::is_directory(home / "Bowl" / "New" / "Deep")) << "the existing level found, the new ones as spelled";
    EXPECT_TRUE(dos_make_directories("C:\\bowl\\new\\"));  // already there
    EXPECT_FALSE(dos_make_directories("C:\\FILE.TXT\\SUB\\"));
    EXPECT_FALSE(dos_make_directories("1:C:\\"));
    EXPECT_EQ(dos_directory_state("C:\\BOWL\\NEW\\DEEP\\"), DosDirState::Usable);
}

TEST(DosCopy, BytesAsTheyAreNeverOverAnExistingFile) {
    TempHome home;
    static constexpr char kBytes[] = "a\r\nb\nc\x1A tail\0z";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    home.write("P1.KWZ", bytes);
    EXPECT_EQ(dos_copy_new("C:\\p1.kwz", "C:\\P1.kwz.orig1"), DosCopy::Copied);
    EXPECT_EQ(home.read("P1.kwz.orig1"), bytes);
    EXPECT_TRUE(dos_same_bytes("C:\\P1.kwz", "C:\\P1.kwz.orig1"));
    home.write("P1.KWZ", "other");
    EXPECT_EQ(dos_copy_new("C:\\P1.kwz", "C:\\P1.kwz.orig1"), DosCopy::Exists);
    EXPECT_EQ(home.read("P1.kwz.orig1"), bytes);
    EXPECT_FALSE(dos_same_bytes("C:\\P1.kwz", "C:\\P1.kwz.orig1"));
    EXPECT_EQ(dos_copy_new("C:\\NONE.kwz", "C:\\NONE.kwz.orig1"), DosCopy::NoSource);
    EXPECT_EQ(dos_copy_new("C:\\P1.kwz", "C:\\NODIR\\P1.kwz.orig1"), DosCopy::Failed);
    EXPECT_FALSE(fs::exists(home / "NONE.kwz.orig1"));
}

// A copy takes the permissions of its file, and a copy cut short (here by a
// file-size limit, with the signal at its default, as the program starts)
// never stands under the new name: nothing but a leftover of the program's
// own temporary form, which the next use of the directory removes.
TEST(DosCopy, KeepsThePermissionsAndNeverLeavesAPartialCopy) {
    TempHome home;
    home.write("P1.kwz", std::string(8192, 'x'));
    ::chmod((home / "P1.kwz").c_str(), 0600);
    ASSERT_EQ(dos_copy_new("C:\\P1.kwz", "C:\\P1.kwz.orig1"), DosCopy::Copied);
    struct stat st{};
    ASSERT_EQ(::stat((home / "P1.kwz.orig1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::signal(SIGXFSZ, SIG_DFL);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const DosCopy cut = dos_copy_new("C:\\P1.kwz", "C:\\P1.kwz.orig2");
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(cut, DosCopy::Failed);
    for (const auto& e : fs::directory_iterator(home.dir))
        EXPECT_EQ(e.path().filename().string().find("orig2"), std::string::npos) << e.path();

    // A file that is there but cannot be read is no "nothing to keep".
    fs::create_directory(home / "D1.kwz");
    EXPECT_EQ(dos_copy_new("C:\\D1.kwz", "C:\\D1.kwz.orig1"), DosCopy::Unreadable);
}
