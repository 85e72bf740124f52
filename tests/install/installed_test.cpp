// The program as `cmake --install` puts it in place, run from elsewhere.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

#include "../png_read.h"
#include "app/command_line.h"
#include "install_helpers.h"
#include "platform/render/font.h"

using namespace install_test;
namespace fs = std::filesystem;

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // Pixels lie row by row, three bytes each without padding, and come back as 0xRRGGBB. The
    // caller must keep x and y inside the picture, as nothing is checked here. The index is
    // widened to size_t before it is multiplied.
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
};

bool read_png(const fs::path& path, Picture& out) {
    return decode_png(path.string(), out.rgb, &out.width, &out.height);
}

// A home whose configuration names C:\ as the data directory, with players.
struct Home : TempDir {
    explicit Home(std::initializer_list<const char*> players) {
        write("KWZ.cfg", "DATADIR\tC:\\\r\n");
        // All players get a copy of the same sheet, so they differ by file name only.
        for (const char* p : players) write(std::string(p) + ".kwz", read_file(std::string(KEGWISE_TEST_DATA) + "/sheet/P1.kwz"));
    }
    // The trailing space lets the assignment stand directly in front of a command.
    std::string env() const { return "KEGWISE_HOME=" + quoted(dir.string()) + " "; }
};

}  // namespace

TEST(Installed, PutsEveryFileInPlaceAndRunsFromAnotherDirectory) {
    // The constructor runs the installation, so `ok` has to be checked before any path under it is
    // used; the log explains a failure.
    Installed inst;
    ASSERT_TRUE(inst.ok) << inst.log;
    std::vector<std::string> files = {"bin/kegwise",
                                      KEGWISE_WINDOW_MODULE_INSTALL_DIR "/kegwise-window.so",
                                      "share/man/man1/kegwise.1.gz",
                                      "share/applications/kegwise.desktop",
                                      "share/bash-completion/completions/kegwise",
                                      "share/doc/kegwise/README.md",
                                      "share/doc/kegwise/copyright",
                                      "share/doc/kegwise/changelog.Debian.gz",
                                      "share/locale/ja/LC_MESSAGES/kegwise.mo"};
    for (int s : kIconSizes)
        files.push_back("share/icons/hicolor/" + std::to_string(s) + "x" + std::to_string(s) + "/apps/kegwise.png");
    for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(inst.usr(f))) << f;

    // Any prefix: the same files under it, and lintian's overrides only where Debian keeps them.
    EXPECT_TRUE(fs::is_regular_file(inst.usr("share/lintian/overrides/kegwise")));
    // The same build tree is installed a second time under another prefix. DESTDIR comes in front
    // of the prefix, so the files land in opt/kw below the temporary folder.
    TempDir opt;
    Shell r = sh("DESTDIR=" + quoted(opt.dir.string()) + " cmake --install " + quoted(KEGWISE_BUILD_DIR) + " --prefix /opt/kw");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(opt / ("opt/kw/" + f))) << f;
    EXPECT_FALSE(fs::exists(opt / "opt/kw/share/lintian"));

    // Running from an empty folder shows that the program doesn't depend on its working directory.
    // The output includes standard error, so a stray warning fails the comparison too.
    TempDir elsewhere;
    Shell v = sh("cd " + quoted(elsewhere.dir.string()) + " && " + quoted(inst.bin()) + " --version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "Kegwise " KEGWISE_VERSION "\n");

    // Each installation finds its own window module: the module's own answer without a display.
    for (const std::string& bin : {inst.bin(), (opt / "opt/kw/bin/kegwise").string()}) {
        // The variables are removed so that the result is the same on a desktop as on a machine
        // without a display, where no window may open.
        Shell w = sh("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + quoted(bin) + " --window </dev/null");
        EXPECT_EQ(w.status, 1) << bin;
        EXPECT_EQ(w.out, "kegwise: can't open a window: no display (DISPLAY or WAYLAND_DISPLAY is not set)\n") << bin;
    }
    // The installed program finds its Japanese texts under either prefix.
    for (const std::string& bin : {inst.bin(), (opt / "opt/kw/bin/kegwise").string()}) {
        for (auto [lang, shown] : {std::pair{"ja_JP.UTF-8", "何かキーを押してください。"}, {"en_US.UTF-8", "Press any key."}}) {
            TempDir home;
            // LC_ALL and LC_MESSAGES take precedence over LANG when they hold a value, so both are
            // emptied to let LANG choose the language.
            Shell run = sh("cd / && KEGWISE_HOME=" + quoted(home.dir.string()) + " LC_ALL= LC_MESSAGES= LANG=" + lang +
                           " " + quoted(bin) + " --keys '' --screen " + quoted((home / "s.txt").string()));
            EXPECT_EQ(run.status, 3) << bin << " " << run.out;
            EXPECT_NE(read_file(home / "s.txt").find(shown), std::string::npos) << bin << " under " << lang;
        }
    }
}

// The title's letters in the PNG are the font's glyphs, pixel for pixel:
// the installed program found the fonts where Debian puts them.
TEST(Installed, PngShowsTheTitleInTheSystemFonts) {
    Installed inst;
    ASSERT_TRUE(inst.ok) << inst.log;
    Home home({"P1"});
    TempDir out;
    Shell r = sh("cd / && " + home.env() + quoted(inst.bin()) + " --clock '2026-12-20 10:00:00' --keys '{IDLE}'" +
                 " --screen " + quoted((out / "s.txt").string()) + " --png " + quoted((out / "s.png").string()) + " P1");
    // A run driven by --keys is expected to end with status 3 here, not 0.
    ASSERT_EQ(r.status, 3) << r.out;
    EXPECT_EQ(r.out.find("can't read font"), std::string::npos) << r.out;

    const std::string text = read_file(out / "s.txt");
    const std::string title = "Kegwise ver " KEGWISE_VERSION;
    // The byte offset in the first line is used as the screen column, which holds as long as the
    // text before the title takes one byte per column.
    const std::size_t col = text.substr(0, text.find('\n')).find(title);
    ASSERT_NE(col, std::string::npos) << text;
    Picture png;
    ASSERT_TRUE(read_png(out / "s.png", png));
    // The picture is 80 columns of 8 pixels by 25 rows of 16, the cell size that the glyph
    // comparison below relies on.
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 400);

    font_set_dirs(nullptr, nullptr);
    int letters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // A space has no strokes, so its ink set would stay empty and fail the check for exactly
        // one colour.
        if (title[i] == ' ') continue;
        Glyph16 g;
        ASSERT_TRUE(font_glyph(static_cast<std::uint8_t>(title[i]), g)) << "no glyph for " << title[i];
        // The title is in the top row, so y needs no offset. With the title at column 2, its
        // second letter starts at pixel (2 + 1) * 8 = 24.
        const int x0 = static_cast<int>(col + i) * 8;
        std::set<std::uint32_t> ink, paper;
        // The leftmost pixel is the top bit of the 16-bit row, so x = 3 tests 0x1000 and a narrow
        // glyph uses the upper eight bits. Each pixel's colour goes into the set that the font
        // assigns it to. One colour in each set means that the shape matches, without the test
        // knowing the palette.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) (g.row[y] & (0x8000 >> x) ? ink : paper).insert(png.at(x0 + x, y));
        ASSERT_EQ(ink.size(), 1u) << "strokes of '" << title[i] << "' in more than one colour";
        ASSERT_EQ(paper.size(), 1u) << "background of '" << title[i] << "' in more than one colour";
        // Without this, a cell filled with a single colour would pass the two checks above.
        EXPECT_NE(*ink.begin(), *paper.begin()) << title[i];
        ++letters;
    }
    // "Kegwise" and "ver" give 10 letters, which leaves 4 characters for the version. A version of
    // another length needs another number here.
    EXPECT_EQ(letters, 14);
}

