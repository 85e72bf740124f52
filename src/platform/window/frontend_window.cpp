#include "platform/window/frontend_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/exit.h"
#include "platform/machine/console.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/frame.h"
#include "platform/window/window_changes.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_view.h"
#include "platform/window/window_x_put.h"
#include "platform/window/window_xim.h"

// Last: it brings Xlib's macros (None, Bool ...), which no header above may see.
#include <SDL_syswm.h>

namespace {

// A poll (timeout 0) waits this long for a key: the game screen polls to keep
// its clock, which so shows each second within this much of its start.
constexpr int kPollWaitMs = 50;
// SDL turns SIGINT and SIGTERM into its quit event only when it next looks at
// its events: a wait without end still looks this often.
constexpr int kLongestSleepMs = 500;
constexpr int kBlinkMs = 300;     // the cursor is lit, then dark, this long each
constexpr int kStartScale = 2;  // where the display does not say its size
// How long after the window opens a running window manager's decorations
// may still come and so fit the window again.
constexpr Uint64 kBordersWaitMs = 2000;
// A change of at most this many bytes of pixels goes to an X display
// without waiting for its answer (window_x_put.h); a larger one (a page, a
// whole repaint) through SDL's shared memory, which waits.
constexpr std::size_t kUnwaitedPutBytes = 128 * 1024;

// Set when the connection to the display broke: nothing more may be asked of it.
bool display_lost = false;

// Xlib calls this when the display's connection breaks, from within SDL's
// call; its default ends the process at once with status 1. Instead the
// program ends as a closed window ends it: ProgramExit unwinds to the entry,
// closing (and so abandoning) any file being written, and the exit hooks run.
extern "C" int on_display_lost(void* /*display*/) {
    display_lost = true;
    kit_exit(0);
}

// Set when the display refused a request that SDL did not expect to fail
// (SDL puts its own handler in place around the requests that may): the
// window was destroyed by another client, say. Xlib's default handler would
// print the error and end the process with status 1; this one only notes it,
// and the wait for input then ends the program as a closed window ends it.
bool display_refused = false;

extern "C" int on_display_error(void* /*display*/, void* /*event*/) {
    display_refused = true;
    return 0;
}

// Xlib's XSync, to take the display's answers in while this handler is in
// place: SDL puts Xlib's default back before it closes the display, and a
// refusal of the window's last requests would end the process there.
using XSyncCall = int (*)(void* display, int discard);
XSyncCall x_sync = nullptr;

using ErrorHandler = int (*)(void*, void*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

// Before SDL opens the display: this program's handler of refused requests
// becomes Xlib's, so that SDL keeps it as the one it hands errors on to and
// puts back when it closes the display. A late refusal there (SDL wakes its
// wait with an event sent to the window over a second connection, which may
// arrive after the window is gone) is then noted instead of ending the
// process with status 1. libX11 stays loaded for SDL, which loads the same.
void hand_display_errors_to_program() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0) return;
    static void* const x11 = ::dlopen("libX11.so.6", RTLD_LAZY);
    if (x11 == nullptr) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(x11, "XSetErrorHandler"))) set(on_display_error);
}

// SDL reaches the X display through the libX11 it loaded; its error handlers
// are replaced there.
void catch_display_loss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"))) set(on_display_lost);
    if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(x11, "XSetErrorHandler"))) set(on_display_error);
    x_sync = reinterpret_cast<XSyncCall>(::dlsym(x11, "XSync"));
    ::dlclose(x11);
}

// Whether a window manager runs that may decorate the window. Under X only
// one that says it runs (window_manager.h); elsewhere (Wayland) the
// compositor's word on decorations is taken as it comes.
bool manager_decorates(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return false;
    if (info.subsystem != SDL_SYSWM_X11) return true;
    return x_window_manager_running(info.info.x11.display);
}

class WindowFrontend final : public Frontend {
public:
    WindowFrontend() = default;
    ~WindowFrontend() override { close(); }
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    bool open(const WindowOptions& options, std::string& error);
    void present() override { present_rows(); }
    void wait_input(int timeout_ms) override;
    void shutdown() override { close(); }

    int present_rows();
    void redraw_all();
    bool read_pixels(std::vector<std::uint8_t>& rgb, int& width, int& height);

private:
    void close();
    void handle(const SDL_Event& e);
    void toggle_fullscreen();
    bool cursor_lit() const;
    int ms_to_blink() const;
    void push_lines(int first_line, int last_line, int first_x = 0, int last_x = kFrameWidth - 1);
    void place_text_input();
    bool place_frame();
    void fit_with_borders();
    bool map_colours();
    void show(bool all);

