// The Debian package that `cpack -G DEB` makes of the build tree (made once,
// by the test kegwise_package_build, into its own folder).
#include <gtest/gtest.h>

#include "install_helpers.h"

using namespace install_test;
namespace fs = std::filesystem;

namespace {

const std::string kDeb = KEGWISE_PACKAGE_FILE;

// Value of one control field. Asked for a single field, dpkg-deb prints the bare value and a
// newline, which is why the expected strings end in one. On failure the result is empty, so that
// error text, which sh mixes into the output, is not taken for a value.
std::string field(const std::string& name) {
    Shell r = sh("dpkg-deb -f " + quoted(kDeb) + " " + name);
    return r.status == 0 ? r.out : "";
}

}  // namespace

TEST(Package, ControlNamesTheLibrariesAndTheFonts) {
    ASSERT_TRUE(fs::is_regular_file(kDeb)) << kDeb << " was not made";
    // A find at position 0 tests the prefix only; the architecture that ends the file name is left
    // open.
    EXPECT_EQ(fs::path(kDeb).filename().string().rfind("kegwise_" KEGWISE_VERSION "-1_", 0), 0u);
    EXPECT_EQ(field("Package"), "kegwise\n");
    EXPECT_EQ(field("Version"), KEGWISE_VERSION "-1\n");
    const std::string depends = field("Depends");
    // Names are matched as substrings, so a longer package name such as libpng16-16t64 passes too.
    // For libc6 a minimum version must be given as well.
    for (const char* dep : {"xfonts-shinonome", "unifont", "libc6 (>=", "libstdc++6", "libpng16-16", "libtinfo6", "libsdl2-2.0-0",
                            "libmicrohttpd12", "libqrencode4"})
        EXPECT_NE(depends.find(dep), std::string::npos) << dep << " missing from: " << depends;
    EXPECT_EQ(field("Recommends"), "bash-completion\n");  // Tab completes options and player names
    const std::string description = field("Description");
    // The first line of the field is the summary; the long description follows it.
    EXPECT_EQ(description.rfind("ten-pin bowling score keeper\n", 0), 0u) << description;
    EXPECT_GT(description.size(), 400u) << "a long description follows the summary";
    Shell info = sh("dpkg-deb -I " + quoted(kDeb));
    EXPECT_EQ(info.status, 0) << info.out;
    // The info listing indents the control fields by one space.
    EXPECT_NE(info.out.find(" Depends: "), std::string::npos) << info.out;
}

// Removing the package touches nobody's Kegwise home: there is no script
// that runs at installation or removal, only the files below.
TEST(Package, HoldsTheFilesAndNoMaintainerScripts) {
    ASSERT_TRUE(fs::is_regular_file(kDeb)) << kDeb << " was not made";
    // Lists the contents, one entry per line with the path last. The newline added to each name
    // below therefore demands the whole path, not just a beginning of one.
    Shell list = sh("dpkg-deb -c " + quoted(kDeb));
    ASSERT_EQ(list.status, 0) << list.out;
    for (const char* f : {"./usr/bin/kegwise", "./usr/" KEGWISE_WINDOW_MODULE_INSTALL_DIR "/kegwise-window.so", "./usr/share/man/man1/kegwise.1.gz",
                          "./usr/share/applications/kegwise.desktop",
                          "./usr/share/bash-completion/completions/kegwise", "./usr/share/doc/kegwise/copyright",
                          "./usr/share/doc/kegwise/changelog.Debian.gz", "./usr/share/doc/kegwise/README.md",
                          "./usr/share/icons/hicolor/16x16/apps/kegwise.png",
                          "./usr/share/icons/hicolor/256x256/apps/kegwise.png",
                          "./usr/share/locale/ja/LC_MESSAGES/kegwise.mo"})
        EXPECT_NE(list.out.find(std::string(f) + "\n"), std::string::npos) << f;
    EXPECT_EQ(list.out.find("/usr/local"), std::string::npos);
    EXPECT_EQ(list.out.find("./home"), std::string::npos);

    TempDir control;
    // Unpacks the control part alone, where maintainer scripts would lie beside the control file.
    Shell ctl = sh("dpkg-deb -e " + quoted(kDeb) + " " + quoted((control / "DEBIAN").string()));
    ASSERT_EQ(ctl.status, 0) << ctl.out;
    for (const char* script : {"preinst", "postinst", "prerm", "postrm", "config"})
        EXPECT_FALSE(fs::exists(control / "DEBIAN" / script)) << script;

    // The copyright file in Debian's machine-readable form.
    TempDir tree;
    // Unpacks the files without installing them, so neither root rights nor the system's package
    // database are involved.
    ASSERT_EQ(sh("dpkg-deb -x " + quoted(kDeb) + " " + quoted(tree.dir.string())).status, 0);
    const std::string copyright = read_file(tree / "usr/share/doc/kegwise/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos);

    // The program names no place in the build tree: its fonts are Debian's.
    const std::string program = read_file(tree / "usr/bin/kegwise");
    // Searches the raw bytes of the binary, so a build path left in any string would be found.
    EXPECT_EQ(program.find(KEGWISE_BUILD_DIR), std::string::npos);
    EXPECT_NE(program.find("/usr/share/fonts/X11/misc"), std::string::npos);
}

TEST(Lintian, ReportsNoError) {
    // A missing tool skips the test instead of failing it.
    if (!have("lintian")) GTEST_SKIP() << "lintian is not installed: scripts/install-deps.sh installs it";
    ASSERT_TRUE(fs::is_regular_file(kDeb)) << kDeb << " was not made";
    // Limit 0 shows all occurrences of a tag, and only errors make the exit status nonzero;
    // warnings are printed but pass.
    Shell r = sh("lintian --tag-display-limit 0 --fail-on error " + quoted(kDeb));
    std::cout << r.out;  // the warnings, for the record
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("\nE: "), std::string::npos) << r.out;
    // An error on the very first line has no newline before it, so the search above would miss it.
    EXPECT_NE(r.out.rfind("E: ", 0), 0u) << r.out;
}
