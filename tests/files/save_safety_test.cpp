// Saves that do not finish: killed in the middle, or stopped by a full disk or
// a file-size limit. Every data file is afterwards whole, its old content or
// its new; the temporary files of killed saves go at the next start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "../temp_home.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "game/statistics.h"

namespace fs = std::filesystem;

namespace {

// A game file of n games; `variant` changes every game's balls and comment.
std::string big_player(int n, int variant) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += "1996,1," + std::to_string(i % 28 + 1) + ",";
        for (int f = 1; f <= 12; ++f) out += f <= 10 ? std::to_string((i + variant) % 10) + ",0,0," : "0,0,0,";
        out += "v" + std::to_string(variant) + " game " + std::to_string(i) + "\r\n";
    }
    return out;
}

std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".kwtmp") != std::string::npos) out.push_back(e.path().filename());
    return out;
}

// Runs the program headless on drive C: = home, the shell line `prefix` before
// it; its exit status, the text screen in *screen.
int run_program(const fs::path& home, const std::string& prefix, const std::string& keys, std::string* screen) {
    const fs::path shot = fs::temp_directory_path() / ("kegwise-screen-" + std::to_string(::getpid()));
    const std::string cmd = prefix + " KEGWISE_HOME='" + home.string() + "' exec '" KEGWISE_BINARY "' --keys '" + keys +
                            "' --screen '" + shot.string() + "' P1 2>/dev/null";
    const int st = std::system(("sh -c \"" + cmd + "\"").c_str());
    if (screen) {
        std::ifstream in(shot);
        std::stringstream s;
        s << in.rdbuf();
        *screen = s.str();
    }
    fs::remove(shot);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

const std::string kConfig = "DATADIR\tC:\\\r\nGRAPH\t0\r\n";
const std::string kDeleteAndContinue = "{UP}Dy{RIGHT}{RET}";  // CONT at the fatal message

// Checks the outcome of a save that could not be written.
void expect_not_saved(const fs::path& home, const std::string& game_file, const std::string& screen) {
    EXPECT_NE(screen.find("not saved"), std::string::npos) << screen;
    std::ifstream in(home / "P1.kwz", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), game_file);
    EXPECT_EQ(leftovers(home), std::vector<std::string>{});
}

}  // namespace

// A child saves a large player in a loop, alternating two contents, and is
// killed at random moments: every file is either content, whole.
TEST(SaveSafety, KilledSavesLeaveWholeFilesAndAStartCleansUp) {
    TempHome home;
    choose_player("P1");
    std::string kwz[2], prn[2], roster[2];
    for (int v = 0; v < 2; ++v) {
        home.write("P1.kwz", big_player(2000, v));
        load_games();
        ASSERT_TRUE(save_games());
        kwz[v] = home.read("P1.kwz");
        prn[v] = home.read("P1.prn");
        roster[v] = home.read("player.dat");
    }
    ASSERT_NE(kwz[0], kwz[1]);
    fs::create_directory(home / "SRC");
    home.write("SRC/V0.kwz", kwz[0]);
    home.write("SRC/V1.kwz", kwz[1]);
    ASSERT_NE(prn[0], prn[1]);
    std::mt19937 random(20261220);
    int kills = 0;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (kills < 60 && std::chrono::steady_clock::now() < stop) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int v = 0;; v = 1 - v) {
                read_game_file(v == 0 ? "C:\\SRC\\V0.kwz" : "C:\\SRC\\V1.kwz");
                compute_statistics();
                save_games();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills));
        const std::string k = home.read("P1.kwz"), p = home.read("P1.prn"), r = home.read("player.dat");
        EXPECT_TRUE(k == kwz[0] || k == kwz[1]) << k.size() << " bytes";
        EXPECT_TRUE(p == prn[0] || p == prn[1]) << p.size() << " bytes";
        EXPECT_TRUE(r == roster[0] || r == roster[1]) << r;
    }
    EXPECT_GE(kills, 10);
    RecordProperty("kills", kills);
    RecordProperty("leftovers", static_cast<int>(leftovers(home.dir).size()));
    home.write("KWZ.cfg", kConfig);
    home.write("P1.kwz.kwtmpAAAAAA", "a leftover, whatever the kills left");
    home.write("P1.kwz.kwtmp", "not of the form: stays");
    EXPECT_EQ(run_program(home.dir, "", "", nullptr), 3);
    EXPECT_EQ(leftovers(home.dir), std::vector<std::string>{"P1.kwz.kwtmp"});
}