    SDL_Window* window_ = nullptr;
    // The frame as composed (frame.h's colour numbers), drawn straight into
    // the window's surface (SDL's own framebuffer for it, which goes to the
    // display as it is): spread over the size it is drawn at, each drawn
    // pixel the frame pixel under its centre, the rest black. Where the
    // window's pixels are not 4 bytes, it is drawn in a canvas of its own,
    // which SDL converts into the window's.
    std::vector<std::uint8_t> colours_ = std::vector<std::uint8_t>(kFramePixels, 0);
    bool composed_ = false;  // colours_ holds a picture
    SDL_Surface* surface_ = nullptr;     // the window's, SDL's to free
    SDL_Surface* own_canvas_ = nullptr;  // ours, where the window's pixels are not 4 bytes
    SDL_Surface* canvas_ = nullptr;      // surface_ or own_canvas_
    bool surface_stale_ = false;         // the window's size changed: SDL makes its surface anew
    Uint32 pixel_of_[kFrameColours] = {};  // each colour number's pixel in canvas_
    WindowPlacement placed_;
    std::vector<int> source_x_, source_y_;
    std::vector<SDL_Rect> changed_;  // the canvas's rectangles drawn since they were last shown
    std::vector<std::uint8_t> row_before_ = std::vector<std::uint8_t>(static_cast<std::size_t>(kFrameCellH) * kFrameWidth);
    WindowXPut x_put_;  // small changes to an X display, unwaited
    std::unique_ptr<ShownScreen> shown_ = std::make_unique<ShownScreen>();
    WindowKeyboard keyboard_;
    // The X input method, where the window holds one (window_xim.h). A key
    // whose raw X key press SDL passed on is the user's; one that came
    // without (the input method took it) is held back: it is the user's
    // after all when the input method hands the press back, else the input
    // method's (a RETURN or ESC that ends its composition).
    WindowXim xim_;
    bool raw_key_ = false;
    std::optional<SDL_Event> held_key_;
    void handle_raw_x_event(const SDL_SysWMmsg& msg);
    void key_down(const SDL_Event& e);
    void update_composing();
    bool needs_render_ = true;
    ScreenRect usable_;              // the display's usable area when the window opened
    Uint64 fit_borders_until_ = 0;   // while the start's fit waits for the decorations (0: done)
    Uint64 blink_epoch_ = 0;  // when the cursor last came to its place, lit
    bool report_first_present_ = false;
    void shown_first();
};

bool is_set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

