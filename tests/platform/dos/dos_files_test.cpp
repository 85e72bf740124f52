#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "../../temp_home.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/environment.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> read_lines(const char* path, int size = 512) {
    std::vector<std::string> lines;
    DosFile f = dos_open(path, "r");
    if (!f) return lines;
    std::vector<char> buf(static_cast<std::size_t>(size));
    while (dos_read_line(*f, buf.data(), size)) lines.emplace_back(buf.data());
    dos_close(std::move(f));
    return lines;
}

bool write_text(const char* path, const std::string& text) {
    DosFile f = dos_open(path, "w");
    if (!f) return false;
    dos_write(*f, text.data(), text.size());
    return dos_close(std::move(f));
}

std::vector<std::pair<std::string, int>> search(const char* pattern, std::uint8_t mask) {
    std::vector<std::pair<std::string, int>> found;
    DosFindData dta;
    for (int rc = dos_find_first(pattern, mask, dta); rc == 0; rc = dos_find_next(dta)) found.emplace_back(dta.name, dta.attrib);
    return found;
}

}  // namespace

TEST(DosFiles, DrivesMapToHostDirectories) {
    TempHome home;
    EXPECT_EQ(dos_host_path("C:\\A.TXT"), (home / "A.TXT").string());
    EXPECT_EQ(dos_host_path("a.txt"), (home / "a.txt").string());
    EXPECT_EQ(dos_host_path("c:/sub//x"), "");  // a missing directory on the way
    fs::create_directory(home / "sub");
    EXPECT_EQ(dos_host_path("c:/SUB//x"), (home / "sub" / "x").string());
    EXPECT_EQ(dos_host_path("Z:\\tmp"), "/tmp");
    EXPECT_EQ(dos_host_path("Q:\\X"), "");
    ::setenv("KEGWISE_DRIVE_Q", (home / "sub").c_str(), 1);
    EXPECT_EQ(dos_host_path("Q:\\X"), (home / "sub" / "X").string());
    ::unsetenv("KEGWISE_DRIVE_Q");
    EXPECT_STREQ(dos_program_path(), "C:\\KWZ.EXE");
}

TEST(DosFiles, DotDotNeverLeavesADrive) {
    TempHome home;
    fs::create_directory(home / "sub");
    EXPECT_EQ(dos_host_path("C:\\SUB\\..\\A"), (home / "A").string());
    const char* refused[] = {"C:\\..\\etc\\passwd", "C:..\\x", "..\\..\\x", "C:\\SUB\\..\\..\\x"};
    for (const char* p : refused) {
        EXPECT_EQ(dos_host_path(p), "") << p;
        EXPECT_FALSE(dos_open(p, "w")) << p;
        EXPECT_FALSE(dos_open(p, "r")) << p;
    }
    EXPECT_EQ(dos_host_path("Z:\\..\\tmp"), "/tmp");  // Z: is the host root itself
}

// A lead byte whose next byte cannot be a second byte is no character: the
// path is refused instead of taking a separator or ".." into a name.
TEST(DosFiles, LeadByteWithoutSecondByteIsRefused) {
    TempHome home;
    fs::create_directory(home / "sub");
    const char* refused[] = {"C:\\\x81/..", "C:\\\x81\\..\\x", "C:\\SUB\\A\x81", "C:\\\x81\x01X", "C:\\\xE0\x7F",
                             "C:\\\x9F/SUB", "C:\\\xFC\xFD"};
    for (const char* p : refused) {
        SCOPED_TRACE(testing::PrintToString(std::string(p)));
        EXPECT_EQ(dos_host_path(p), "");
        EXPECT_FALSE(dos_open(p, "w"));
        EXPECT_FALSE(dos_open(p, "r"));
    }
    EXPECT_EQ(fs::directory_iterator(home.dir)->path(), home / "sub");  // nothing was made
    EXPECT_EQ(dos_host_path("C:\\SUB\\\x82\xa0"), (home / "sub" / "あ").string());
}