// A start removes what interrupted writes of every file beside the games
// left, Kegwise's own files among them, and nothing else.
TEST(SaveSafety, AStartSweepsTheLeftoversOfEveryFile) {
    TempHome home;
    home.write("KWZ.cfg", kConfig);
    home.write("P1.kwz", big_player(3, 0));
    const std::vector<std::string> interrupted = {"MARKS.kwz.kwtmpQQ12RR", "MARKS.kwz.leaves.kwtmpAB12CD",
                                                  "KWZ.cfg.kegwise.kwtmpXY12ZZ", "player.dat.kwtmp0A0B0C"};
    for (const std::string& name : interrupted) home.write(name, "cut short");
    home.write("notes.txt.kwtmpAB12CD", "another program's");
    EXPECT_EQ(run_program(home.dir, "", "", nullptr), 3);
    EXPECT_EQ(leftovers(home.dir), std::vector<std::string>{"notes.txt.kwtmpAB12CD"});
}

// The program itself under a file-size limit (the signal at its default):
// the save fails as on a full disk.
TEST(SaveSafety, FileSizeLimitIsAFullDisk) {
    TempHome home;
    home.write("KWZ.cfg", kConfig);
    home.write("P1.kwz", big_player(300, 0));
    ASSERT_EQ(run_program(home.dir, "", "", nullptr), 3);  // start-up writes what it needs first
    const std::string before = home.read("P1.kwz");
    std::string screen;
    // 16 blocks: the roster and the configuration fit, the game file does not.
    const auto old_action = std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts the program
    EXPECT_EQ(run_program(home.dir, "ulimit -f 16;", kDeleteAndContinue, &screen), 3);
    std::signal(SIGXFSZ, old_action);
    expect_not_saved(home.dir, before, screen);
}

// A small file system of its own, where this machine lets one be mounted.
struct SmallDisk {
    fs::path at;
    bool mounted = false;
    explicit SmallDisk(const fs::path& dir) : at(dir) {
        fs::create_directory(at);
        mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    bool read_only() { return ::mount("tmpfs", at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0; }
    ~SmallDisk() {
        if (mounted) ::umount2(at.c_str(), MNT_DETACH);
    }
};

// A full disk: the small file system filled up.
TEST(SaveSafety, FullDiskKeepsTheOldFile) {
    TempHome home;
    SmallDisk small(home / "disk");
    if (!small.mounted) GTEST_SKIP() << "no file system can be mounted here (the file-size limit test stands in)";
    const fs::path disk = small.at;
    std::ofstream(disk / "KWZ.cfg") << kConfig;
    std::ofstream(disk / "P1.kwz", std::ios::binary) << big_player(300, 0);
    ASSERT_EQ(run_program(disk, "", "", nullptr), 3);
    std::ifstream in(disk / "P1.kwz", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        std::ofstream fill(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 100 && fill.write(block.data(), block.size()); ++i) fill.flush();
    }
    std::string screen;
    EXPECT_EQ(run_program(disk, "", kDeleteAndContinue, &screen), 3);
    fs::remove(disk / "filler");
    expect_not_saved(disk, before, screen);
}

// A leftover that cannot be removed (a read-only file system) is told, once.
TEST(SaveSafety, StuckLeftoverIsTold) {
    TempHome home;
    SmallDisk small(home / "disk");
    if (!small.mounted) GTEST_SKIP() << "no file system can be mounted here";
    std::ofstream(small.at / "KWZ.cfg") << kConfig;
    std::ofstream(small.at / "P1.kwz", std::ios::binary) << big_player(3, 0);
    ASSERT_EQ(run_program(small.at, "", "", nullptr), 3);
    std::ofstream(small.at / "P1.kwz.kwtmpAAAAAA") << "x";
    ASSERT_TRUE(small.read_only());
    std::string screen;
    EXPECT_EQ(run_program(small.at, "", "", &screen), 3);  // ends at the notice
    EXPECT_NE(screen.find("can't remove : C:\\P1.kwz.kwtmpAAAAAA"), std::string::npos) << screen;
    EXPECT_TRUE(fs::exists(small.at / "P1.kwz.kwtmpAAAAAA"));
}