// A display to open: X or Wayland named.
bool display_set() { return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY"); }

constexpr const char* kNoDisplay = "can't open a window: no display (DISPLAY or WAYLAND_DISPLAY is not set)";

// The displays named that did not answer, as the message says it.
std::string unreachable_display_message() {
    if (!display_set()) return kNoDisplay;
    std::string tried;
    if (is_set("DISPLAY")) tried = std::string("no X server answered on display ") + std::getenv("DISPLAY");
    if (is_set("WAYLAND_DISPLAY")) {
        if (!tried.empty()) tried += " and ";
        tried += std::string("no Wayland compositor answered on ") + std::getenv("WAYLAND_DISPLAY");
    }
    return "can't open a window: " + tried;
}

// While SDL looks for a display, what it and the libraries it loads write to
// standard error (libwayland's "XDG_RUNTIME_DIR is invalid", Xlib's own
// lines) goes nowhere: the program says in one line what failed.
// KEGWISE_SDL_LOG=1 lets them through, and SDL's log too.
class QuietStderr {
public:
    QuietStderr() {
        if (is_set("KEGWISE_SDL_LOG")) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool WindowFrontend::open(const WindowOptions& options, std::string& error) {
    display_lost = false;
    display_refused = false;
    if (!display_set() && !is_set("SDL_VIDEODRIVER")) {
        error = kNoDisplay;
        return false;
    }
    // A 640 x 400 picture scaled by whole factors needs no graphics processor:
    // it is drawn into the window's surface, which goes straight to the
    // display, without a GL context and its threads (a GL driver without
    // hardware renders in software at many times the cost).
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (is_set("KEGWISE_SDL_LOG")) SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
    hand_display_errors_to_program();
    int init = 0;
    {
        QuietStderr quiet;
        XimKeptFromSdl xim_is_the_windows;
        init = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (init != 0) {
        error = is_set("SDL_VIDEODRIVER") ? std::string("can't open a window: ") + SDL_GetError()
                                          : unreachable_display_message();
        return false;
    }
    // With no display SDL falls back to its offscreen driver, a window no one
    // sees; that one only when SDL_VIDEODRIVER asks for it (tests, tools).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strcmp(asked, driver) != 0)) {
        error = unreachable_display_message();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The start: --scale's whole factor, else the size the display's usable
    // area gives the frame.
    int width = kFrameWidth * options.scale, height = kFrameHeight * options.scale;
    if (options.scale <= 0) {
        SDL_Rect usable{0, 0, kFrameWidth * kStartScale, kFrameHeight * kStartScale};
        SDL_GetDisplayUsableBounds(0, &usable);
        usable_ = ScreenRect{usable.x, usable.y, usable.w, usable.h};
        const ScreenRect area = window_start_area(usable_, WindowBorders{});
        width = area.w;
        height = area.h;
    }
    window_ = SDL_CreateWindow("Kegwise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) place_frame();
    // A window manager's decorations are known once it has taken the window
    // in (shortly after it is shown): the window is then fitted again with
    // them inside the usable area.
    if (window_ != nullptr && options.scale <= 0 && manager_decorates(window_))
        fit_borders_until_ = SDL_GetTicks64() + kBordersWaitMs;
    if (canvas_ == nullptr) {
        error = std::string("can't open a window: ") + SDL_GetError();
        close();
        return false;
    }
    catch_display_loss();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
            x_put_.open(info.info.x11.display, info.info.x11.window);
    }
    if (xim_named() && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        std::string why_not;
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
            xim_.open(info.info.x11.display, info.info.x11.window, why_not))
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        else if (!why_not.empty())
            std::fprintf(stderr, "kegwise: %s\n", why_not.c_str());
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth, kFrameHeight);
    SDL_StartTextInput();
    blink_epoch_ = SDL_GetTicks64();
    report_first_present_ = is_set("KEGWISE_FIRST_PRESENT_TIME");
    return true;
}

// KEGWISE_FIRST_PRESENT_TIME=1 (the benchmarks): when the first picture has
// been shown, its time on the monotonic clock goes to standard error as
// "first present NS", to be set beside the time the process was started.
void WindowFrontend::shown_first() {
    report_first_present_ = false;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first present %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

void WindowFrontend::close() {
    if (own_canvas_ != nullptr) SDL_FreeSurface(own_canvas_);  // memory only
    own_canvas_ = nullptr;
    canvas_ = nullptr;
    surface_ = nullptr;
    if (display_lost) {  // the display is gone with everything SDL had on it
        xim_.abandon();
        x_put_.close();
        window_ = nullptr;
        return;
    }
    void* x_display = nullptr;
    if (display_refused && window_ != nullptr && x_sync != nullptr) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
            x_display = info.info.x11.display;
    }
    if (display_refused) xim_.abandon();  // its window may be gone
    xim_.close();
    x_put_.close();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // A window already gone: its last requests are refused, and the refusals
    // are taken in here, while this program's handler is in place. The
    // display is then left open for the ending process to close, since SDL
    // would put Xlib's default handler back first, which ends the process
    // with status 1 at a late refusal of any of SDL's connections.
    if (x_display != nullptr) x_sync(x_display, 0);
    const bool quit_video = !display_refused && window_ != nullptr;
    if (quit_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
}

bool WindowFrontend::cursor_lit() const {
    return text_screen.cursor.shown && ((SDL_GetTicks64() - blink_epoch_) / kBlinkMs) % 2 == 0;
}

int WindowFrontend::ms_to_blink() const {
    return static_cast<int>(kBlinkMs - (SDL_GetTicks64() - blink_epoch_) % kBlinkMs) + 1;
}

// The composed frame's lines first_line..last_line onto the drawn lines
// that show them; what is to go to the display is the part of them that
// shows the frame's columns first_x..last_x (the rest shows what it showed).
void WindowFrontend::push_lines(int first_line, int last_line, int first_x, int last_x) {
    const DrawnLines lines = window_drawn_lines(source_y_, first_line, last_line);
    if (canvas_ == nullptr || lines.first > lines.last) return;
    if (SDL_MUSTLOCK(canvas_) && SDL_LockSurface(canvas_) != 0) return;
    auto* at = static_cast<std::uint8_t*>(canvas_->pixels) +
               static_cast<std::size_t>(placed_.y + lines.first) * canvas_->pitch + static_cast<std::size_t>(placed_.x) * 4;
    window_spread_lines(colours_, lines, source_x_, source_y_, pixel_of_, at, canvas_->pitch);
    if (SDL_MUSTLOCK(canvas_)) SDL_UnlockSurface(canvas_);
    const DrawnLines cols = window_drawn_lines(source_x_, first_x, last_x);
    if (cols.first > cols.last) return;
    changed_.push_back(SDL_Rect{placed_.x + cols.first, placed_.y + lines.first, cols.last - cols.first + 1,
                                lines.last - lines.first + 1});
}

// Places the frame in the window's surface as it is now; true when the
// surface or the place changed: the surface black and, once composed, the
// whole frame drawn anew.
bool WindowFrontend::place_frame() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return false;
    const WindowPlacement p = window_place_frame(surface->w, surface->h);
    if (!surface_stale_ && surface == surface_ && canvas_ != nullptr && canvas_->w == surface->w &&
        canvas_->h == surface->h && p == placed_)
        return false;
    surface_stale_ = false;
    if (own_canvas_ != nullptr) SDL_FreeSurface(own_canvas_);
    own_canvas_ = nullptr;
    surface_ = surface;
    canvas_ = surface;
    if (surface->format->BytesPerPixel != 4) {
        own_canvas_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
        canvas_ = own_canvas_;
    }
    if (canvas_ == nullptr) return false;
    placed_ = p;
    source_x_ = window_source_pixels(p.w, kFrameWidth);
    source_y_ = window_source_pixels(p.h, kFrameHeight);
    map_colours();
    if (p.x > 0 || p.y > 0 || p.w < canvas_->w || p.h < canvas_->h)
        SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
    changed_.assign(1, SDL_Rect{0, 0, canvas_->w, canvas_->h});
    if (composed_) push_lines(0, kFrameHeight - 1);
    return true;
}

// Each colour number's pixel in the canvas's format, from the colours as
// they are now; true when one of them changed.
bool WindowFrontend::map_colours() {
    const FrameColours rgb = frame_colours(graphics);
    bool changed = false;
    for (int i = 0; i < kFrameColours; ++i) {
        const Uint32 pixel = SDL_MapRGB(canvas_->format, rgb[i][0], rgb[i][1], rgb[i][2]);
        changed = changed || pixel != pixel_of_[i];
        pixel_of_[i] = pixel;
    }
    return changed;
}

// What was drawn since it was last shown goes to the display (all of the
// window's picture again after an exposure).
void WindowFrontend::show(bool all) {
    if (canvas_ == nullptr) return;
    if (all) changed_.assign(1, SDL_Rect{0, 0, canvas_->w, canvas_->h});
    if (changed_.empty()) return;
    if (own_canvas_ != nullptr)
        for (SDL_Rect r : changed_) SDL_BlitSurface(own_canvas_, &r, surface_, &r);
    std::size_t bytes = 0;
    for (const SDL_Rect& r : changed_) bytes += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4;
    if (!all && bytes <= kUnwaitedPutBytes && x_put_.is_open() && surface_->format->BytesPerPixel == 4) {
        std::vector<WindowXPut::Rect> rects;
        for (const SDL_Rect& r : changed_) rects.push_back({r.x, r.y, r.w, r.h});
        if (x_put_.put(surface_->pixels, surface_->w, surface_->h, surface_->pitch, rects.data(),
                       static_cast<int>(rects.size()))) {
            changed_.clear();
            return;
        }
    }
    SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
    changed_.clear();
}

// The input method's candidates open beside the text cursor.
void WindowFrontend::place_text_input() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const WindowPlacement p = window_place_frame(w, h);
    const TextCursor& c = text_screen.cursor;
    const int x0 = c.col * kFrameCellW * p.w / kFrameWidth, x1 = (c.col + 1) * kFrameCellW * p.w / kFrameWidth;
    const int y0 = c.row * kFrameCellH * p.h / kFrameHeight, y1 = (c.row + 1) * kFrameCellH * p.h / kFrameHeight;
    SDL_Rect r{p.x + x0, p.y + y0, x1 - x0, y1 - y0};
    SDL_SetTextInputRect(&r);
    // The baseline of a 16-line cell is its line 13, scaled as the cell is.
    xim_.place_spot(r.x, p.y + (c.row * kFrameCellH + 13) * p.h / kFrameHeight);
}

// The start's fit, once the window manager has said its decorations: the
// window's size and place for the usable area less them, so that its title
// bar and its bottom rows are on the screen. Without decorations (no window
// manager, or one that says none) the window stays as it opened.
void WindowFrontend::fit_with_borders() {
    if (fit_borders_until_ == 0) return;
    if (SDL_GetTicks64() > fit_borders_until_ ||
        (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
        fit_borders_until_ = 0;
        return;
    }
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) {
        fit_borders_until_ = 0;
        return;
    }
    if (b.top <= 0 && b.left <= 0 && b.bottom <= 0 && b.right <= 0) return;
    fit_borders_until_ = 0;
    const ScreenRect area = window_start_area(usable_, b);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    if (ScreenRect{x, y, w, h} == area) return;
    SDL_SetWindowSize(window_, area.w, area.h);
    SDL_SetWindowPosition(window_, area.x, area.y);
}

// Only the text rows whose cells, plane pixels or cursor changed are composed
// and uploaded; with nothing changed and nothing to repaint, nothing is drawn.
int WindowFrontend::present_rows() {
    if (window_ == nullptr) return 0;
    if (!same_cursor_place(text_screen.cursor, shown_->cursor)) blink_epoch_ = SDL_GetTicks64();
    const bool lit = cursor_lit();
    bool dirty[kTextRows] = {};
    mark_changed_rows(*shown_, lit, dirty);
    int rows = 0;
    for (int r = 0; r < kTextRows; ++r) rows += dirty[r] ? 1 : 0;
    // The colours as they are now: a change of them marks every row, and
    // every pixel of it goes to the display.
    const bool recoloured = rows > 0 && canvas_ != nullptr && map_colours();
    // Each row's frame columns that changed (first > last: none).
    int first_x[kTextRows], last_x[kTextRows];
    for (int r = 0; r < kTextRows; ++r) {
        first_x[r] = kFrameWidth;
        last_x[r] = -1;
        if (!dirty[r]) continue;
        std::uint8_t* row = colours_.data() + static_cast<std::size_t>(r) * kFrameCellH * kFrameWidth;
        std::memcpy(row_before_.data(), row, row_before_.size());
        compose_frame_rows(colours_, r, r, lit);
        if (!composed_ || recoloured) {
            first_x[r] = 0;
            last_x[r] = kFrameWidth - 1;
            continue;
        }
        for (int y = 0; y < kFrameCellH; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                if (row[y * kFrameWidth + x] != row_before_[static_cast<std::size_t>(y) * kFrameWidth + x]) {
                    first_x[r] = std::min(first_x[r], x);
                    last_x[r] = std::max(last_x[r], x);
                }
    }
    composed_ = true;
    if (!place_frame()) {  // else pushed whole
        for (int r = 0; r < kTextRows;) {
            if (first_x[r] > last_x[r]) {
                ++r;
                continue;
            }
            int last = r, from = first_x[r], to = last_x[r];
            while (last + 1 < kTextRows && first_x[last + 1] <= last_x[last + 1]) {
                ++last;
                from = std::min(from, first_x[last]);
                to = std::max(to, last_x[last]);
            }
            push_lines(r * kFrameCellH, (last + 1) * kFrameCellH - 1, from, to);
            r = last + 1;
        }
    }
    if (rows > 0 || !shown_->valid) {
        if (!same_cursor_place(shown_->cursor, text_screen.cursor)) place_text_input();
        note_shown(*shown_, lit);
    }
    if (rows == 0 && !needs_render_) return 0;
    show(needs_render_);
    if (report_first_present_) shown_first();
    needs_render_ = false;
    return rows;
}

void WindowFrontend::redraw_all() {
    shown_->valid = false;
    present_rows();
}

bool WindowFrontend::read_pixels(std::vector<std::uint8_t>& rgb, int& width, int& height) {
    if (window_ == nullptr) return false;
    place_frame();
    show(false);
    if (canvas_ == nullptr) return false;
    width = canvas_->w;
    height = canvas_->h;
    rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    if (SDL_MUSTLOCK(canvas_) && SDL_LockSurface(canvas_) != 0) return false;
    const bool ok = SDL_ConvertPixels(width, height, canvas_->format->format, canvas_->pixels, canvas_->pitch,
                                      SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) == 0;
    if (SDL_MUSTLOCK(canvas_)) SDL_UnlockSurface(canvas_);
    return ok;
}

void WindowFrontend::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needs_render_ = true;
}

void WindowFrontend::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: kit_exit(0);
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) kit_exit(0);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_ = WindowKeyboard{};
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            surface_stale_ = true;
            place_text_input();
        }
        fit_with_borders();
        needs_render_ = true;
        break;
    case SDL_SYSWMEVENT:
        if (e.syswm.msg != nullptr) handle_raw_x_event(*e.syswm.msg);
        break;
    case SDL_KEYDOWN:
        if (xim_.is_open() && !raw_key_) {  // the input method took it
            held_key_ = e;
            break;
        }
        raw_key_ = false;
        key_down(e);
        break;
    case SDL_KEYUP:
    case SDL_TEXTINPUT: window_feed_event(keyboard_, e, SDL_GetModState()); break;
    default: break;  // the input method shows its composition itself (SDL_HINT_IME_SHOW_UI)
    }
}

