/*
 * Checks how KWZ.cfg is read into the global settings and current_player, and how it is written
 * back. Most tests write a small file into a temporary home, load it, and compare the globals; a
 * refused file shows up as a thrown ProgramExit, which load_text turns into a status. The globals
 * outlive a single load, so several loops rely on each load setting its values afresh. The rest
 * covers the defaults used when there is no file, the expansion of %NAME% and the splitting of a
 * line at its TAB.
 */
#include <gtest/gtest.h>

#include "../temp_home.h"
#include "config/settings_file.h"
#include "platform/dos/exit.h"

namespace {

// Loads a configuration file of the given text; the exit status when the
// file is refused, else -1.
int load_text(const TempHome& home, const std::string& text) {
    home.write("KWZ.cfg", text);
    try {
        load_settings("C:\\KWZ.EXE");
    } catch (const ProgramExit& e) {
        return e.status;
    }
    return -1;
}

}  // namespace

TEST(SettingsFile, CommentsAndBlankLinesKeepTheDefaults) {
    TempHome home;
    EXPECT_EQ(load_text(home, "; a comment\r\n\r\n;DATADIR\tX\r\n"), -1);
    // With a file present but no DATADIR in it, the directory stays empty; the program's own
    // directory is filled in only when there is no file.
    EXPECT_STREQ(settings.datadir, "");
    EXPECT_EQ(settings.panel_mode, 1);
    EXPECT_EQ(settings.clr_every_ave, 65);
    EXPECT_STREQ(settings.config_path, "C:\\KWZ.cfg");
}

TEST(SettingsFile, Values) {
    TempHome home;
    const struct {
        // Digits are read up to the first other character, so 0x gives 0; 5 counts as 1, and an
        // empty value gives 1 as well.
        const char* line;
        int graph;
    } graphs[] = {{"GRAPH\t0\n", 0}, {"GRAPH\t1\n", 1}, {"GRAPH\t5\n", 1}, {"GRAPH\t\n", 1}, {"GRAPH\t0x\n", 0}};
    for (const auto& g : graphs) {
        EXPECT_EQ(load_text(home, g.line), -1);
        EXPECT_EQ(settings.panel_mode, g.graph) << g.line;
    }
    // The value starts after the first TAB and may hold more of them. Of two CLR_FG lines the last
    // wins, negative or not, and a colour that is no number becomes 0 without the file being
    // refused.
    EXPECT_EQ(load_text(home, "DATADIR\tA:\\B\tC\\\nPLAYER\tabc\nCLR_FG\t 7x\nCLR_BG\tjunk\nCLR_FG\t-3\n"), -1);
    EXPECT_STREQ(settings.datadir_text, "A:\\B\tC\\");
    EXPECT_STREQ(current_player, "ABC");
    EXPECT_EQ(settings.clr_fg, -3);
    EXPECT_EQ(settings.clr_bg, 0);
    // An unusable name clears the player but does not refuse the file; ABC from the load above
    // must be gone after the first of these.
    const char* refused_players[] = {"PLAYER\ta b\n", "PLAYER\tABCDEFGHIJ\n", "PLAYER\t..\\X\n", "PLAYER\t\n"};
    for (const char* line : refused_players) {
        EXPECT_EQ(load_text(home, line), -1);
        EXPECT_STREQ(current_player, "") << line;
    }
}

TEST(SettingsFile, BadLinesEndTheProgram) {
    TempHome home;
    // Keys must match exactly, in case and without a trailing blank; the last line has a known key
    // but a value of 70 characters, too long to accept.
    const std::string bad[] = {"datadir\tX\n", "DATADIR \tX\n", "NO TAB HERE\n", "COLOUR\t1\n",
                               "DATADIR\t" + std::string(70, 'x') + "\n"};
    for (const std::string& copy : bad) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_text(home, copy), 1) << copy;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Illegal Config File : "), std::string::npos);
        EXPECT_NE(err.find("Remove Config File and Retry"), std::string::npos);
    }
    // A line without a TAB is reported with the line itself as its key.
    for (auto [copy, report] : {std::pair{"notab\n", "notab,"}, std::pair{"DATADIR\tC:\\\r\nNO TAB\r\n", "NO TAB,"}}) {
        testing::internal::CaptureStderr();
        load_text(home, copy);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Illegal Config File : ") + report + ":C:\\KWZ.cfg\nRemove Config File and Retry\n");
    }
}

