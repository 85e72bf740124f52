// The language of the screens' texts, as the built program chooses it from
// the locale and from --lang: the first run's greeting, the input help and
// the range message of a number field.
#include <gtest/gtest.h>

#include <string>

#include "../program_run.h"
#include "platform/dos/sjis.h"

namespace {

struct Screen {
    const char* what;
    bool configured;         // a configuration and P1's games; else a first run
    const char* keys;
    const char* english;     // on the screen in English
    const char* japanese;    // on the screen in Japanese, as the PC-9801 program shows it
};

const Screen kScreens[] = {
    {"the first run", false, "", "Press any key.", "何かキーを押してください。"},
    {"the input help", true, "{F9}", "'-' a gutter, 'X' a strike too", "・ガータ     'G', '0'    ・スペア"},
    {"the range message", true, "N{RET}{DEL}{DEL}13{RET}", "Out of range: 13 (1 to 12)  O K",
     "範囲外です。13:(1, 12)  O K"},
};

// Kana, kanji and the Japanese punctuation: what no English screen holds
// (the full-width marks of the score rows, Ｘ and ９, are no Japanese text).
bool holds_japanese(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        int len = 1;
        const char32_t c = utf8_decode(std::string_view(utf8).substr(i), len);
        if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
        i += static_cast<std::size_t>(len);
    }
    return false;
}

std::string snapshot(const Screen& s, const std::string& env, const std::string& options) {
    TempHome home;
    if (s.configured) {
        home.write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
        home.write("P1.kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    }
    const std::string screen = (home.dir / "screen.txt").string();
    const ProgramRun r = run_kegwise(home, options + " --clock '2026-12-20 10:00:00' --keys '" + s.keys +
                                               "' --screen '" + screen + "'" + (s.configured ? " P1" : ""),
                                     env);
    EXPECT_EQ(r.status, 3) << s.what << ", " << env << " " << options << ": " << r.err;
    return home.read("screen.txt");
}

}  // namespace

TEST(Language, ChosenByTheLocaleAndByLang) {
    struct Case {
        const char* env;
        const char* options;
        bool japanese;
    };
    const Case cases[] = {
        {"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", "", false},
        {"LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8", "", true},
        {"LC_ALL= LC_MESSAGES= LANG=ja_JP.eucJP", "", true},
        {"LC_ALL= LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8", "", true},
        {"LC_ALL=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8 LANG=ja_JP.UTF-8", "", false},  // LC_ALL first
        {"LC_ALL= LC_MESSAGES= LANG=", "", false},                                // no locale: the C locale
        {"LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8", "--lang en", false},
        {"LC_ALL=en_US.UTF-8 LC_MESSAGES= LANG=", "--lang ja", true},
    };
    for (const Screen& s : kScreens) {
        // Today's Japanese screen, which the in-process screen tests hold cell for cell.
        const std::string today = snapshot(s, "LC_ALL=C", "--lang ja");
        ASSERT_NE(today.find(s.japanese), std::string::npos) << s.what << "\n" << today;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.what) + ", " + c.env + " " + c.options);
            const std::string shown = snapshot(s, c.env, c.options);
            if (c.japanese) {
                EXPECT_EQ(shown, today);
            } else {
                EXPECT_FALSE(holds_japanese(shown)) << shown;
                EXPECT_NE(shown.find(s.english), std::string::npos) << shown;
            }
        }
    }
}

TEST(Language, BadLangIsABadCommandLine) {
    TempHome home;
    for (const char* args : {"--lang fr --version", "--lang --version", "--lang JA --version"})
        EXPECT_EQ(run_kegwise(home, args).status, 2) << args;
    EXPECT_EQ(run_kegwise(home, "--lang en --version").status, 0);
}