TEST(Installed, ManPageRendersWithoutWarningsAndNamesEveryOption) {
    if (!have("man")) GTEST_SKIP() << "man (man-db) is not installed: scripts/install-deps.sh installs it";
    Installed inst;
    ASSERT_TRUE(inst.ok) << inst.log;
    const std::string page = quoted(inst.usr("share/man/man1/kegwise.1.gz").string());
    for (const char* locale : {"C", "C.UTF-8"}) {
        // The order of the redirections matters: standard error first goes to the captured output,
        // then the page itself is thrown away. What remains in w.out is the warnings alone.
        Shell w = sh(std::string("LC_ALL=") + locale + " MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null");
        EXPECT_EQ(w.out, "") << "locale " << locale;
    }
    // The wide page makes it less likely that a line break splits an option name, which is
    // searched for as one piece.
    Shell page_text = sh("LC_ALL=C.UTF-8 MANWIDTH=200 man -l " + page + " 2>/dev/null");
    ASSERT_EQ(page_text.status, 0);
    const std::string usage = usage_text();
    const std::regex option("--[a-z][a-z-]*");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it, ++options)
        EXPECT_NE(page_text.out.find(it->str()), std::string::npos) << it->str() << " is not in the man page";
    // If the usage text were empty or the pattern stopped matching, the loop would check nothing
    // and pass; this count prevents that.
    EXPECT_GE(options, 10);
    for (const char* part : {"KEY SCRIPTS", "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES", "KEGWISE_HOME",
                             "KEGWISE_DRIVE_", "XDG_DATA_HOME", "COLORTERM", "KWZ.cfg", "player.dat", ".prn", ".bak"})
        EXPECT_NE(page_text.out.find(part), std::string::npos) << part;
}

