#include <cstdlib>
#include <cstring>
#include <regex>

#include <unistd.h>

#include "../app/game_screen_fixture.h"
#include "../test_files.h"
#include "config/config_choosers.h"
#include "config/config_screen.h"
#include "state/own_settings.h"
#include "platform/machine/display_options.h"
#include "state/settings.h"
#include "tui/fkeys.h"
#include "game/current_games.h"
#include "view/list_cursor.h"

namespace {

class ConfigScreenFixture : public GameScreenFixture {
protected:
    // A player P1 with three games and the configuration given as extra lines.
    void prepare(const std::string& lines = "") {
        home().write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tP1\r\n" + lines);
        home().write("P1.kwz", nine_zero_games(3));
    }
    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::string last_message() const {
        auto rows = message_rows();
        return rows.empty() ? "" : trimmed(rows.back());
    }
    // The samples of the TEXT panel drawn as the chosen one ("*****").
    static std::string marked_text_samples() {
        std::string out;
        for (int n = 0; n < kSampleCount; ++n)
            if (screen_text(n < 8 ? 38 : 44, 11 + n % 8, 5) == "*****") out += std::to_string(n) + " ";
        return out;
    }
    static bool graph_sample_marked(int n) {
        SampleBox b = graph_sample_box(n);
        return pixel(b.x1, b.y1) == 2 && pixel(b.x2, b.y2) == 2;
    }
};

TEST_F(ConfigScreenFixture, LayoutAndLeavingWritesTheFile) {
    prepare("CLR_FG\t37\r\n");
    EXPECT_EQ(run(nullptr, "{F2}"), 3);
    EXPECT_EQ(screen_text(17, 10, 6), "Config");
    EXPECT_EQ(screen_text(41, 10, 4), "TEXT");
    EXPECT_EQ(screen_text(56, 10, 5), "GRAPH");
    const char* labels[] = {"KWZ DIR", "Forground", "Ave every", "Ave total", "Background", "Title", "Function", "Graph"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(trimmed(screen_text(5, 11 + i, 10)), labels[i]);
    EXPECT_EQ(trimmed(screen_text(17, 11, 17)), "C:\\");
    EXPECT_EQ(screen_text(17, 18, 10), "TIMES DATE");
    EXPECT_EQ(attr(23, 18), 37) << "DATE is the graph chosen";
    EXPECT_EQ(attr(5, 11), 37) << "the first row is selected";
    EXPECT_EQ(pixel(140, 16 * 16 + 8), 9) << "the title's swatch";
    for (int n = 0; n < 16; ++n) EXPECT_EQ(pixel(graph_sample_box(n).x1 + 5, graph_sample_box(n).y1 + 5), n);
    EXPECT_EQ(trimmed(current_fkeys().label[9]), "10 Quit");
    EXPECT_EQ(current_fkeys().enabled[0], 0);
    // The line that says which directory C: is stands on a strip of its own,
    // nothing of the statistics panel behind it left on its row ("Sp" of
    // "Split" was), the strip's ground in clr_bg.
    const std::string c_line = "    C:\\ is " + home().dir.string();
    ASSERT_LT(c_line.size(), 76u);
    EXPECT_EQ(row(21), c_line + std::string(80 - c_line.size(), ' '));
    EXPECT_EQ(pixel(8 * 70, 16 * 21 + 8), settings.clr_bg);
    EXPECT_EQ(pixel(8 * 2, 16 * 21 + 8), settings.clr_bg);

    reset_machine();
    home().write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tP1\r\nCLR_FG\t37\r\nGRAPH\t0\r\n; gone\r\n");
    EXPECT_EQ(run(nullptr, "{F2}{ESC}"), 3);
    EXPECT_EQ(home().read("KWZ.cfg"),
              "DATADIR\tC:\\\r\nCLR_TITLE\t9\r\nCLR_FUNCTION\t6\r\nCLR_FG\t37\r\nCLR_BG\t15\r\n"
              "CLR_EVERY_AVE\t65\r\nCLR_TOTAL_AVE\t33\r\nGRAPH\t0\r\nPLAYER\tP1\r\n");
    EXPECT_EQ(game_count(), 3) << "the games read again";
    EXPECT_EQ(list_cursor.selected, 2);
    EXPECT_EQ(trimmed(current_fkeys().label[0]), "1 Player");
}

TEST_F(ConfigScreenFixture, MovingBetweenRows) {
    const std::pair<const char*, int> cases[] = {
        {"{UP}", 0}, {"{DOWN}", 1}, {"{DOWN}{DOWN}{UP}", 1},
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 7}, {"x{F1}", 0},
        // below the configuration file's settings, Kegwise's own
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 8},
    };
    for (auto [keys, row] : cases) {
        reset_machine();
        prepare();
        EXPECT_EQ(run(nullptr, std::string("{F2}") + keys), 3) << keys;
        for (int r = 0; r < kConfigRows; ++r) EXPECT_EQ(attr(5, config_row(r)), r == row ? 37 : 1) << keys << " row " << r;
    }
}

