// Kegwise's real window under Xvfb: the built binary started with --window,
// keys typed with xdotool (the X keyboard, ten-key pad included), the game
// file compared with the one the same keys make headless, and a screenshot of
// the window (xwd) compared with --png of the same keys, pixel for pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../png_read.h"
#include "../test_files.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kClock = "2026-12-20 10:00:00";

std::string shell_out(const std::string& cmd) {
    std::string out;
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool have(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

// A Kegwise home with the configuration and MARKS.kwz.
struct Home : TempDir {
    Home() : TempDir("kegwise-xvfb") {
        write("KWZ.cfg", "DATADIR\tC:\\\r\nGRAPH\t0\r\n");
        fs::copy_file(std::string(KEGWISE_TEST_DATA) + "/game_screen/MARKS.kwz", dir / "MARKS.kwz");
    }
};

// An X server of its own, ended at the end.
struct XServer {
    std::string display;  // ":N"
    std::string pid;
    explicit XServer(const fs::path& dir, const std::string& size = "1024x768") {
        const fs::path numfile = dir / "display";
        pid = shell_out("Xvfb -displayfd 3 -screen 0 " + size + "x24 -nolisten tcp 3>" + numfile.string() +
                        " >/dev/null 2>&1 & echo $!");
        wait_until([&] { return !read_file(numfile).empty() && read_file(numfile).back() == '\n'; }, 10000);
        std::string n = read_file(numfile);
        while (!n.empty() && n.back() == '\n') n.pop_back();
        if (!n.empty()) display = ":" + n;
    }
    ~XServer() { stop(); }
    void stop() {
        if (!pid.empty()) std::system(("kill " + pid + " 2>/dev/null; wait " + pid + " 2>/dev/null").c_str());
        pid.clear();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
};

// Kegwise --window on MARKS in `home`, its exit status written to home/status.
struct WindowRun {
    const Home& home;
    const XServer& x;
    std::string window_id;
    WindowRun(const Home& h, const XServer& server, const std::string& options = "--window --scale 1",
              const std::string& env = "", const std::string& player = "MARKS")
        : home(h), x(server) {
        // Under the sanitizers, libdbus's own lasting allocation is no leak of the program's.
        const std::string lsan = "LSAN_OPTIONS=suppressions=" + std::string(KEGWISE_TEST_DATA) + "/../e2e/lsan_window.supp";
        std::system(("(env " + lsan + " " + env + " DISPLAY=" + x.display + " KEGWISE_HOME=" + home.dir.string() + " " KEGWISE_BINARY + " " +
                     options + " --clock '" + kClock + "' " + player + " </dev/null >" +
                     (home.dir / "log").string() + " 2>&1; echo $? >" + (home.dir / "status").string() + ") &")
                        .c_str());
        // Searched again where a search failed as a whole: another window (the
        // input method's, one of SDL's own) went away while it looked.
        const auto start = std::chrono::steady_clock::now();
        do {
            window_id = shell_out("DISPLAY=" + x.display +
                                  " timeout 10 xdotool search --sync --name '^Kegwise$' 2>/dev/null | head -1");
        } while (window_id.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10));
        if (!window_id.empty()) xdotool("windowfocus --sync " + window_id);
    }
    void xdotool(const std::string& args) const { std::system(("DISPLAY=" + x.display + " xdotool " + args).c_str()); }
    // The exit status, -1 while the program runs on after timeout_ms.
    int status(int timeout_ms = 10000) const {
        const fs::path f = home.dir / "status";
        if (!wait_until([&] { return !read_file(f).empty(); }, timeout_ms)) return -1;
        return std::atoi(read_file(f).c_str());
    }
};

// The window's pixels from an xwd dump of a 24-bit TrueColor visual, as RGB.
bool read_xwd(const std::string& bytes, std::vector<std::uint8_t>& rgb, int& w, int& h) {
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
        return static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    };
    if (bytes.size() < 100) return false;
    const std::uint32_t header = field(0), byte_order = field(7), bpp = field(11), line = field(12), ncolors = field(19);
    w = static_cast<int>(field(4));
    h = static_cast<int>(field(5));
    const std::size_t start = header + ncolors * 12;
    if (bpp != 32 || bytes.size() < start + static_cast<std::size_t>(line) * h) return false;
    rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start + y * line + x * 4;
            const std::uint32_t v = byte_order == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
                                                    : (p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            std::uint8_t* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            o[0] = static_cast<std::uint8_t>(v >> 16), o[1] = static_cast<std::uint8_t>(v >> 8), o[2] = static_cast<std::uint8_t>(v);
        }
    return true;
}

// The headless picture of MARKS's game screen after `script`, written to `png`.
bool headless_png(const Home& home, const std::string& script, const std::string& png) {
    return std::system(("env KEGWISE_HOME=" + home.dir.string() + " " KEGWISE_BINARY " --clock '" + kClock +
                        "' --keys '" + script + "' --png " + png + " MARKS >/dev/null 2>&1; test $? -eq 3")
                           .c_str()) == 0;
}

// The game screen at rest as the headless front-end draws it: what a window
// must show.
struct Picture {
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
};

bool idle_picture(Picture& p) {
    Home headless;
    const std::string png = (headless.dir / "screen.png").string();
    return headless_png(headless, "{IDLE}", png) && decode_png(png, p.rgb, &p.width, &p.height);
}

// A window's picture against the frame `want` (fw x fh) drawn at dw x dh
// with its top left corner at left, top: each frame pixel's centre shows that
// pixel, and all around the drawn frame is black.
struct Compared {
    std::size_t wrong_frame = 1, wrong_border = 1;  // 1: nothing compared yet
};
Compared compare_shot(const std::vector<std::uint8_t>& shot, int w, int h, const std::vector<std::uint8_t>& want,
                      int fw, int fh, int left, int top, int dw, int dh) {
    Compared c{0, 0};
    auto pixel = [&](const std::vector<std::uint8_t>& rgb, int width, int x, int y) {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    };
    for (int fy = 0; fy < fh; ++fy)
        for (int fx = 0; fx < fw; ++fx) {
            const int x = left + static_cast<int>((fx + 0.5) * dw / fw), y = top + static_cast<int>((fy + 0.5) * dh / fh);
            c.wrong_frame += std::memcmp(pixel(shot, w, x, y), pixel(want, fw, fx, fy), 3) != 0;
        }
    const std::uint8_t black[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < left || y < top || x >= left + dw || y >= top + dh) c.wrong_border += std::memcmp(pixel(shot, w, x, y), black, 3) != 0;
    return c;
}

// Dumps the window until its picture is the one expected (the window shows a
// change in its own time, slower on a busy machine or under the sanitizers).
struct Expected {
    int w, h;                  // the window's size
    int left, top, dw, dh;     // the drawn frame
};
Compared look_until_shown(const XServer& x, const std::string& window_id, const fs::path& dir, const Picture& want,
                          const Expected& e) {
    Compared c;
    for (int look = 0; look < 25; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const fs::path xwd = dir / "window.xwd";
        std::system(("DISPLAY=" + x.display + " xwd -silent -id " + window_id + " -out " + xwd.string()).c_str());
        std::vector<std::uint8_t> shot;
        int w = 0, h = 0;
        // A dump taken while the window is being reconfigured may fail: look again.
        if (!read_xwd(read_file(xwd), shot, w, h) || w != e.w || h != e.h) continue;
        c = compare_shot(shot, w, h, want.rgb, want.width, want.height, e.left, e.top, e.dw, e.dh);
        if (c.wrong_frame == 0 && c.wrong_border == 0) break;
    }
    return c;
}

#define SKIP_WITHOUT_X_TOOLS()                                                                       \
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})                                              \
        if (!have(tool)) GTEST_SKIP() << tool << " is not installed (packages xvfb, xdotool, x11-apps)"

