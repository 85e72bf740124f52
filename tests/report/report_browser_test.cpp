// The report page in a real browser: headless Chromium draws it at a phone's
// and a desktop's width and prints it to PDF; the PDF's text holds the
// player's name and average, and the browser logs nothing from the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../game/game_helpers.h"
#include "../pins/pins_helpers.h"
#include "game/statistics.h"
#include "report_page.h"
#include "saving/current_games.h"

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

namespace {

// What the page's layout looks like to the browser at the width it is drawn
// at, found by a script put into a copy of the page (the page itself runs
// none): each element reaching past the page's width that no scroller the
// keyboard can reach (tabindex, a name) holds; each such scroller without
// them; each chart text cut by its chart's edge; each pair of leave figures
// running into each other. One line of each, "ok" when there is none.
constexpr const char* kLayoutProbe = R"js(
<script>
addEventListener('load', () => {
  const found = [];
  const width = document.documentElement.clientWidth;
  const name = e => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') + (e.className && e.className.baseVal === undefined ? '.' + e.className : '');
  const scroller = e => { const s = getComputedStyle(e); return (s.overflowX === 'auto' || s.overflowX === 'scroll') && e.scrollWidth > e.clientWidth; };
  for (const e of document.body.querySelectorAll('*')) {
    if (scroller(e) && !(e.tabIndex >= 0 && e.getAttribute('aria-label')))
      found.push('scroller without keyboard or name: ' + name(e));
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.right <= width + 0.5) continue;
    let a = e.parentElement;
    while (a && !(scroller(a) && a.tabIndex >= 0)) a = a.parentElement;
    if (!a) found.push('past the page: ' + name(e) + ' to ' + Math.round(r.right));
  }
  if (document.documentElement.scrollWidth > width) found.push('the page scrolls sideways: ' + document.documentElement.scrollWidth);
  for (const svg of document.querySelectorAll('figure svg')) {
    const box = svg.getBoundingClientRect();
    for (const t of svg.querySelectorAll('text')) {
      const b = t.getBoundingClientRect();
      if (b.left < box.left - 0.5 || b.right > box.right + 0.5 || b.top < box.top - 0.5 || b.bottom > box.bottom + 0.5)
        found.push('cut text in ' + svg.parentElement.id + ': ' + t.textContent);
    }
  }
  const figures = [...document.querySelectorAll('#leaves text.tick')].map(t => t.getBBox());
  for (let i = 0; i + 1 < figures.length; ++i) {
    const a = figures[i], b = figures[i + 1];
    if (Math.abs(a.y - b.y) < 1 && a.x + a.width > b.x) found.push('leave figures ' + i + ' and ' + (i + 1) + ' overlap');
  }
  const out = document.createElement('pre');
  out.id = 'layout';
  out.textContent = found.length ? found.join('\n') : 'ok';
  document.body.append(out);
});
</script>
)js";

// The page as given, with the probe put in and let run.
std::string with_probe(std::string page) {
    const std::string csp = "style-src 'unsafe-inline'";
    page.replace(page.find(csp), csp.size(), csp + "; script-src 'unsafe-inline'");
    page.insert(page.find("</body>"), kLayoutProbe);
    return page;
}

// The probe's findings from the DOM Chromium dumped.
std::string probe_findings(const std::string& dom) {
    const std::size_t from = dom.find("<pre id=\"layout\">");
    if (from == std::string::npos) return "(the probe did not run)";
    const std::size_t start = from + std::string("<pre id=\"layout\">").size();
    return dom.substr(start, dom.find("</pre>", start) - start);
}

}  // namespace