// Pin entry is set on its row and kept in Kegwise's own settings file; the
// configuration file stays what the original writes.
TEST_F(ConfigScreenFixture, PinsSettingInAFileOfItsOwn) {
    const std::string to_pins = "{F2}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}";
    prepare();
    EXPECT_EQ(run(nullptr, to_pins + "{RET}{RIGHT}{RET}{ESC}"), 3);
    EXPECT_TRUE(own_settings.pin_entry);
    EXPECT_EQ(home().read("KWZ.cfg.kegwise"), "PINS\t1\r\n");
    EXPECT_EQ(home().read("KWZ.cfg").find("PINS"), std::string::npos);
    reset_machine();
    own_settings = OwnSettings{};
    EXPECT_EQ(run(nullptr, to_pins), 3);
    EXPECT_TRUE(own_settings.pin_entry) << "read back at start-up";
    EXPECT_EQ(trimmed(screen_text(5, kOwnSettingsRow, 19)), "Pins        OFF ON");
    EXPECT_EQ(attr(21, kOwnSettingsRow), 37) << "ON is chosen";
    // Off again; a key of another kind in the file is kept.
    home().write("KWZ.cfg.kegwise", "PINS\t1\r\nLATER\tx\r\n");
    reset_machine();
    EXPECT_EQ(run(nullptr, to_pins + "{RET}{LEFT}{RET}{ESC}"), 3);
    EXPECT_FALSE(own_settings.pin_entry);
    EXPECT_EQ(home().read("KWZ.cfg.kegwise"), "PINS\t0\r\nLATER\tx\r\n");
    own_settings = OwnSettings{};
}

