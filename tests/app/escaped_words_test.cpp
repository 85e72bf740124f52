// Bytes from a file or a command line that a terminal would take as control
// sequences (ESC, OSC) are written as \xNN in the program's messages.
#include <gtest/gtest.h>

#include <string>

#include "../program_run.h"

TEST(EscapedWords, ControlBytesInMessagesAreWrittenAsHex) {
    const struct {
        const char* what;
        std::string config;  // KWZ.cfg
        std::string args;
        std::string told;  // in standard error
    } cases[] = {
        {"a bad configuration line", "DATADIR\tC:\\\r\nBAD\x1b]0;title\x07\tv\x1b[31m\r\n", "--stats P1",
         "Illegal Config File : BAD\\x1B]0;title\\x07,v\\x1B[31m:C:\\KWZ.cfg\n"},
        {"no game file in a data directory so named", "DATADIR\tC:\\X\x1b[2J\\\r\n", "--stats P1",
         "kegwise: unknown player P1: no game file C:\\X\\x1B[2J\\P1.kwz\n"},
        {"a bad player name", "DATADIR\tC:\\\r\n", "--stats \"$(printf 'A\\033[31m')\"", "bad player name 'A\\x1B[31m'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        home.write("KWZ.cfg", c.config);
        const ProgramRun r = run_kegwise(home, c.args + " </dev/null");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
}