// On a phone (390 px), in light and dark: nothing reaches past the page but
// in a scroller the keyboard can reach and that has a name, no chart's
// label is cut at its edge, and the figures of leaves met a hundred times
// and more do not run into each other. Printed on A4, a table longer than
// a page goes on over the page's end. KEGWISE_KEEP_PAGE=DIR keeps the
// screenshots and the PDF there to look at.
TEST(ReportBrowser, APhonesWidthInLightAndDarkAndA4) {
    if (!have("chromium")) GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it): the page is not drawn";
    TempHome home;
    TempDir dir("kegwise-browser");
    choose_player("P");
    const std::vector<std::vector<std::string>> games = {
        {"7-10", "7", "7-10", "", "10", "", "10", "10", "", "3-6-10", "", "5-6", "5-6", "2", "", "", "", "", "7-10"},
        {"4", "", "6", "", "2-4-5-8", "8", "10", "", "1-2-4", "2", "9", "", "7", "7", "3-6", "", "4-7-10", "4-7", "", "", ""},
    };
    // Eighty rounds over fourteen months: leaves met 100 to 240 times.
    for (int round = 0; round < 80; ++round)
        for (const auto& leaves : games) add_game_by_leaves(leaves, 2024 + round / 70, 1 + round / 6 % 12, 1 + round % 6);
    // Every pair of pins left once and spared: a leave table longer than a page.
    std::vector<std::string> pairs;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) pairs.push_back(std::to_string(a) + "-" + std::to_string(b));
    for (std::size_t from = 0; from < pairs.size(); from += 10) {
        std::vector<std::string> balls;
        for (std::size_t k = from; k < from + 10; ++k) {
            balls.push_back(k < pairs.size() ? pairs[k] : "");
            if (k < pairs.size()) balls.push_back("");
        }
        balls.push_back("");
        add_game_by_leaves(balls, 2026, 1, 1);
    }
    compute_statistics();
    ASSERT_TRUE(save_games());
    const CommandRun page = run_kegwise(home, "--report P --format html");
    ASSERT_EQ(page.status, 0) << page.err;
    ASSERT_NE(page.out.find("data-chances=\"240\""), std::string::npos) << "a leave met 240 times";
    const std::filesystem::path probed = dir / "probed.html", plain = dir / "page.html";
    home.write("probed.html", with_probe(page.out));
    home.write("page.html", page.out);
    std::filesystem::copy_file(home / "probed.html", probed);
    std::filesystem::copy_file(home / "page.html", plain);
    const char* keep = std::getenv("KEGWISE_KEEP_PAGE");
    for (const bool dark : {false, true}) {
        const std::string scheme = dark ? "--force-dark-mode --blink-settings=preferredColorScheme=0 " : "";
        // The DOM after the probe ran, from standard output.
        const std::string profile = (dir / "profile").string();
        std::filesystem::remove_all(profile);
        const CommandOutput dumped = run_command("HOME='" + dir.dir.string() + "' timeout 120 chromium --headless --disable-gpu "
                                              "--no-first-run --disable-background-networking --hide-scrollbars "
                                              "--user-data-dir='" + profile + "' " + (::geteuid() == 0 ? "--no-sandbox " : "") +
                                              scheme + "--window-size=390,2400 --virtual-time-budget=5000 --dump-dom 'file://" +
                                              probed.string() + "' 2>/dev/null");
        EXPECT_EQ(probe_findings(dumped.out), "ok") << (dark ? "dark" : "light");
        if (keep) {
            const std::string shot = std::string(keep) + (dark ? "/phone-dark.png" : "/phone-light.png");
            run_chromium(dir, scheme + "--window-size=390,6000 --screenshot='" + shot + "'", plain, "log");
        }
    }
    // A4: the page printed with the paper's size set, its pages as text.
    std::string a4 = page.out;
    a4.insert(a4.find("</style>"), "@page{size:A4}");
    home.write("a4.html", a4);
    std::filesystem::copy_file(home / "a4.html", dir / "a4.html");
    const std::filesystem::path pdf = dir / "a4.pdf";
    EXPECT_EQ(run_chromium(dir, "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "'", dir / "a4.html", "log"), 0);
    if (keep) std::filesystem::copy_file(pdf, std::string(keep) + "/a4.pdf", std::filesystem::copy_options::overwrite_existing);
    if (!have("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils): the PDF's pages are not read";
    // The leave table's rows run on from the page its caption is on: its
    // heads stand again at the top of the next page.
    std::vector<std::string> pages;
    const std::string text = run_command("pdftotext -enc UTF-8 '" + pdf.string() + "' -").out;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = text.find('\f', at);
        pages.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    int caption_page = -1;
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (pages[k].find("Leaves (164 games)") != std::string::npos) caption_page = static_cast<int>(k);
    ASSERT_GE(caption_page, 0) << text.substr(0, 2000);
    ASSERT_LT(static_cast<std::size_t>(caption_page) + 1, pages.size());
    EXPECT_NE(pages[static_cast<std::size_t>(caption_page)].find("Years"), std::string::npos)
        << "the table begins on the page the tables before it end on, not pushed whole to the next";
    EXPECT_NE(pages[static_cast<std::size_t>(caption_page)].find("7-10"), std::string::npos)
        << "the table begins under its caption, not on the next page";
    EXPECT_NE(pages[static_cast<std::size_t>(caption_page) + 1].find("leave"), std::string::npos)
        << "its heads again on the next page";
}