// The game as a key script and as the X keys that type it: plain ten-key
// digits as the pad's unshifted keys (NumLock is off in Xvfb: KP_Down is the
// 2 key), SHIFT + ten-key 7 and 8 as splits.
constexpr const char* kGameScript = "N{RET}{RET}{RET}{S-7}2{S-8}1g/*9-9-9-9-9-81{RET}";
constexpr const char* kGameKeys =
    "shift+n Return Return Return shift+KP_7 KP_Down shift+KP_8 KP_End g KP_Divide KP_Multiply "
    "KP_Prior KP_Subtract KP_Prior KP_Subtract KP_Prior KP_Subtract KP_Prior KP_Subtract KP_Prior KP_Subtract "
    "KP_Up KP_End Return";

// The headless run idles once at the end, so that its picture shows the clock
// as the waiting window does.
TEST(WindowXvfb, AGameTypedOnTheXKeyboardIsTheHeadlessGameAndPicture) {
    SKIP_WITHOUT_X_TOOLS();
    Home headless;
    const std::string png = (headless.dir / "screen.png").string();
    ASSERT_TRUE(headless_png(headless, std::string(kGameScript) + "{IDLE}", png));

    Home home;
    XServer x(home.dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    WindowRun run(home, x);
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    run.xdotool(std::string("key --delay 40 ") + kGameKeys);
    std::vector<std::uint8_t> shot, want;
    int w = 0, h = 0, pw = 0, ph = 0;
    ASSERT_TRUE(decode_png(png, want, &pw, &ph));
    // The window shows the last key in its own time (slower on a busy
    // machine or under the sanitizers): look again until it has.
    std::size_t differing = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int look = 0; look < 25; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const fs::path xwd = home.dir / "window.xwd";
        run.xdotool("windowfocus --sync " + run.window_id);  // keeps the X server answering before the dump
        std::system(("DISPLAY=" + x.display + " xwd -silent -id " + run.window_id + " -out " + xwd.string()).c_str());
        if (!read_xwd(read_file(xwd), shot, w, h) || w != pw || h != ph) {
            differing = want.size();  // no picture yet: look again
            continue;
        }
        differing = 0;
        x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (shot[i] == want[i]) continue;
            ++differing;
            const int px = static_cast<int>(i / 3 % w), py = static_cast<int>(i / 3 / w);
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
        if (differing == 0) break;
    }
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
    EXPECT_EQ(read_file(home.dir / "MARKS.kwz"), read_file(headless.dir / "MARKS.kwz"));
    EXPECT_EQ(differing, 0u) << "bytes differ within x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
}