TEST(DosFiles, NamesFoundWithoutCaseAndShiftJisAsUtf8) {
    TempHome home;
    home.write("P1.KWZ", "old\r\n");
    EXPECT_EQ(read_lines("C:\\p1.kwz"), std::vector<std::string>{"old\n"});
    ASSERT_TRUE(write_text("C:\\p1.kwz", "new\n"));
    EXPECT_EQ(home.read("P1.KWZ"), "new\r\n");  // the existing file, replaced
    EXPECT_FALSE(fs::exists(home / "p1.kwz"));
    ASSERT_TRUE(write_text("C:\\\x95\x5c.kwz", "x\n"));  // 表: a second byte of 0x5C is no separator
    EXPECT_TRUE(fs::exists(home / "表.kwz"));
    EXPECT_EQ(dos_host_path("C:\\\x95\x5c.KWZ"), (home / "表.kwz").string());
}

// Names an old disk's copy leaves as Shift-JIS bytes on the host are the
// same DOS names as their UTF-8: found, listed, written in place, never a
// second file beside them. A two-byte character's second byte is compared
// exactly: "\x83\x41" (ア) is not "\x83\x61" (ヂ).
TEST(DosFiles, ShiftJisHostNamesAreTheSameFiles) {
    TempHome home;
    const std::string yamada = "\x8E\x52\x93\x63";  // 山田
    home.write(yamada + ".KWZ", "old\r\n");
    home.write("\x83\x41.kwz", "a\r\n");
    fs::create_directory(home / ("\x95\x5c"));  // 表, a directory in Shift-JIS
    home.write("\x95\x5c/In.txt", "in\r\n");
    EXPECT_EQ(read_lines((yamada + ".kwz").c_str()), std::vector<std::string>{"old\n"});
    EXPECT_EQ(dos_host_path(("C:\\" + yamada + ".kwz").c_str()), (home / (yamada + ".KWZ")).string());
    ASSERT_TRUE(write_text((yamada + ".kwz").c_str(), "new\n"));
    EXPECT_EQ(home.read(yamada + ".KWZ"), "new\r\n");
    EXPECT_FALSE(fs::exists(home / "山田.kwz"));
    EXPECT_TRUE(read_lines("C:\\\x83\x61.kwz").empty());
    EXPECT_EQ(read_lines("C:\\\x83\x41.KWZ"), std::vector<std::string>{"a\n"});
    EXPECT_EQ(read_lines("C:\\\x95\x5c\\IN.TXT"), std::vector<std::string>{"in\n"});
    using R = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(search("C:\\*.kwz", 0), (R{{"\x83\x41.KWZ", kDosArchive}, {yamada + ".KWZ", kDosArchive}}));
    // Both forms at once: the UTF-8 one is the file, listed once.
    home.write("山田.kwz", "utf8\r\n");
    EXPECT_EQ(read_lines((yamada + ".kwz").c_str()), std::vector<std::string>{"utf8\n"});
    EXPECT_EQ(search("C:\\*.kwz", 0).size(), 2u);
    // A name that is neither UTF-8 nor whole Shift-JIS is no DOS name.
    home.write("\x81.kwz", "");
    EXPECT_EQ(search("C:\\*.kwz", 0).size(), 2u);
    // A backup left in the Shift-JIS form is one: a rename never goes over it.
    home.write(yamada + ".BAK", "b");
    EXPECT_FALSE(dos_rename((yamada + ".kwz").c_str(), (yamada + ".bak").c_str()));
    EXPECT_TRUE(dos_delete((yamada + ".bak").c_str()));
    EXPECT_FALSE(fs::exists(home / (yamada + ".BAK")));
}