// The terminal's settings in the same file: they take effect at start-up,
// the command line's over them, a bad value leaves the default, and a save
// of the pins keeps their lines as written.
TEST_F(ConfigScreenFixture, TerminalSettingsInTheOwnFile) {
    const std::string to_pins = "{F2}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}";
    struct Case {
        const char* file;
        std::optional<PlaneStyle> plane_for_run;
        PlaneStyle plane;
        SplitMarks split_marks;
        int escape_wait_ms;
    };
    const Case cases[] = {
        {"PLANE\tblocks\r\nSPLITMARKS\tplain\r\nESCWAIT\t150\r\n", {}, PlaneStyle::Blocks, SplitMarks::Plain, 150},
        {"PLANE\toff\r\n", {}, PlaneStyle::Off, SplitMarks::Circled, 0},
        {"PLANE\tblocks\r\n", PlaneStyle::Braille, PlaneStyle::Braille, SplitMarks::Circled, 0},  // --plane braille
        {"PLANE\tdots\r\nSPLITMARKS\t\r\nESCWAIT\t0\r\nESCWAIT\t9999\r\nESCWAIT\t5x\r\n", {}, PlaneStyle::Braille,
         SplitMarks::Circled, 0},
        {"", {}, PlaneStyle::Braille, SplitMarks::Circled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        prepare();
        home().write("KWZ.cfg.kegwise", c.file);
        own_settings = OwnSettings{};
        own_settings.plane_for_run = c.plane_for_run;
        EXPECT_EQ(run(nullptr, to_pins), 3);
        EXPECT_EQ(display_options.plane, c.plane);
        EXPECT_EQ(display_options.split_marks, c.split_marks);
        EXPECT_EQ(display_options.escape_wait_ms, c.escape_wait_ms);
        reset_machine();
    }
    home().write("KWZ.cfg.kegwise", "PLANE\tblocks\r\nESCWAIT\t150\r\n");
    own_settings = OwnSettings{};
    EXPECT_EQ(run(nullptr, to_pins + "{RET}{RIGHT}{RET}{ESC}"), 3);
    EXPECT_EQ(home().read("KWZ.cfg.kegwise"), "PINS\t1\r\nPLANE\tblocks\r\nESCWAIT\t150\r\n");
    own_settings = OwnSettings{};
    kit_set_display_options(PlaneStyle::Braille, SplitMarks::Circled, 0);
}

TEST_F(ConfigScreenFixture, TextAttributeChooser) {
    struct Case {
        int start;          // clr_fg before
        const char* keys;   // in the chooser of the Forground row
        const char* marked; // the sample shown chosen afterwards
        int result;         // clr_fg afterwards
    };
    const Case cases[] = {
        {37, "", "9 ", 37},                    // reversed colour 1: the right column's second sample
        {1, "", "0 ", 1},
        {65, "", "2 ", 65},
        {300, "", "0 ", 300},                  // no sample offers it: the first
        {1, "{UP}{RET}", "", 229},             // 0 wraps to 15
        {229, "{DOWN}{RET}", "", 1},           // 15 wraps to 0
        {65, "{RIGHT}", "10 ", 65},
        {65, "{RIGHT}{RIGHT}", "2 ", 65},
        {65, "{LEFT}{RET}", "", 69},
        {1, "{RIGHT}{RET}", "", 5},            // the right column's first row
        {1, "{DOWN}{DOWN}{RET}", "", 65},      // the left column's third row
        {1, "{DOWN}{ESC}", "", 1},
        {1, "{DOWN}x{RET}", "", 33},
    };
    for (const Case& c : cases) {
        reset_machine();
        prepare("CLR_FG\t" + std::to_string(c.start) + "\r\n");
        EXPECT_EQ(run(nullptr, std::string("{F2}{DOWN}{RET}") + c.keys), 3) << c.keys;
        EXPECT_EQ(marked_text_samples(), c.marked) << c.start << " " << c.keys;
        EXPECT_EQ(settings.clr_fg, c.result) << c.start << " " << c.keys;
    }
    reset_machine();
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{DOWN}{DOWN}{DOWN}{RET}{DOWN}{RET}{ESC}"), 3);
    EXPECT_NE(home().read("KWZ.cfg").find("CLR_TOTAL_AVE\t65\r\n"), std::string::npos);
    EXPECT_EQ(attr(64, 3), 65) << "the game list in the colour chosen";
}

TEST_F(ConfigScreenFixture, GraphColourChooser) {
    struct Case {
        const char* row;   // DOWNs to the setting
        int start;
        const char* keys;
        int result;
    };
    const Case cases[] = {
        {"{DOWN}{DOWN}{DOWN}{DOWN}", 15, "{DOWN}{RET}", 0},   // Background: 15 wraps to 0
        {"{DOWN}{DOWN}{DOWN}{DOWN}", 0, "{UP}{RET}", 15},
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 3, "{LEFT}{RET}", 11},  // Title
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 12, "{RIGHT}{RET}", 4},  // Function
        {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 12, "{UP}{ESC}", 12},
    };
    const char* keys_of[] = {"CLR_BG", "CLR_TITLE", "CLR_FUNCTION"};
    for (const Case& c : cases) {
        reset_machine();
        const int which = static_cast<int>(std::strlen(c.row) / 6) - 4;
        prepare(std::string(keys_of[which]) + "\t" + std::to_string(c.start) + "\r\n");
        EXPECT_EQ(run(nullptr, std::string("{F2}") + c.row + "{RET}"), 3) << c.keys;
        for (int n = 0; n < 16; ++n) {
            if (n == 2 && c.start != 2) continue;  // sample 2 is drawn in the mark's colour
            EXPECT_EQ(graph_sample_marked(n), n == c.start) << c.keys << " sample " << n;
        }
        reset_machine();
        EXPECT_EQ(run(nullptr, std::string("{F2}") + c.row + "{RET}" + c.keys), 3) << c.keys;
        const std::int16_t* fields[] = {&settings.clr_bg, &settings.clr_title, &settings.clr_function};
        EXPECT_EQ(*fields[which], c.result) << c.keys;
        EXPECT_EQ(pixel(140, 16 * (15 + which) + 8), c.result) << "the swatch: " << c.keys;
    }
}