// Started with no terminal on standard input and a display named, Kegwise
// opens its window by itself, at scale 2; resized, the window shows the frame
// at the largest whole scale that fits, centred on black.
TEST(WindowXvfb, WithoutATerminalTheWindowOpensAndKeepsItsPictureCentred) {
    SKIP_WITHOUT_X_TOOLS();
    Picture want;
    ASSERT_TRUE(idle_picture(want));

    Home home;
    XServer x(home.dir, "1600x1000");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    WindowRun run(home, x, "");
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    const std::string geometry = shell_out("DISPLAY=" + x.display + " xdotool getwindowgeometry " + run.window_id);
    EXPECT_NE(geometry.find("Geometry: 1280x800"), std::string::npos) << geometry;

    run.xdotool("windowmove --sync " + run.window_id + " 0 0");  // xwd takes only what is on the screen
    // 1500 x 900 holds 2x; 1000 x 700 less than 2x: the largest size that fits.
    for (const Expected e : {Expected{1500, 900, 110, 50, 1280, 800}, Expected{1000, 700, 0, 37, 1000, 625}}) {
        run.xdotool("windowsize --sync " + run.window_id + " " + std::to_string(e.w) + " " + std::to_string(e.h));
        const Compared c = look_until_shown(x, run.window_id, home.dir, want, e);
        EXPECT_EQ(c.wrong_frame, 0u) << e.w << "x" << e.h;
        EXPECT_EQ(c.wrong_border, 0u) << e.w << "x" << e.h;
    }
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
}

