// The report page in a real browser: headless Chromium draws it at a phone's
// and a desktop's width and prints it to PDF; the PDF's text holds the
// player's name and average, and the browser logs nothing from the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include "report_page.h"

namespace {

bool have(const char* program) { return run_command(std::string("command -v ") + program + " >/dev/null 2>&1").status == 0; }

// Chromium on a page, with a profile and a home of its own and nothing
// fetched; its log (console messages included) into log.
int run_chromium(const TempDir& dir, const std::string& what, const std::filesystem::path& page, const std::string& log) {
    const std::string profile = (dir / "profile").string();
    std::filesystem::remove_all(profile);
    std::string cmd = "HOME='" + dir.dir.string() + "' timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                      "--disable-background-networking --disable-component-update --disable-sync --hide-scrollbars "
                      "--enable-logging=stderr --v=0 --user-data-dir='" + profile + "' ";
    if (::geteuid() == 0) cmd += "--no-sandbox ";  // the sandbox refuses to run as root
    cmd += what + " 'file://" + page.string() + "' >/dev/null 2>>'" + (dir / log).string() + "'";
    return run_command(cmd).status;
}

bool is_png(const std::filesystem::path& p) {
    return std::filesystem::exists(p) && std::filesystem::file_size(p) > 10000 && read_file(p).substr(0, 8) == "\x89PNG\r\n\x1a\n";
}

}  // namespace

TEST(ReportBrowser, DrawsAndPrintsThePage) {
    if (!have("chromium")) GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it): the page is not drawn";
    TempHome home;
    TempDir dir("kegwise-browser");
    ASSERT_EQ(run_kegwise(home, "--import '" KEGWISE_TEST_DATA "/report/japanese.csv' 山田").status, 0);
    home.write("山田.kwz", home.read("山田.kwz") + many_games_file(200));
    const std::filesystem::path page = dir / "report.html";
    ASSERT_EQ(run_kegwise(home, "--report 山田 --format html --output '" + page.string() + "'").status, 0);
    const std::string json = run_kegwise(home, "--report 山田 --format json").out;
    const std::size_t at = json.find("\"average\": ");
    char average[32];
    std::snprintf(average, sizeof average, "%.2f", std::stod(json.substr(at + 11)));

    for (const char* size : {"390,2400", "1280,2000"}) {
        const std::filesystem::path png = dir / (std::string("page-") + size + ".png");
        EXPECT_EQ(run_chromium(dir, "--window-size=" + std::string(size) + " --screenshot='" + png.string() + "'", page, "log"), 0);
        EXPECT_TRUE(is_png(png)) << size;
    }
    const std::filesystem::path pdf = dir / "report.pdf";
    EXPECT_EQ(run_chromium(dir, "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "'", page, "log"), 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string log = read_file(dir / "log");
    EXPECT_EQ(log.find(":CONSOLE"), std::string::npos) << log;
    if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils): the PDF's text is not read";
    const std::string text = run_command("pdftotext -enc UTF-8 '" + pdf.string() + "' -").out;
    EXPECT_NE(text.find("山田"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find(average), std::string::npos) << average << "\n" << text.substr(0, 400);
}