TEST_F(ConfigScreenFixture, GraphChoice) {
    struct Case {
        int mode;          // panel_mode when the screen opens (H shows the help)
        const char* keys;  // on the Graph row
        int result;
        int file;          // GRAPH written
    };
    const char* graph_row = "{F2}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{RET}";
    const Case cases[] = {
        {0, "{RIGHT}{ESC}", 1, 1},    // ESC keeps the move
        {1, "{LEFT}{RET}", 0, 0},
        {0, "{RIGHT}{RIGHT}{RET}", 0, 0},
        {0, "{LEFT}{RET}", 1, 1},     // wraps
        {4, "{RET}", 4, 0},           // the help shown: the choice starts on the graph behind it
        {4, "{RIGHT}{RET}", 5, 1},
        {5, "{RIGHT}{RET}", 4, 0},
    };
    for (const Case& c : cases) {
        reset_machine();
        prepare("GRAPH\t" + std::to_string(c.mode & 1) + "\r\n");
        const std::string help = c.mode >= 4 ? "h" : "";
        EXPECT_EQ(run(nullptr, help + graph_row), 3) << c.mode << c.keys;
        const int start = c.mode & 1;
        EXPECT_EQ(attr(17, 18), start == 0 ? 37 : 1) << c.mode << c.keys;
        EXPECT_EQ(attr(23, 18), start == 1 ? 37 : 1) << c.mode << c.keys;
        reset_machine();
        EXPECT_EQ(run(nullptr, help + graph_row + c.keys + "{ESC}"), 3) << c.mode << c.keys;
        EXPECT_EQ(settings.panel_mode, c.result) << c.mode << c.keys;
        EXPECT_NE(home().read("KWZ.cfg").find("GRAPH\t" + std::to_string(c.file) + "\r\n"), std::string::npos)
            << c.mode << c.keys;
    }
}

TEST_F(ConfigScreenFixture, DataDirectory) {
    ::setenv("KWTEST_HOME", "C:\\USER", 1);
    ::setenv("KWTEST_LONG", std::string(76, 'L').c_str(), 1);
    std::filesystem::create_directories(home() / "USER" / "BOWL");
    std::filesystem::create_directories(home() / "A" / "data");
    std::filesystem::create_directories(home() / "bowl");
    ::setenv("KEGWISE_DRIVE_A", (home() / "A").c_str(), 1);
    ::unsetenv("KEGWISE_DRIVE_B");
    struct Case {
        const char* typed;      // over the cleared field, then RETURN
        const char* text;       // the data directory text afterwards
        const char* directory;  // expanded
        const char* message;    // on the message line afterwards
    };
    const std::string long_text = "C:\\" + std::string(63, 'D');  // 66 with the separator
    const Case cases[] = {
        {"a:\\data", "a:\\data\\", "a:\\data\\", ""},
        {"A:\\", "A:\\", "A:\\", ""},
        {"  c:\\bowl  ", "c:\\bowl\\", "c:\\bowl\\", ""},     // spaces around are dropped
        {"\\BOWL", "\\BOWL\\", "\\BOWL\\", "Input Full-path"},  // no drive: edited again
        {"C:", "C:", "C:", "Input Full-path"},                // no directory
        {"", ".\\", ".\\", "Input Full-path"},
        {"%KWTEST_HOME%\\BOWL", "%KWTEST_HOME%\\BOWL\\", "C:\\USER\\BOWL\\", ""},
        {long_text.c_str(), "C:\\", "C:\\", "Too long : DATADIR holds at most 65 bytes"},
        {"C:\\%KWTEST_LONG%\\x", "C:\\", "C:\\", "Too long : the expanded DATADIR holds at most 79 bytes"},
        // Directories that cannot hold the files are refused with the reason.
        {"1:C:\\", "1:C:\\", "1:C:\\", "No such drive : 1:"},
        {"B:\\BOWL", "B:\\BOWL\\", "B:\\BOWL\\", "No such drive : B:"},
        {"C:\\P1.kwz", "C:\\P1.kwz\\", "C:\\P1.kwz\\", "Not a directory : C:\\P1.kwz\\"},
        {"C:\\P1.kwz\\X", "C:\\P1.kwz\\X\\", "C:\\P1.kwz\\X\\", "Not a directory : C:\\P1.kwz\\X\\"},
        {"%KWTEST_HOME%\\NONE", "%KWTEST_HOME%\\NONE\\", "C:\\USER\\NONE\\", "Make directory C:\\USER\\NONE\\   YES  NO"},
    };
    for (const Case& c : cases) {
        reset_machine();
        prepare();
        EXPECT_EQ(run(nullptr, std::string("{F2}{RET}{DEL}{DEL}{DEL}") + c.typed + "{RET}"), 3) << c.typed;
        EXPECT_STREQ(settings.datadir_text, c.text) << c.typed;
        EXPECT_STREQ(settings.datadir, c.directory) << c.typed;
        EXPECT_EQ(last_message(), c.message) << c.typed;
        std::string shown = std::string(c.text).substr(0, 17);
        if (c.message[0] != 'T') {
            EXPECT_EQ(trimmed(screen_text(17, 11, 17)), trimmed(shown)) << c.typed;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(home() / "USER" / "NONE")) << "nothing made before the answer";
    // ESC after a refusal: the text the edit began with, and the screen goes on.
    reset_machine();
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}1:C:\\{RET}{ESC}{DOWN}"), 3);
    EXPECT_STREQ(settings.datadir, "C:\\");
    EXPECT_EQ(attr(5, 12), 37) << "the next row selected";
}