// Lines read the same wherever the read-ahead (64 KB) cuts them: a CR LF,
// a lone CR and a Ctrl-Z at the cut included.
TEST(DosFiles, TextStreamsAcrossTheReadAhead) {
    TempHome home;
    constexpr std::size_t kCut = 1 << 16;
    for (const std::string& at_cut : {std::string("\r\n"), std::string("\rx\n"), std::string("\x1A")}) {
        std::string text, line = "1996,3,2,10,0,0,7,3,1,comment\r\n";
        while (text.size() + line.size() < kCut - 1) text += line;
        text += std::string(kCut - 1 - text.size(), 'y') + at_cut + "tail\r\n" + line;
        home.write("BIG.TXT", text);
        std::vector<std::string> want;  // CR LF as LF, a lone CR kept, nothing from a Ctrl-Z on
        std::string current;
        for (std::size_t i = 0; i < text.size() && text[i] != '\x1A'; ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            current += text[i];
            if (text[i] == '\n') want.push_back(std::exchange(current, {}));
        }
        if (!current.empty()) want.push_back(current);
        EXPECT_EQ(read_lines("BIG.TXT", 100), want) << testing::PrintToString(at_cut);
    }
}

// The lines of text that follow a Ctrl-Z which ended the text early: a
// final Ctrl-Z or a padding of them is none; a Ctrl-Z at the read-ahead's
// cut counts what follows it in the next read and beyond.
TEST(DosFiles, LinesAfterACtrlZAreCounted) {
    TempHome home;
    const std::string at_cut = std::string((1 << 16) - 1, 'y') + "\x1A";
    const std::pair<std::string, int> cases[] = {
        {"a\r\n", 0},
        {"a\r\n\x1A", 0},
        {"a\r\n\x1A\x1A\x1A\r\n\x1A", 0},
        {"a\x1A" "b\r\nc", 2},
        {"a\r\n\x1A\r\n\r\nb\r\n", 1},
        {at_cut + "tail\r\n" + std::string(70000, 'z') + "\r\n", 2},
    };
    for (const auto& [text, lines] : cases) {
        home.write("T.TXT", text);
        DosFile f = dos_open("T.TXT", "r");
        ASSERT_TRUE(f);
        char line[512];
        while (dos_read_line(*f, line, sizeof line)) {
        }
        EXPECT_EQ(dos_lines_after_end_of_text(*f), lines) << testing::PrintToString(text.substr(0, 40));
    }
}

// The line reader, which copies a line in runs, reads what a reader of one
// byte at a time reads: at most size - 1 bytes a line, CR LF as LF, a lone
// CR kept, NUL bytes kept, nothing from a Ctrl-Z on; across the read-ahead's
// cut and at every line length the buffer allows.
TEST(DosFiles, LinesReadInRunsAsByteByByte) {
    TempHome home;
    constexpr std::size_t kCut = 1 << 16;
    const auto by_bytes = [](const std::string& text, std::size_t size) {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < text.size() && text[i] != '\x1A'; ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            line += text[i];
            if (text[i] == '\n' || line.size() == size - 1) lines.push_back(std::exchange(line, {}));
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    };
    std::uint32_t seed = 22;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const char bytes[] = {'a', 'b', '\r', '\n', '\0', ',', '\x82'};
    for (const std::size_t size : {2u, 3u, 7u, 108u, 512u}) {
        for (int round = 0; round < 4; ++round) {
            // A text of lines of every length up to past the buffer, ending just
            // before, at or after the read-ahead's cut; now and then a Ctrl-Z.
            std::string text;
            while (text.size() < kCut - 300 + 150 * static_cast<std::size_t>(round)) {
                const std::size_t length = next() % (size + 3);
                for (std::size_t k = 0; k < length; ++k) text += bytes[next() % 4 == 0 ? next() % sizeof bytes : 0];
                text += next() % 3 == 0 ? "\n" : "\r\n";
            }
            if (round == 3) text.insert(kCut - 1, "\x1A");
            home.write("RUNS.TXT", text);
            std::vector<std::string> got;
            DosFile f = dos_open("RUNS.TXT", "r");
            ASSERT_TRUE(f);
            std::vector<char> buf(size);
            while (const std::size_t n = dos_read_line_bytes(*f, buf.data(), static_cast<int>(size))) {
                ASSERT_EQ(buf[n], '\0');
                got.emplace_back(buf.data(), n);
            }
            EXPECT_TRUE(dos_close(std::move(f)));
            EXPECT_EQ(got, by_bytes(text, size)) << "size " << size << ", round " << round;
            // The same with every line that lies whole in the read-ahead taken
            // where it lies, the others read: the same lines.
            got.clear();
            f = dos_open("RUNS.TXT", "r");
            ASSERT_TRUE(f);
            int in_place = 0;
            for (;;) {
                const char* whole = nullptr;
                std::size_t length = 0;
                if (dos_take_whole_line(*f, static_cast<int>(size), whole, length)) {
                    ASSERT_TRUE(whole[length] == '\r' || whole[length] == '\n');
                    got.emplace_back(std::string(whole, length) + "\n");
                    ++in_place;
                } else if (const std::size_t n = dos_read_line_bytes(*f, buf.data(), static_cast<int>(size))) {
                    got.emplace_back(buf.data(), n);
                } else {
                    break;
                }
            }
            EXPECT_TRUE(dos_close(std::move(f)));
            EXPECT_EQ(got, by_bytes(text, size)) << "in place, size " << size << ", round " << round;
            if (size > 3) {
                EXPECT_GT(in_place, 100) << size;
            }
        }
    }
}

