// A page written to a host file in pieces: the file is replaced only when the
// page is finished, and a page given up leaves it and its directory as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include <sys/stat.h>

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

// A path that is a link writes the file it leads to and the link stays; a
// pipe is written as it is, never replaced by a file of the page. Both ways
// of writing (in pieces and whole) go the same way.
TEST(HostOutput, ALinkLeadsToItsFileAndAPipeIsWrittenAsItIs) {
    TempDir dir("kegwise-host-output-kinds");
    dir.write("real.txt", "old");
    fs::create_symlink("real.txt", dir / "page.txt");
    const std::string link = (dir / "page.txt").string();
    std::string failure;
    {
        HostOutput out(link);
        out.write("in pieces\n");
        EXPECT_TRUE(out.finish(failure)) << failure;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "page.txt"));
    EXPECT_EQ(read_file((dir / "real.txt").string()), "in pieces\n");
    EXPECT_TRUE(host_write_file(link, "whole\n", &failure)) << failure;
    EXPECT_TRUE(fs::is_symlink(dir / "page.txt"));
    EXPECT_EQ(read_file((dir / "real.txt").string()), "whole\n");

    const std::string pipe = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (int whole = 0; whole < 2; ++whole) {
        std::string got;
        std::thread reader([&] { got = read_file(pipe); });
        if (whole) {
            EXPECT_TRUE(host_write_file(pipe, "a page\n", &failure)) << failure;
        } else {
            HostOutput out(pipe);
            out.write("a page\n");
            EXPECT_TRUE(out.finish(failure)) << failure;
        }
        reader.join();
        EXPECT_EQ(got, "a page\n") << (whole ? "whole" : "in pieces");
        EXPECT_TRUE(fs::is_fifo(pipe)) << (whole ? "whole" : "in pieces");
    }
    EXPECT_EQ(names(dir.dir), (std::set<std::string>{"page.txt", "pipe", "real.txt"}));
}