// A host directory typed into the field is stored as the DOS path of the
// drive that holds it most closely, and checked and used as that path is.
TEST_F(ConfigScreenFixture, HostDirectoryTypedIntoTheField) {
    char tmpl[] = "/tmp/kw-host-XXXXXX";
    const std::filesystem::path outside = ::mkdtemp(tmpl);  // on no drive but Z:
    const std::string z = "Z:" + std::regex_replace(outside.string(), std::regex("/"), "\\");
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    ::setenv("HOME", (home() / "me").c_str(), 1);  // ~ inside the Kegwise home, drive C:
    std::filesystem::create_directories(home() / "A" / "data");
    ::setenv("KEGWISE_DRIVE_A", (home() / "A").c_str(), 1);
    struct Case {
        std::string typed;
        std::string stored;   // DATADIR afterwards
        const char* message;  // the message line at the end
    };
    const Case cases[] = {
        {outside.string() + "/bowling", z + "\\bowling\\", "Make directory"},
        {outside.string() + "//./x/../bowling/", z + "\\bowling\\", "Make directory"},
        {"~/bowling", "C:\\me\\bowling\\", "Make directory"},
        {"~", "C:\\me\\", "Make directory"},
        {(home() / "A" / "data").string(), "A:\\data\\", ""},
        {"/", "Z:\\", ""},
        {"~other/bowling", "~other/bowling\\", "Input Full-path"},  // only the user's own home
    };
    for (const Case& c : cases) {
        reset_machine();
        prepare();
        std::filesystem::remove_all(home() / "me");
        EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}" + c.typed + "{RET}"), 3) << c.typed;
        EXPECT_EQ(settings.datadir_text, c.stored) << c.typed;
        EXPECT_EQ(last_message().substr(0, std::strlen(c.message)), c.message) << c.typed;
        EXPECT_EQ(trimmed(screen_text(17, 11, 17)), c.stored.substr(0, 17)) << c.typed;
        // The line under the panels says which host directory C: is.
        EXPECT_EQ(trimmed(screen_text(4, 21, 72)), "C:\\ is " + home().dir.string());
    }
    // Made on yes, stored, and the player's files go there at once.
    reset_machine();
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}" + outside.string() + "/bowling{RET}y{ESC}"), 3);
    EXPECT_TRUE(std::filesystem::is_directory(outside / "bowling"));
    EXPECT_NE(home().read("KWZ.cfg").find("DATADIR\t" + z + "\\bowling\\\r\n"), std::string::npos) << home().read("KWZ.cfg");
    EXPECT_EQ(read_file(outside / "bowling" / "player.dat"), "P1,0,0,0,0,0,0\r\n");

    if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
    ::unsetenv("KEGWISE_DRIVE_A");
    std::filesystem::remove_all(outside);
}

