// A page written to a host file in pieces: the file is replaced only when the
// page is finished, and a page given up leaves it and its directory as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../../test_files.h"
#include "platform/dos/host_files.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

}  // namespace

TEST(HostOutput, PiecesReplaceTheFileWhenThePageIsFinished) {
    TempDir dir("kegwise-host-output");
    dir.write("page.json", "old");
    const std::string path = (dir / "page.json").string();
    {
        HostOutput out(path);
        out.write("{\"a\": ");
        out.write(std::string(100000, 'x'));
        EXPECT_EQ(read_file(path), "old") << "replaced before the page was finished";
        out.write("}\n");
        std::string failure;
        EXPECT_TRUE(out.finish(failure)) << failure;
    }
    EXPECT_EQ(read_file(path), "{\"a\": " + std::string(100000, 'x') + "}\n");
    EXPECT_EQ(names(dir.dir), std::set<std::string>{"page.json"});

    {
        HostOutput given_up(path);
        given_up.write("half a page");
    }
    EXPECT_EQ(read_file(path), "{\"a\": " + std::string(100000, 'x') + "}\n");
    EXPECT_EQ(names(dir.dir), std::set<std::string>{"page.json"});
}

TEST(HostOutput, AFileThatCannotBeMadeSaysWhy) {
    TempDir dir("kegwise-host-output");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir / "missing" / "page.csv").string(), "No such file or directory"},
        {dir.dir.string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HostOutput out(c.path);
        out.write("rows\r\n");
        std::string failure;
        EXPECT_FALSE(out.finish(failure));
        EXPECT_EQ(failure, c.reason);
    }
    EXPECT_TRUE(names(dir.dir).empty());
}
