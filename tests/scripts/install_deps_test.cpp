// scripts/install-deps.sh against stand-ins of dpkg-query, apt-get and id on
// the PATH: what it takes as installed, and how it asks apt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../test_files.h"

namespace {

// A stand-in command: a shell script of that name in `dir`.
void stand_in(const std::filesystem::path& dir, const std::string& name, const std::string& body) {
    const std::filesystem::path p = dir / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

struct DepsRun {
    int status;
    std::string apt;  // apt-get's arguments, a line a call
};

// The script with every package in dpkg's state `state`, but `absent`.
DepsRun install_deps(const std::string& state, const std::string& absent = "") {
    TempDir dir("kegwise-deps");
    stand_in(dir.dir, "dpkg-query",
             "for p; do :; done\n"  // the package is the last argument
             "[ \"$p\" = '" + absent + "' ] && exit 1\n"
             "printf '%s' '" + state + "'");
    stand_in(dir.dir, "apt-get", "echo \"$*\" >> '" + (dir / "apt").string() + "'");
    stand_in(dir.dir, "id", "echo 0");
    const std::string script = std::string(KEGWISE_TEST_DATA) + "/../../scripts/install-deps.sh";
    const int status = std::system(("PATH='" + dir.dir.string() + ":/usr/bin:/bin' sh '" + script + "' >/dev/null 2>&1").c_str());
    return {WEXITSTATUS(status), read_file(dir / "apt")};
}

}  // namespace

// A package whose triggers are still to run is installed; one dpkg does not
// know, or has only unpacked, is installed with apt, which waits for another
// apt's lock instead of failing at once.
TEST(InstallDeps, InstalledAsDpkgSaysAndAptWaitsForTheLock) {
    for (const char* state : {"installed", "triggers-pending", "triggers-awaited"}) {
        const DepsRun r = install_deps(state);
        EXPECT_EQ(r.status, 0) << state;
        EXPECT_EQ(r.apt, "") << state << ": nothing to install";
    }
    for (const auto& [state, absent] : {std::pair{"installed", "xdotool"}, std::pair{"unpacked", ""},
                                        std::pair{"half-configured", ""}, std::pair{"config-files", ""}}) {
        const DepsRun r = install_deps(state, absent);
        EXPECT_EQ(r.status, 0) << state;
        EXPECT_NE(r.apt.find("-o DPkg::Lock::Timeout=600 update"), std::string::npos) << state << "\n" << r.apt;
        EXPECT_NE(r.apt.find("-o DPkg::Lock::Timeout=600 install -y -qq "), std::string::npos) << state << "\n" << r.apt;
        if (*absent) {
            EXPECT_NE(r.apt.find(" xdotool"), std::string::npos) << r.apt;
            EXPECT_EQ(r.apt.find(" cmake"), std::string::npos) << "only what is missing: " << r.apt;
        }
    }
}