TEST(SettingsFile, FirstRunAndWriting) {
    TempHome home;
    load_settings("C:\\KWZ.EXE");  // no file: the first run's defaults
    EXPECT_STREQ(settings.datadir_text, "C:\\");
    EXPECT_STREQ(settings.datadir, "C:\\");
    ASSERT_TRUE(save_settings());
    EXPECT_EQ(home.read("KWZ.cfg"),
              "DATADIR\tC:\\\r\nCLR_TITLE\t9\r\nCLR_FUNCTION\t6\r\nCLR_FG\t1\r\nCLR_BG\t15\r\n"
              "CLR_EVERY_AVE\t65\r\nCLR_TOTAL_AVE\t33\r\nGRAPH\t1\r\nPLAYER\t\r\n");
    // Any load above gave 0 or 1, and mode 4 is not stored as such: it goes into the file as 0.
    settings.panel_mode = 4;  // the help shown: the graph choice is stored
    ASSERT_TRUE(save_settings());
    EXPECT_NE(home.read("KWZ.cfg").find("GRAPH\t0\r\n"), std::string::npos);
    // The directory is the program's path up to its last backslash, or up to the colon when there
    // is none, so A:KWZ.EXE gives A: alone.
    first_run_defaults("A:\\BOWL\\KWZ.EXE");
    EXPECT_STREQ(settings.datadir, "A:\\BOWL\\");
    first_run_defaults("A:KWZ.EXE");
    EXPECT_STREQ(settings.datadir, "A:");
}

TEST(SettingsFile, ExpandEnvironmentNames) {
    ::setenv("KWTEST_HOME", "C:\\USER", 1);
    ::unsetenv("KWTEST_UNSET");
    // Names are found whatever their case, and an unset or empty one leaves nothing. A % that is
    // never closed drops the rest, and a line end stops the text.
    const std::pair<const char*, const char*> cases[] = {
        {"%KWTEST_HOME%\\BOWL\\", "C:\\USER\\BOWL\\"}, {"%kwtest_home%", "C:\\USER"}, {"%%", ""},
        {"A%KWTEST_UNSET%B", "AB"}, {"A%OPEN", "A"}, {"X\nY", "X"}, {"plain", "plain"},
    };
    for (auto [in, want] : cases) EXPECT_EQ(expand_env_names(in), want) << in;
    std::string key, value;
    split_setting_line("KEY\tA\tB", key, value);
    EXPECT_EQ(key, "KEY");
    EXPECT_EQ(value, "A\tB");
}

// A DATADIR without its final separator (edited by hand) names the same
// directory as with it, for every file formed from it; the text is kept as
// written.
TEST(SettingsFile, DataDirectoryWithoutItsBackslash) {
    TempHome home;
    ::setenv("KWTEST_BOWL", "C:\\BOWL", 1);
    // C: gets no backslash, as that would turn the drive's current directory into its root, and an
    // empty text stays empty. For %KWTEST_BOWL% the end is judged after expansion.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\BOWL", "C:\\BOWL\\"},
        {"C:\\BOWL\\", "C:\\BOWL\\"},
        {"C:", "C:"},
        {"%KWTEST_BOWL%", "C:\\BOWL\\"},
        {"C:\\\x95\x5c", "C:\\\x95\x5c\\"},  // a full-width character whose second byte is 0x5C ends a name
        {"", ""},
    };
    for (auto [text, dir] : cases) {
        EXPECT_EQ(load_text(home, std::string("DATADIR\t") + text + "\r\n"), -1) << text;
        EXPECT_STREQ(settings.datadir, dir) << text;
        EXPECT_STREQ(settings.datadir_text, text);
    }
}