// On a 1366 x 768 screen (a laptop's) 2x does not fit: the window opens at
// the largest size that does, wider than 1200 pixels, drawn sharp; F11 fills
// the screen by the same rule, and takes it back.
TEST(WindowXvfb, OnALaptopScreenTheWindowFitsAndF11FillsIt) {
    SKIP_WITHOUT_X_TOOLS();
    if (!have("openbox")) GTEST_SKIP() << "openbox is not installed: no window manager to give full screen";
    Picture want;
    ASSERT_TRUE(idle_picture(want));

    Home home;
    XServer x(home.dir, "1366x768");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    WindowRun run(home, x, "--window");
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    const std::string geometry = shell_out("DISPLAY=" + x.display + " xdotool getwindowgeometry " + run.window_id);
    EXPECT_NE(geometry.find("Geometry: 1228x768"), std::string::npos) << geometry;
    run.xdotool("windowmove --sync " + run.window_id + " 0 0");
    Compared c = look_until_shown(x, run.window_id, home.dir, want, Expected{1228, 768, 0, 0, 1228, 768});
    EXPECT_EQ(c.wrong_frame, 0u) << "opened";
    EXPECT_EQ(c.wrong_border, 0u) << "opened";

    // Full screen is the window manager's to give.
    const std::string wm = shell_out("DISPLAY=" + x.display + " openbox >/dev/null 2>&1 & echo $!");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.xdotool("windowfocus --sync " + run.window_id + " key F11");
    c = look_until_shown(x, run.window_id, home.dir, want, Expected{1366, 768, 69, 0, 1228, 768});
    EXPECT_EQ(c.wrong_frame, 0u) << "full screen";
    EXPECT_EQ(c.wrong_border, 0u) << "full screen";
    if (const char* keep = std::getenv("KEGWISE_KEEP_SCREENSHOT"))
        std::system(("cp " + (home.dir / "window.xwd").string() + " " + keep).c_str());
    run.xdotool("key F11");
    // Back in its frame the window may reach past the screen's edge, where xwd
    // takes nothing: its size says it.
    std::string back;
    wait_until([&] {
        back = shell_out("DISPLAY=" + x.display + " xdotool getwindowgeometry " + run.window_id);
        return back.find("Geometry: 1228x768") != std::string::npos;
    }, 5000);
    EXPECT_NE(back.find("Geometry: 1228x768"), std::string::npos) << "back from full screen: " << back;
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
    std::system(("kill " + wm + " 2>/dev/null").c_str());
}

// The numbers after `label` in a tool's output ("Width: 1188" ->
// {1188}; "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5" -> {1, 1, 20, 5}).
std::vector<int> numbers_after(const std::string& text, const std::string& label) {
    std::vector<int> out;
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return out;
    std::istringstream in(text.substr(at + label.size(), text.find('\n', at) - at - label.size()));
    std::string word;
    while (in >> word) {
        if (word.back() == ',') word.pop_back();
        if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) out.push_back(std::stoi(word));
    }
    return out;
}