void WindowFrontend::key_down(const SDL_Event& e) {
    if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (e.key.repeat == 0) toggle_fullscreen();
        return;
    }
    window_feed_event(keyboard_, e, SDL_GetModState());
}

// A raw X key press: SDL's key event for it follows at once (in the queue
// already), unless SDL took the press for one it had sent while the input
// method held it, which the input method has now handed back. Key code 0
// carries the input method's committed text, typed whole.
void WindowFrontend::handle_raw_x_event(const SDL_SysWMmsg& msg) {
    if (!xim_.is_open() || msg.subsystem != SDL_SYSWM_X11) return;
    XEvent event = msg.msg.x11.event;
    const int code = x_key_press_code(&event);
    if (code < 0) return;
    if (code == 0) {
        held_key_.reset();
        window_type_text(xim_.committed(&event), window_modifiers(SDL_GetModState()), kKeyUnknown);
        return;
    }
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_KEYDOWN) {
        raw_key_ = true;
        return;
    }
    constexpr Uint32 kHandedBackWithinMs = 500;
    if (held_key_ && SDL_GetTicks() - held_key_->key.timestamp <= kHandedBackWithinMs) key_down(*held_key_);
    held_key_.reset();
}

// The input method composes only while a text field is edited in a window
// that has the keyboard.
void WindowFrontend::update_composing() {
    if (!xim_.is_open()) return;
    xim_.compose(console_text_field() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
}

// Sleeps in SDL_WaitEventTimeout until an event, the next blink of a shown
// cursor or the end of the wait; returns as soon as the console has input.
void WindowFrontend::wait_input(int timeout_ms) {
    if (window_ == nullptr) return;
    const Uint64 start = SDL_GetTicks64();
    const int limit = timeout_ms < 0 ? -1 : std::max(timeout_ms, kPollWaitMs);
    update_composing();
    for (;;) {
        const int elapsed = static_cast<int>(SDL_GetTicks64() - start);
        int wait = limit < 0 ? kLongestSleepMs : std::max(0, limit - elapsed);
        if (text_screen.cursor.shown) wait = std::min(wait, ms_to_blink());
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait) != 0) {
            handle(e);
            while (!console_has_input() && SDL_PollEvent(&e) != 0) handle(e);
        }
        if (display_refused) kit_exit(0);
        fit_with_borders();
        if (console_has_input()) return;
        present_rows();  // a blink, a repaint after an exposure or a resize
        if (limit >= 0 && static_cast<int>(SDL_GetTicks64() - start) >= limit) return;
    }
}

}  // namespace

std::unique_ptr<Frontend> make_window_frontend(const WindowOptions& options, std::string& error) {
    auto fe = std::make_unique<WindowFrontend>();
    if (!fe->open(options, error)) return nullptr;
    return fe;
}

bool window_read_pixels(Frontend& fe, std::vector<std::uint8_t>& rgb, int& width, int& height) {
    auto* w = dynamic_cast<WindowFrontend*>(&fe);
    return w != nullptr && w->read_pixels(rgb, width, height);
}

int window_present_rows(Frontend& fe) {
    auto* w = dynamic_cast<WindowFrontend*>(&fe);
    return w != nullptr ? w->present_rows() : 0;
}

void window_redraw_all(Frontend& fe) {
    if (auto* w = dynamic_cast<WindowFrontend*>(&fe)) w->redraw_all();
}