TEST(Installed, LauncherValidatesAndIconsHaveTheirSizes) {
    Installed inst;
    ASSERT_TRUE(inst.ok) << inst.log;
    const fs::path desktop = inst.usr("share/applications/kegwise.desktop");
    const std::string entry = read_file(desktop);
    for (const char* line : {"Exec=kegwise --window\n", "Terminal=false\n", "Icon=kegwise\n", "Categories=Game;SportsGame;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    for (int s : kIconSizes) {
        const std::string n = std::to_string(s);
        Picture icon;
        ASSERT_TRUE(read_png(inst.usr("share/icons/hicolor/" + n + "x" + n + "/apps/kegwise.png"), icon)) << n;
        EXPECT_EQ(icon.width, s);
        EXPECT_EQ(icon.height, s);
        // The strike glyph: its two triangles meet in the middle row, the corners are background.
        EXPECT_NE(icon.at(s / 2, s / 2), icon.at(0, 0)) << n;
        EXPECT_EQ(icon.at(s - 1, 0), icon.at(0, 0)) << n;
    }
    // This comes after the icon checks so that they run even where the validator is missing.
    if (!have("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed: scripts/install-deps.sh installs it";
    Shell v = sh("desktop-file-validate " + quoted(desktop.string()));
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_EQ(v.out, "");
}

// The completion script in a bash of its own, as the shell calls it on Tab.
TEST(Installed, CompletionOffersOptionsValuesAndPlayers) {
    if (!have("bash")) GTEST_SKIP() << "bash is not installed";
    Installed inst;
    ASSERT_TRUE(inst.ok) << inst.log;
    // The apostrophe in the last name tests the escaping: the shell must be offered O\'NEIL.
    Home home({"MARKS", "P1", "O'NEIL"});
    // P2 has a backup but no .kwz file, so completing "P" must offer P1 alone.
    home.write("P2.bak", "");
    TempDir work;
    // The completion runs inside this folder, which gives the file name cases one file to find.
    work.write("games.csv", "");
    struct Case {
        const char* words;  // the command line up to the cursor; a trailing space starts a new word
        const char* offered;  // sorted
    } cases[] = {
        {"--ke", "--keyboard --keys --keys-file"},
        {"--wi", "--window"},
        {"--keyboard ", "jis us"},
        {"--lang ", "en ja"},
        {"--format ", "csv html json text"},
        {"--report P1 --format ", "html json text"},
        {"--report P1 --format html --output ga", "games.csv"},
        {"--export P1 --format j", "json"},
        {"m", "MARKS"},
        {"", "MARKS O\\'NEIL P1"},
        {"--sheet ", "MARKS O\\'NEIL P1"},
        {"--report P", "P1"},
        {"--import games.csv M", "MARKS"},
        {"--png ga", "games.csv"},
        {"--clock ", ""},
    };
    const std::string script = inst.usr("share/bash-completion/completions/kegwise").string();
    auto complete = [&](const std::string& words) {
        const std::string line = inst.bin() + " " + words;
        // read drops the trailing space, so a new word has to be appended by hand. For "--lang "
        // there are two words, COMP_CWORD is 2 and an empty word is added at that place. For
        // "--ke" there are also two, but the cursor is in the last one, so COMP_CWORD becomes 1.
        // The path of the program must hold no blanks, or it would be split as well.
        const std::string program = "source " + quoted(script) + "\n" +
                                    "read -ra COMP_WORDS <<< " + quoted(line) + "\n" +
                                    "COMP_CWORD=${#COMP_WORDS[@]}\n" +
                                    (line.back() == ' ' ? "COMP_WORDS+=('')\n" : "COMP_CWORD=$((COMP_CWORD - 1))\n") +
                                    "_kegwise \"${COMP_WORDS[0]}\" \"${COMP_WORDS[COMP_CWORD]}\"\n" +
                                    "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd ' '\n";
        return sh("cd " + quoted(work.dir.string()) + " && " + home.env() + "LC_ALL=C.UTF-8 bash --norc -c " +
                  quoted(program));
    };
    for (const Case& c : cases) {
        Shell r = complete(c.words);
        EXPECT_EQ(r.status, 0) << c.words;
        // With nothing to offer, printf still prints one line feed, so the empty expectation of
        // "--clock " matches too.
        EXPECT_EQ(r.out, std::string(c.offered) + "\n") << "completing '" << c.words << "'";
    }
    // Every option that --help names is offered.
    std::string offered = " " + complete("--").out;
    // Now a space stands on both sides of each offered word, and the search for " --keys " can't
    // be satisfied by --keys-file.
    offered.back() = ' ';  // the line feed
    const std::string usage = usage_text();
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
        EXPECT_NE(offered.find(" " + it->str() + " "), std::string::npos) << it->str() << " is not offered: " << offered;
}