// A C: too long for the line shows its end, a full-width character whole.
TEST_F(ConfigScreenFixture, LongDriveCShowsItsEnd) {
    // The last 62 cells would begin inside 'グ': the line starts at the next character.
    const std::filesystem::path c = home() / (std::string(40, 'd') + "ボウリングの記録" + std::string(55, 'e'));
    std::filesystem::create_directories(c);
    ::setenv("KEGWISE_DRIVE_C", c.c_str(), 1);
    EXPECT_EQ(run(nullptr, "{SPC}"), 3);  // a first run there: the configuration screen
    ::unsetenv("KEGWISE_DRIVE_C");
    const std::string line = trimmed(screen_text(4, 21, 76));
    EXPECT_EQ(line, "C:\\ is ...の記録" + std::string(55, 'e'));
}

TEST_F(ConfigScreenFixture, MissingDataDirectoryIsAskedAbout) {
    const struct {
        const char* answer;
        bool made;
        const char* message;  // afterwards, the script used up
    } cases[] = {
        {"y", true, ""},
        {"{RET}", true, ""},
        {"n", false, "Not made : C:\\NEW\\SUB\\"},
        {"{ESC}", false, "Not made : C:\\NEW\\SUB\\"},
    };
    for (const auto& c : cases) {
        reset_machine();
        prepare();
        std::filesystem::remove_all(home() / "NEW");
        EXPECT_EQ(run(nullptr, std::string("{F2}{RET}{DEL}{DEL}{DEL}C:\\NEW\\SUB{RET}") + c.answer), 3) << c.answer;
        EXPECT_EQ(std::filesystem::is_directory(home() / "NEW" / "SUB"), c.made) << c.answer;
        EXPECT_EQ(last_message(), c.message) << c.answer;
        EXPECT_EQ(attr(kConfigLabelCol, 11), c.made ? 37 : 133) << c.answer << ": made, the row is left; else edited again";
    }
    // Refused, then another directory typed: that one is taken.
    reset_machine();
    prepare();
    std::filesystem::remove_all(home() / "NEW");
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\NEW\\SUB{RET}n{HOME}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}"
                           "C:\\USER{RET}y{ESC}"),
              3);
    EXPECT_FALSE(std::filesystem::exists(home() / "NEW"));
    EXPECT_TRUE(std::filesystem::is_directory(home() / "USER"));
    EXPECT_NE(home().read("KWZ.cfg").find("DATADIR\tC:\\USER\\\r\n"), std::string::npos);
}