TEST(DosFiles, TextStreams) {
    TempHome home;
    home.write("T.TXT", std::string("a\r\nb\nc\r\rd\r\n\0e\n\x1A" "after\r\n", 22));
    EXPECT_EQ(read_lines("T.TXT"), (std::vector<std::string>{"a\n", "b\n", "c\r\rd\n", std::string("\0e\n", 3).c_str()}));
    home.write("L.TXT", "abcdefgh\r\nij");
    EXPECT_EQ(read_lines("L.TXT", 5), (std::vector<std::string>{"abcd", "efgh", "\n", "ij"}));
    home.write("E.TXT", "");
    EXPECT_TRUE(read_lines("E.TXT").empty());
    EXPECT_FALSE(dos_open("NONE.TXT", "r"));
    fs::create_directory(home / "D");
    EXPECT_FALSE(dos_open("D", "r"));
    EXPECT_FALSE(dos_open("D", "w"));
    // A FIFO of a data file's name is no file: opening it neither waits nor reads.
    ASSERT_EQ(::mkfifo((home / "F.KWZ").c_str(), 0600), 0);
    EXPECT_FALSE(dos_open("F.KWZ", "r"));
    EXPECT_FALSE(dos_open("F.KWZ", "w"));
}

TEST(DosFiles, WholeFileReplaceIsAtomic) {
    TempHome home;
    home.write("F.TXT", "old\r\n");
    {
        DosFile f = dos_open("F.TXT", "w");
        ASSERT_TRUE(f);
        dos_printf(*f, "%s %d\n", "new", 1);
        EXPECT_EQ(home.read("F.TXT"), "old\r\n");  // nothing replaced before the close
    }  // abandoned: the old file stays, no temporary file is left
    EXPECT_EQ(home.read("F.TXT"), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(home.dir), fs::directory_iterator()), 1);

    // The temporary file vanishes before the close: the close fails, the old file stays.
    DosFile f = dos_open("F.TXT", "w");
    ASSERT_TRUE(f);
    dos_write(*f, "x\n", 2);
    for (const auto& e : fs::directory_iterator(home.dir))
        if (e.path().filename() != "F.TXT") fs::remove(e.path());
    EXPECT_FALSE(dos_close(std::move(f)));
    EXPECT_EQ(home.read("F.TXT"), "old\r\n");

    std::string big(200000, 'y');
    ASSERT_TRUE(write_text("F.TXT", big + "\n"));
    EXPECT_EQ(home.read("F.TXT"), big + "\r\n");
}

