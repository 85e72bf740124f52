#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../temp_home.h"
#include "files/leftovers.h"
#include "files/program_files.h"

namespace fs = std::filesystem;

// Every kind of file the program writes: its example names that kind, in
// any case, and a leftover of an interrupted whole-file replace of it goes
// at the sweep of its directory. Files of the same temporary form that are
// not the program's stay.
TEST(ProgramFiles, LeftoversOfEveryKindAreSwept) {
    TempHome home;
    fs::create_directory(home / "SWEEP");
    std::vector<std::string> ours;
    for (const ProgramFileKind& k : program_file_kinds()) {
        std::string upper = k.example;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_EQ(program_file_of(k.example), k.kind) << k.example;
        EXPECT_EQ(program_file_of(upper), k.kind) << upper;
        ours.push_back(std::string(k.example) + ".kwtmpAB12CD");
    }
    ours.push_back("player.dat.orig3.kwtmpQQ12RR");  // the roster kept before entries past the limit went
    // Of the temporary form, but of files the program never writes.
    const std::vector<std::string> theirs = {"notes.txt.kwtmpAB12CD", "P1.leaves.kwtmpAB12CD", "P1.kegwise.kwtmpAB12CD",
                                             "P1.kwz.origx.kwtmpAB12CD", "P1.dat.orig1.kwtmpAB12CD", ".kwz.kwtmpAB12CD"};
    // Near the form, or the program's files themselves.
    const std::vector<std::string> no_leftovers = {"P1.kwz.kwtmpAB12C", "P1.kwz.leaves.kwtmp", "P1.kwz.leaves",
                                                   "P1.bak.kwtmpAB12CD.txt", "KWZ.cfg.kegwise"};
    for (const std::string& name : ours) home.write("SWEEP/" + name, "x");
    for (const std::string& name : theirs) EXPECT_FALSE(program_file_of(name.substr(0, name.size() - 12))) << name;
    std::vector<std::string> staying = theirs;
    staying.insert(staying.end(), no_leftovers.begin(), no_leftovers.end());
    for (const std::string& name : staying) home.write("SWEEP/" + name, "keep");
    EXPECT_EQ(remove_save_leftovers("C:\\SWEEP\\"), "");
    for (const std::string& name : ours) EXPECT_FALSE(fs::exists(home / "SWEEP" / name)) << name;
    for (const std::string& name : staying) EXPECT_EQ(home.read("SWEEP/" + name), "keep") << name;
}