TEST_F(ConfigScreenFixture, UnwritableDataDirectoryIsRefused) {
    prepare();
    std::filesystem::create_directory(home() / "RO");
    std::filesystem::permissions(home() / "RO", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access((home() / "RO").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\RO{RET}"), 3);
    EXPECT_EQ(last_message(), "Can't write in : C:\\RO\\");
}

// A new data directory applies at once: the current player's games, the
// roster and the score sheet are those of the new directory.
TEST_F(ConfigScreenFixture, NewDataDirectoryAppliesAtOnce) {
    prepare();
    std::filesystem::create_directory(home() / "OTHER");
    home().write("OTHER/P1.kwz", nine_zero_games(5));
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\OTHER{RET}{ESC}"), 3);
    EXPECT_EQ(game_count(), 5) << "the games of the new directory";
    EXPECT_EQ(screen_text(0, 10, 3), "  4") << "the last of them shown";
    reset_machine();
    EXPECT_EQ(run(nullptr, "D{RET}"), 3);  // the next start reads the same directory
    EXPECT_EQ(home().read("OTHER/P1.kwz"), nine_zero_games(4));
    EXPECT_NE(home().read("OTHER/player.dat").find("P1,4,90,90,1996,1,4\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home() / "OTHER" / "P1.prn"));
    EXPECT_EQ(home().read("P1.kwz"), nine_zero_games(3)) << "the old directory untouched";

    // In the same run: changed, then a game deleted there.
    reset_machine();
    prepare();
    home().write("OTHER/P1.kwz", nine_zero_games(5));
    std::filesystem::remove(home() / "OTHER" / "player.dat");
    std::filesystem::remove(home() / "OTHER" / "P1.prn");
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\OTHER{RET}{ESC}D{RET}"), 3);
    EXPECT_EQ(home().read("OTHER/P1.kwz"), nine_zero_games(4));
    EXPECT_NE(home().read("OTHER/player.dat").find("P1,4,"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home() / "OTHER" / "P1.prn"));
    EXPECT_FALSE(std::filesystem::exists(home() / "P1.prn"));
    EXPECT_EQ(home().read("P1.kwz"), nine_zero_games(3));

    // A directory made on yes: the player has no games there.
    reset_machine();
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\FRESH{RET}y{ESC}"), 3);
    EXPECT_EQ(game_count(), 0);
    EXPECT_EQ(home().read("FRESH/player.dat"), "P1,0,0,0,0,0,0\r\n");
}

TEST_F(ConfigScreenFixture, DataDirectoryWithAReference) {
    ::setenv("KWTEST_HOME", "C:\\USER", 1);
    std::filesystem::create_directories(home() / "USER" / "BOWL");
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}%kwtest_home%\\BOWL{RET}{ESC}{F1}{F5}new{RET}"), 3);
    EXPECT_EQ(screen_text(17, 11, 17).size(), 17u);
    EXPECT_NE(home().read("KWZ.cfg").find("DATADIR\t%kwtest_home%\\BOWL\\\r\n"), std::string::npos);
    EXPECT_STREQ(settings.datadir, "C:\\USER\\BOWL\\");
    EXPECT_TRUE(std::filesystem::exists(home() / "USER" / "BOWL" / "NEW.kwz")) << "new paths use the expansion";
    EXPECT_TRUE(std::filesystem::exists(home() / "USER" / "BOWL" / "player.dat")) << "the roster follows the directory";

    // The first 17 bytes of a long text are shown; the whole text is stored.
    reset_machine();
    prepare();
    EXPECT_EQ(run(nullptr, "{F2}{RET}{DEL}{DEL}{DEL}C:\\ABCDEFGH\\IJKLMNOPQRS{RET}"), 3);
    EXPECT_EQ(screen_text(17, 11, 17), "C:\\ABCDEFGH\\IJKLM");
    EXPECT_STREQ(settings.datadir_text, "C:\\ABCDEFGH\\IJKLMNOPQRS\\");
}

}  // namespace

// Every game-screen command after a switch to another data directory (an
// empty one, one with the player's games) runs as it runs after a fresh
// start on that directory: the same screen, keys and files, no crash and
// no temporary file left.
TEST_F(ConfigScreenFixture, EveryCommandAfterASwitchActsAsAfterAFreshStart) {
    const char* commands[] = {"{F4}{ESC}", "C{ESC}", "{F7}y", "Dy", "{DEL}y", "{F8}", "S",
                              "{F3}", "G",  "{UP}{UP}", "{ROLLDOWN}", "{S-ROLLUP}", "N{ESC}"};
    for (int games : {0, 8}) {
        for (const char* command : commands) {
            SCOPED_TRACE(std::to_string(games) + " games, " + command);
            auto other = [&] {
                std::filesystem::create_directory(home() / "OTHER");
                if (games > 0) home().write("OTHER/P1.kwz", nine_zero_games(games));
            };
            auto screen = [] {
                std::string s;
                for (int r = 0; r < 25; ++r)
                    if (r != 23) s += row(r) + "\n";
                return s;
            };
            reset_machine();
            prepare();
            other();
            const int status = run(nullptr, std::string("{F2}{RET}{DEL}{DEL}{DEL}C:\\OTHER{RET}{ESC}") + command);
            const std::string switched = screen();
            const std::string switched_file = home().read("OTHER/P1.kwz");
            EXPECT_EQ(switched_file.empty(), games == 0);
            std::filesystem::remove_all(home() / "OTHER");

            reset_machine();
            home().write("KWZ.cfg", "DATADIR\tC:\\OTHER\\\r\nPLAYER\tP1\r\n");
            other();
            EXPECT_EQ(run(nullptr, command), status);
            EXPECT_EQ(switched, screen());
            EXPECT_EQ(switched_file, home().read("OTHER/P1.kwz"));
            for (const auto& e : std::filesystem::directory_iterator(home() / "OTHER"))
                EXPECT_EQ(e.path().filename().string().find(".kwtmp"), std::string::npos) << e.path();
            std::filesystem::remove_all(home() / "OTHER");
        }
    }
}
