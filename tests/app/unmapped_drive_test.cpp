// A data directory on a drive that no directory is mapped to (DATADIR
// A:\BOWL\ without KEGWISE_DRIVE_A): said once, naming the variable.
#include <cstdlib>

#include "../program_run.h"
#include "game_screen_fixture.h"

namespace {

constexpr const char* kUnmapped = "drive A: is not mapped: set KEGWISE_DRIVE_A to its directory";

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

TEST_F(GameScreenFixture, UnmappedDriveIsToldOnce) {
    ::unsetenv("KEGWISE_DRIVE_A");
    home().write("KWZ.cfg", "DATADIR\tA:\\BOWL\\\r\nGRAPH\t0\r\n");
    // CONT, then a new game, whose save cannot be made there either.
    EXPECT_EQ(run("P1", "{RIGHT}{RET}N{RET}{RET}{RET}9-9-9-9-9-9-9-9-9-9-{RET}"), 3);
    int told = 0;
    bool was_told = false;
    for (const std::string& r : message_rows()) {
        const bool now = starts_with(r, kUnmapped);
        if (now && !was_told) ++told;
        was_told = now;
        EXPECT_EQ(r.find("can't open"), std::string::npos) << r;
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(row(23).substr(0, 9), "not saved");
}

TEST(UnmappedDrive, CommandsSayItOnStandardError) {
    TempHome home;
    ::unsetenv("KEGWISE_DRIVE_A");
    std::filesystem::create_directory(home / "BOWL");
    home.write("BOWL/P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    home.write("KWZ.cfg", "DATADIR\tA:\\BOWL\\\r\n");
    for (const char* command : {"--stats P1", "--sheet P1", "--export P1", "--report P1"}) {
        const ProgramRun r = run_kegwise(home, command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.err, std::string("kegwise: ") + kUnmapped + " (DATADIR A:\\BOWL\\)\n") << command;
    }
    // Mapped, the same commands read the games.
    EXPECT_EQ(run_kegwise(home, "--stats P1", "KEGWISE_DRIVE_A=" + home.dir.string()).status, 0);
}

}  // namespace