// With a window manager on a 1366 x 768 screen, the window opens fitted to
// the screen less its title bar and borders: the whole frame, the title bar
// and the function-key row are on the screen, and the window shows the
// frame at its full size there.
TEST(WindowXvfb, OnALaptopScreenWithAWindowManagerTheFrameAndItsDecorationsFit) {
    SKIP_WITHOUT_X_TOOLS();
    for (const char* tool : {"openbox", "xprop", "xwininfo"})
        if (!have(tool)) GTEST_SKIP() << tool << " is not installed (packages openbox, x11-utils)";
    Picture want;
    ASSERT_TRUE(idle_picture(want));

    Home home;
    XServer x(home.dir, "1366x768");
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    const std::string wm = shell_out("DISPLAY=" + x.display + " openbox >/dev/null 2>&1 & echo $!");
    ASSERT_TRUE(wait_until([&] {
        return shell_out("DISPLAY=" + x.display + " xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    }, 5000)) << "openbox did not start";
    WindowRun run(home, x, "--window");
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    // left, right, top, bottom
    std::vector<int> borders;
    wait_until([&] {
        borders = numbers_after(shell_out("DISPLAY=" + x.display + " xprop -id " + run.window_id + " _NET_FRAME_EXTENTS"), "= ");
        return borders.size() == 4;
    }, 5000);
    ASSERT_EQ(borders.size(), 4u) << "openbox gave no frame extents";
    ASSERT_GT(borders[2], 0) << "no title bar";
    const int want_h = 768 - borders[2] - borders[3], want_w = want_h * 640 / 400;
    int left = 0, top = 0, width = 0, height = 0;
    wait_until([&] {
        const std::string info = shell_out("DISPLAY=" + x.display + " xwininfo -id " + run.window_id);
        const std::vector<int> l = numbers_after(info, "Absolute upper-left X:"), t = numbers_after(info, "Absolute upper-left Y:"),
                               w = numbers_after(info, "Width:"), h = numbers_after(info, "Height:");
        if (l.empty() || t.empty() || w.empty() || h.empty()) return false;
        left = l[0], top = t[0], width = w[0], height = h[0];
        return width == want_w && height == want_h;
    }, 5000);
    EXPECT_EQ(width, want_w);
    EXPECT_EQ(height, want_h);
    EXPECT_GE(left - borders[0], 0) << "the left border is off the screen";
    EXPECT_LE(left + width + borders[1], 1366) << "the right border is off the screen";
    EXPECT_EQ(top - borders[2], 0) << "the title bar begins at the screen's top";
    EXPECT_EQ(top + height + borders[3], 768) << "the bottom border ends at the screen's bottom";
    // The window's picture, its last rows (the function keys) included, is
    // all on the screen: xwd takes only what is there.
    const Compared c = look_until_shown(x, run.window_id, home.dir, want, Expected{want_w, want_h, 0, 0, want_w, want_h});
    EXPECT_EQ(c.wrong_frame, 0u);
    EXPECT_EQ(c.wrong_border, 0u);
    if (const char* keep = std::getenv("KEGWISE_KEEP_SCREENSHOT"))
        std::system(("DISPLAY=" + x.display + " xwd -silent -root -out " + keep).c_str());
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
    std::system(("kill " + wm + " 2>/dev/null").c_str());
}

// A real input method: uim's XIM bridge with Anthy, in a Japanese locale made
// for the test (LOCPATH), its own HOME for Anthy's learning.
struct InputMethod {
    std::string env;  // for kegwise: the locale and XMODIFIERS
    std::string pid;
    std::string missing;  // why there is none
    InputMethod(const XServer& x, const fs::path& dir) {
        if (!have("uim-xim") || !have("localedef") || !fs::exists("/usr/share/i18n/locales/ja_JP")) {
            missing = "uim-xim or the ja_JP locale source is not installed (packages uim-xim, uim-anthy, locales)";
            return;
        }
        if (shell_out("uim-xim --list 2>&1").find("anthy") == std::string::npos) {
            missing = "uim has no Anthy engine (package uim-anthy)";
            return;
        }
        const fs::path locales = dir / "locale";
        fs::create_directories(locales);
        if (std::system(("localedef -i ja_JP -f UTF-8 " + (locales / "ja_JP.UTF-8").string() + " >/dev/null 2>&1").c_str()) != 0) {
            missing = "localedef could not make ja_JP.UTF-8";
            return;
        }
        fs::create_directories(dir / "im-home");
        const std::string locale = "LOCPATH=" + locales.string() + " LC_ALL=ja_JP.UTF-8 HOME=" + (dir / "im-home").string();
        pid = shell_out("env DISPLAY=" + x.display + " " + locale + " uim-xim --engine=anthy-utf8 >/dev/null 2>&1 & echo $!");
        // The bridge is there when it has named itself on the display. The
        // window opens the input method once, at its start, so it must not
        // start sooner; a machine busy with other builds may take a while.
        if (!wait_until([&] { return shell_out("DISPLAY=" + x.display + " xprop -root XIM_SERVERS 2>/dev/null").find("uim") != std::string::npos; }, 30000)) {
            missing = "uim-xim did not name itself on the display within 30 s";
            return;
        }
        env = locale + " XMODIFIERS=@im=uim";
    }
    ~InputMethod() {
        if (!pid.empty()) std::system(("kill " + pid + " 2>/dev/null").c_str());
    }
    InputMethod(const InputMethod&) = delete;
    InputMethod& operator=(const InputMethod&) = delete;
};

// The input method composes in the comment field only: abc, then あめ
// converted to 雨 and committed with Ctrl+J, then def after turning it off,
// is the comment abc雨def in Shift-JIS; in a second comment ESC cancels a
// composition and leaves the field open, a commit with RETURN keeps its text
// and the next RETURN ends the field; and with the input method left on,
// the next game's balls are balls.
TEST(WindowXvfb, AnInputMethodComposesInTheCommentFieldOnly) {
    SKIP_WITHOUT_X_TOOLS();
    Home home;
    XServer x(home.dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    InputMethod im(x, home.dir);
    if (!im.missing.empty()) GTEST_SKIP() << im.missing;
    WindowRun run(home, x, "--window --scale 1", im.env);
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    const std::string balls = "9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract "
                              "9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract ";
    const std::string new_game = "shift+n Return Return Return ";
    run.xdotool("key --delay 60 " + new_game + balls);
    run.xdotool("key --delay 120 a b c shift+space a m e space ctrl+j shift+space d e f Return");
    run.xdotool("key --delay 60 " + new_game + balls);
    // ESC cancels the composition of か, not the field; the input method is left on.
    run.xdotool("key --delay 120 x shift+space k a Escape a m e space Return Return");
    run.xdotool("key --delay 60 " + new_game + "7 2 7 2 7 2 7 2 7 2 7 2 7 2 7 2 7 2 7 2 Return");
    const fs::path file = home.dir / "MARKS.kwz";
    const std::string rain = "\x89\x4A";  // 雨
    const std::string first = "abc" + rain + "def", second = "x" + rain;
    const std::string sevens = "7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,7,2,0,";
    wait_until([&] { return read_file(file).find(sevens) != std::string::npos; }, 15000);
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
    const std::string games = read_file(file);
    EXPECT_NE(games.find("9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,0,0,0,0,0,0," + first + " "), std::string::npos)
        << games.substr(games.size() > 400 ? games.size() - 400 : 0);
    EXPECT_NE(games.find("," + second + " "), std::string::npos);
    EXPECT_NE(games.find(sevens), std::string::npos) << "the third game's balls";
}

// The composition is drawn at the field: with ab typed into the comment and
// あめ being composed, the window's picture differs from the headless one of
// ab alone only on the message row, from the cursor on, where the input
// method draws あめ; nothing of it is elsewhere in the window.
TEST(WindowXvfb, AnInputMethodComposesAtTheFieldsCursor) {
    SKIP_WITHOUT_X_TOOLS();
    Home home;
    const std::string nine_misses = "9-9-9-9-9-9-9-9-9-9-";
    const std::string png = (home.dir / "want.png").string();
    {
        Home headless;
        // The window waited on the game screen first, and so shows its clock.
        ASSERT_TRUE(headless_png(headless, "{IDLE}N{RET}{RET}{RET}" + nine_misses + "ab", png));
    }
    Picture want;
    ASSERT_TRUE(decode_png(png, want.rgb, &want.width, &want.height));
    XServer x(home.dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    InputMethod im(x, home.dir);
    if (!im.missing.empty()) GTEST_SKIP() << im.missing;
    WindowRun run(home, x, "--window --scale 1", im.env);
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    run.xdotool("windowmove --sync " + run.window_id + " 100 100");
    run.xdotool("key --delay 60 shift+n Return Return Return 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract "
                "9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract");
    run.xdotool("key --delay 120 a b shift+space a m e");
    // The root window's pixels (24 bits each, as Xvfb keeps them), the window at 100, 100.
    const int cursor_x = 100 + 22 * 8, row_top = 100 + 23 * 16;
    std::size_t at_cursor = 0, elsewhere = 0;
    for (int look = 0; look < 25; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const fs::path xwd = home.dir / "root.xwd";
        std::system(("DISPLAY=" + x.display + " xwd -silent -root -out " + xwd.string()).c_str());
        const std::string bytes = read_file(xwd);
        if (bytes.size() < 100) continue;
        auto field = [&](int i) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
            return static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        };
        const std::uint32_t step = field(11) / 8, line = field(12);
        const std::size_t start = field(0) + field(19) * 12;
        if (step < 3 || bytes.size() < start + static_cast<std::size_t>(line) * field(5)) continue;
        at_cursor = elsewhere = 0;
        for (int fy = 0; fy < want.height; ++fy)
            for (int fx = 0; fx < want.width; ++fx) {
                const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + start +
                                static_cast<std::size_t>(fy + 100) * line + static_cast<std::size_t>(fx + 100) * step;
                const std::uint32_t v = field(7) == 0 ? (p[0] | p[1] << 8 | p[2] << 16) : (p[0] << 16 | p[1] << 8 | p[2]);
                const std::uint8_t* w = &want.rgb[(static_cast<std::size_t>(fy) * want.width + fx) * 3];
                if (v == static_cast<std::uint32_t>(w[0] << 16 | w[1] << 8 | w[2])) continue;
                // The input method's font is its own: its line may reach a
                // few pixels past the cell's.
                const bool on_the_spot = fy + 100 >= row_top - 3 && fy + 100 < row_top + 19 && fx + 100 >= cursor_x;
                // The cursor's cell blinks: a difference there is no composition.
                const bool cursor_cell = fy + 100 >= row_top && fy + 100 < row_top + 16 && fx + 100 < cursor_x + 8;
                if (on_the_spot && !cursor_cell) ++at_cursor;
                else if (!cursor_cell) ++elsewhere;
            }
        if (at_cursor > 0 && elsewhere == 0) break;
    }
    EXPECT_GT(at_cursor, 0u) << "nothing composed at the field's cursor";
    EXPECT_EQ(elsewhere, 0u);
    run.xdotool("key Escape Escape Escape shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
}

// An input method named in a Japanese locale that is not installed: the
// window opens without it and says once which locale it needs.
TEST(WindowXvfb, AnInputMethodsMissingLocaleIsNamed) {
    SKIP_WITHOUT_X_TOOLS();
    if (shell_out("locale -a 2>/dev/null").find("ja_JP") != std::string::npos)
        GTEST_SKIP() << "a ja_JP locale is installed here";
    Home home;
    XServer x(home.dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    WindowRun run(home, x, "--window --scale 1", "LC_ALL=ja_JP.UTF-8 XMODIFIERS=@im=uim");
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
    const std::string log = read_file(home.dir / "log");
    const std::string said = "kegwise: the input method XMODIFIERS names (@im=uim) needs the locale ja_JP.UTF-8, which "
                             "is not installed (locale -a lists those that are): the window has no input method\n";
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find(said), log.rfind(said)) << "said once: " << log;
}

// A Japanese player name: やまだ converted to 山田 and committed with
// RETURN, the next RETURN registering it; the roster holds it in Shift-JIS,
// and the player's first game is then typed with the keys of its balls.
TEST(WindowXvfb, AnInputMethodTypesAJapanesePlayerName) {
    SKIP_WITHOUT_X_TOOLS();
    Home home;
    XServer x(home.dir);
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    InputMethod im(x, home.dir);
    if (!im.missing.empty()) GTEST_SKIP() << im.missing;
    WindowRun run(home, x, "--window --scale 1", im.env, "");
    ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
    // The player screen is drawn and its name field open before the input
    // method is turned on: on a busy machine a key sent sooner can reach the
    // field before the program has asked for text input.
    run.xdotool("key F5");
    std::system("sleep 1");
    run.xdotool("key --delay 120 shift+space y a m a d a space Return Return");
    const std::string yamada = "\x8E\x52\x93\x63";  // 山田
    const fs::path roster = home.dir / "player.dat";
    EXPECT_TRUE(wait_until([&] { return read_file(roster).find(yamada) != std::string::npos; }, 15000))
        << read_file(roster);
    // Loaded, the player's first game is typed with the keys the balls are.
    run.xdotool("key --delay 60 Return shift+n Return Return Return 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract "
                "9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract 9 KP_Subtract Return");
    const fs::path games = home.dir / "山田.kwz";
    EXPECT_TRUE(wait_until([&] { return read_file(games).find("9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,9,0,0,") != std::string::npos; }, 15000))
        << read_file(games);
    run.xdotool("key shift+q");
    EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
}

// A game begun in the real window (its first ball a SHIFT + ten-key split)
// and then taken from the program: losing the display, or another client
// destroying the window. Either ends in order, status 0, the game abandoned
// and its file as it was, no temporary file left.
TEST(WindowXvfb, TakenAwayInMidGameEndsInOrderAndKeepsTheFile) {
    SKIP_WITHOUT_X_TOOLS();
    for (const bool destroy_window : {false, true}) {
        SCOPED_TRACE(destroy_window ? "window destroyed by another client" : "display lost");
        Home home;
        const std::string before = read_file(home.dir / "MARKS.kwz");
        XServer x(home.dir);
        ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
        WindowRun run(home, x);
        ASSERT_FALSE(run.window_id.empty()) << "no window titled Kegwise: " << read_file(home.dir / "log");
        run.xdotool("key --delay 40 shift+n Return Return Return shift+KP_7 KP_Down");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (destroy_window) run.xdotool("windowclose " + run.window_id);
        else x.stop();
        EXPECT_EQ(run.status(), 0) << read_file(home.dir / "log");
        EXPECT_EQ(read_file(home.dir / "MARKS.kwz"), before);
        for (const auto& entry : fs::directory_iterator(home.dir))
            EXPECT_EQ(entry.path().string().find("kwtmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