TEST(DosFiles, DeleteAndRename) {
    TempHome home;
    home.write("A.KWZ", "a");
    home.write("B.BAK", "b");
    EXPECT_FALSE(dos_rename("a.kwz", "b.bak"));  // never over an existing file
    EXPECT_TRUE(dos_delete("b.bak"));
    EXPECT_FALSE(dos_delete("b.bak"));
    EXPECT_TRUE(dos_rename("a.kwz", "A.bak"));
    EXPECT_EQ(home.read("A.bak"), "a");
    fs::create_directory(home / "D");
    EXPECT_FALSE(dos_delete("D"));
}

TEST(DosFiles, DirectorySearch) {
    TempHome home;
    for (const char* n : {"p1.kwz", "P2.KWZ", "long-name.kwz", "x.kwzz", "a.b.kwz", "has space.kwz", "表.kwz", "NOEXT", "p1.KWZ"})
        home.write(n, "");
    fs::create_directory(home / "dir.kwz");
    using R = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(search("C:\\*.kwz", 0), (R{{"P1.KWZ", kDosArchive}, {"P2.KWZ", kDosArchive}, {"\x95\x5c.KWZ", kDosArchive}}));
    EXPECT_EQ(search("C:\\*.kwz", 0x16).size(), 4u);
    EXPECT_EQ(search("C:\\*.kwz", 0x16)[0], (std::pair<std::string, int>{"DIR.KWZ", kDosDirectory}));
    EXPECT_EQ(search("C:\\P?.KWZ", 0), (R{{"P1.KWZ", kDosArchive}, {"P2.KWZ", kDosArchive}}));
    EXPECT_EQ(search("C:\\*", 0), (R{{"NOEXT", kDosArchive}}));
    EXPECT_EQ(search("C:\\*.*", 0).size(), 4u);
    EXPECT_TRUE(search("C:\\NOWHERE\\*.*", 0).empty());
    DosFindData dta;
    EXPECT_NE(dos_find_next(dta), 0);
}

TEST(Clock, StandsStillWhenFixed) {
    ASSERT_TRUE(clock_fix("1996-03-02 10:20:30"));
    DosDate d{};
    DosTime t{};
    dos_get_date(d);
    dos_get_time(t);
    EXPECT_EQ(d.year, 1996);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 2);
    EXPECT_EQ(d.weekday, 6);  // a Saturday
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.second, 30);
    for (const char* bad : {"1996-02-30 00:00:00", "1996-03-02", "1996-03-02 24:00:00", "x", "1996-03-02 10:20:30 "})
        EXPECT_FALSE(clock_fix(bad)) << bad;
    clock_unfix();
    dos_get_date(d);
    EXPECT_GE(d.year, 2020);
}

// A whole text handed over to a stream is written as its bytes are: each LF
// as CR LF, whatever else it holds, and after bytes written before it.
TEST(DosFiles, TextHandedOverWritesAsItsBytes) {
    TempHome home;
    const std::string texts[] = {
        "", "a", "\n", "\n\n\n", "ab\ncd\n", "\nstart", "end\n", "cr\r\nalready\r\n", std::string("nul\0\nz", 6),
        "\x82\xa0\n\x1A\n", std::string(70000, 'x') + "\n" + std::string(3, '\n') + "tail",
    };
    for (const std::string& text : texts)
        for (const char* before : {"", "x\n"}) {
            std::string expected;
            for (char ch : std::string(before) + text) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            DosFile bytes = dos_open("B.TXT", "w");
            ASSERT_TRUE(bytes);
            dos_write(*bytes, before, std::strlen(before));
            dos_write(*bytes, text.data(), text.size());
            ASSERT_TRUE(dos_close(std::move(bytes)));
            DosFile whole = dos_open("W.TXT", "w");
            ASSERT_TRUE(whole);
            dos_write(*whole, before, std::strlen(before));
            dos_write(*whole, std::string(text));
            ASSERT_TRUE(dos_close(std::move(whole)));
            EXPECT_EQ(home.read("B.TXT"), expected) << text.substr(0, 20) << " after '" << before << "'";
            EXPECT_EQ(home.read("W.TXT"), expected) << text.substr(0, 20) << " after '" << before << "'";
        }
}
