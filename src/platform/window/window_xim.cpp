#include "platform/window/window_xim.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Xlib as SDL loaded it: the functions are looked up, not linked, so that the
// window module needs no more than SDL brings.
struct XlibCalls {
    XIM (*open_im)(Display*, XrmDatabase, char*, char*) = nullptr;
    Status (*close_im)(XIM) = nullptr;
    XIC (*create_ic)(XIM, ...) = nullptr;
    void (*destroy_ic)(XIC) = nullptr;
    void (*set_ic_focus)(XIC) = nullptr;
    void (*unset_ic_focus)(XIC) = nullptr;
    char* (*utf8_reset_ic)(XIC) = nullptr;
    int (*utf8_lookup_string)(XIC, XKeyPressedEvent*, char*, int, KeySym*, Status*) = nullptr;
    char* (*set_locale_modifiers)(const char*) = nullptr;
    char* (*get_im_values)(XIM, ...) = nullptr;
    char* (*set_ic_values)(XIC, ...) = nullptr;
    XVaNestedList (*create_nested_list)(int, ...) = nullptr;
    XFontSet (*create_font_set)(Display*, const char*, char***, int*, char**) = nullptr;
    void (*free_font_set)(Display*, XFontSet) = nullptr;
    void (*free_string_list)(char**) = nullptr;
    int (*free)(void*) = nullptr;
    bool ok = false;
};

template <class F>
void look_up(void* lib, const char* name, F& f, bool& ok) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    if (f == nullptr) ok = false;
}

const XlibCalls& xlib() {
    static const XlibCalls calls = [] {
        XlibCalls c;
        void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) return c;
        c.ok = true;
        look_up(lib, "XOpenIM", c.open_im, c.ok);
        look_up(lib, "XCloseIM", c.close_im, c.ok);
        look_up(lib, "XCreateIC", c.create_ic, c.ok);
        look_up(lib, "XDestroyIC", c.destroy_ic, c.ok);
        look_up(lib, "XSetICFocus", c.set_ic_focus, c.ok);
        look_up(lib, "XUnsetICFocus", c.unset_ic_focus, c.ok);
        look_up(lib, "Xutf8ResetIC", c.utf8_reset_ic, c.ok);
        look_up(lib, "Xutf8LookupString", c.utf8_lookup_string, c.ok);
        look_up(lib, "XSetLocaleModifiers", c.set_locale_modifiers, c.ok);
        look_up(lib, "XGetIMValues", c.get_im_values, c.ok);
        look_up(lib, "XSetICValues", c.set_ic_values, c.ok);
        look_up(lib, "XVaCreateNestedList", c.create_nested_list, c.ok);
        look_up(lib, "XCreateFontSet", c.create_font_set, c.ok);
        look_up(lib, "XFreeFontSet", c.free_font_set, c.ok);
        look_up(lib, "XFreeStringList", c.free_string_list, c.ok);
        look_up(lib, "XFree", c.free, c.ok);
        ::dlclose(lib);  // SDL keeps it loaded
        return c;
    }();
    return calls;
}

// The input method's name in XMODIFIERS ("@im=NAME"), empty when none.
std::string im_name(const char* modifiers) {
    if (modifiers == nullptr) return {};
    const char* at = std::strstr(modifiers, "@im=");
    if (at == nullptr) return {};
    at += 4;
    return std::string(at, std::strcspn(at, "@"));
}

}  // namespace

struct XimState {
    Display* display = nullptr;
    XIM im = nullptr;
    XIC ic = nullptr;
    XFontSet font_set = nullptr;  // the composition's font, over the spot only
    bool over_the_spot = false;   // the input method draws the composition at the spot given
};

namespace {

// The locale the user's environment names for characters, as setlocale
// reads it: LC_ALL, else LC_CTYPE, else LANG.
std::string locale_named() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v != nullptr && *v != 0) return v;
    return "C";
}

// Whether the input method offers the input style.
bool offers(const XlibCalls& x, XIM im, XIMStyle style) {
    XIMStyles* styles = nullptr;
    bool offered = false;
    if (x.get_im_values(im, XNQueryInputStyle, &styles, nullptr) == nullptr && styles != nullptr) {
        for (unsigned short i = 0; i < styles->count_styles; ++i) offered |= styles->supported_styles[i] == style;
        x.free(styles);
    }
    return offered;
}

// Over the spot: the input method draws the composition where it is told,
// at the field's cursor, in a font set of the user's locale (any 16-pixel
// font, else any font, for each of its character sets).
XIC create_over_the_spot(const XlibCalls& x, XimState& state, Window window) {
    char** missing = nullptr;
    int missing_count = 0;
    char* default_text = nullptr;
    state.font_set = x.create_font_set(state.display, "-*-*-medium-r-normal--16-*-*-*-*-*-*-*,-*-*-*-*-*--16-*,*",
                                       &missing, &missing_count, &default_text);
    if (missing != nullptr) x.free_string_list(missing);
    if (state.font_set == nullptr) return nullptr;
    XPoint spot{0, 0};
    XVaNestedList preedit = x.create_nested_list(0, XNSpotLocation, &spot, XNFontSet, state.font_set, nullptr);
    if (preedit == nullptr) return nullptr;
    XIC ic = x.create_ic(state.im, XNInputStyle, XIMPreeditPosition | XIMStatusNothing, XNClientWindow, window,
                         XNFocusWindow, window, XNPreeditAttributes, preedit, nullptr);
    x.free(preedit);
    return ic;
}

}  // namespace

bool xim_named() {
    const std::string name = im_name(std::getenv("XMODIFIERS"));
    return !name.empty() && name != "none" && name.rfind("ibus", 0) != 0 && name.rfind("fcitx", 0) != 0;
}

XimKeptFromSdl::XimKeptFromSdl() {
    if (!xim_named()) return;
    was_ = std::getenv("XMODIFIERS");
    // An input method of a name no server has: SDL's XOpenIM finds none and
    // SDL keeps no input context of its own ("@im=none" would give it Xlib's
    // local one, which takes any key press of key code 0, the input method's
    // commit included, for a composed character of its own).
    kept_ = ::setenv("XMODIFIERS", "@im=kegwise-window-holds-it", 1) == 0;
}

XimKeptFromSdl::~XimKeptFromSdl() {
    if (kept_) ::setenv("XMODIFIERS", was_.c_str(), 1);
}

WindowXim::WindowXim() = default;
WindowXim::~WindowXim() { close(); }

bool WindowXim::open(void* display, unsigned long window, std::string& why_not) {
    close();
    why_not.clear();
    const XlibCalls& x = xlib();
    if (!x.ok || display == nullptr || !xim_named()) return false;
    const std::string im_is = "the input method XMODIFIERS names (" + std::string(std::getenv("XMODIFIERS")) + ")";
    // As SDL opens its own: in the user's locale, with the user's modifiers;
    // both put back after. The input method and its font set are made there.
    const char* locale_now = std::setlocale(LC_ALL, nullptr);
    const std::string locale_was = locale_now != nullptr ? locale_now : "C";
    const char* modifiers_now = x.set_locale_modifiers(nullptr);
    const std::string modifiers_was = modifiers_now != nullptr ? modifiers_now : "";
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::setlocale(LC_ALL, locale_was.c_str());
        why_not = im_is + " needs the locale " + locale_named() +
                  ", which is not installed (locale -a lists those that are): the window has no input method";
        return false;
    }
    x.set_locale_modifiers("");
    auto state = std::make_unique<XimState>();
    state->display = static_cast<Display*>(display);
    char name[] = "kegwise", cls[] = "Kegwise";
    state->im = x.open_im(state->display, nullptr, name, cls);
    if (state->im != nullptr && offers(x, state->im, XIMPreeditPosition | XIMStatusNothing)) {
        state->ic = create_over_the_spot(x, *state, static_cast<Window>(window));
        state->over_the_spot = state->ic != nullptr;
    }
    std::setlocale(LC_ALL, locale_was.c_str());
    x.set_locale_modifiers(modifiers_was.c_str());
    if (state->im == nullptr) {
        why_not = im_is + " did not answer in the locale " + locale_named() + ": the window has no input method";
        return false;
    }
    // Else the input method shows its composition and candidates in windows
    // of its own: the style that asks nothing of this window.
    const XIMStyle nothing = XIMPreeditNothing | XIMStatusNothing;
    if (state->ic == nullptr && offers(x, state->im, nothing))
        state->ic = x.create_ic(state->im, XNInputStyle, nothing, XNClientWindow, static_cast<Window>(window),
                                XNFocusWindow, static_cast<Window>(window), nullptr);
    if (state->ic == nullptr) {
        state_ = std::move(state);
        close();
        why_not = im_is + " offers no input style this window can use: the window has no input method";
        return false;
    }
    x.unset_ic_focus(state->ic);
    state_ = std::move(state);
    composing_ = false;
    return true;
}

void WindowXim::place_spot(int x_pixel, int baseline) {
    if (!state_ || !state_->over_the_spot) return;
    const XlibCalls& x = xlib();
    XPoint spot{static_cast<short>(x_pixel), static_cast<short>(baseline)};
    XVaNestedList preedit = x.create_nested_list(0, XNSpotLocation, &spot, nullptr);
    if (preedit == nullptr) return;
    x.set_ic_values(state_->ic, XNPreeditAttributes, preedit, nullptr);
    x.free(preedit);
}

void WindowXim::compose(bool on) {
    if (!state_ || on == composing_) return;
    const XlibCalls& x = xlib();
    if (on) {
        x.set_ic_focus(state_->ic);
    } else {
        if (char* dropped = x.utf8_reset_ic(state_->ic)) x.free(dropped);
        x.unset_ic_focus(state_->ic);
    }
    composing_ = on;
}

std::string WindowXim::committed(void* key_press_event) {
    if (!state_ || key_press_event == nullptr) return {};
    auto* key = static_cast<XKeyPressedEvent*>(key_press_event);
    const XlibCalls& x = xlib();
    std::string text(64, '\0');
    KeySym sym = 0;
    Status status = 0;
    int n = x.utf8_lookup_string(state_->ic, key, text.data(), static_cast<int>(text.size()), &sym, &status);
    if (status == XBufferOverflow) {
        text.assign(static_cast<std::size_t>(n) + 1, '\0');
        n = x.utf8_lookup_string(state_->ic, key, text.data(), static_cast<int>(text.size()), &sym, &status);
    }
    if ((status != XLookupChars && status != XLookupBoth) || n <= 0) return {};
    text.resize(static_cast<std::size_t>(n));
    return text;
}

void WindowXim::close() {
    if (!state_) return;
    const XlibCalls& x = xlib();
    if (state_->ic != nullptr) x.destroy_ic(state_->ic);
    if (state_->im != nullptr) x.close_im(state_->im);
    if (state_->font_set != nullptr) x.free_font_set(state_->display, state_->font_set);
    state_.reset();
    composing_ = false;
}

void WindowXim::abandon() {
    state_.reset();
    composing_ = false;
}

int x_key_press_code(const void* xevent) {
    const auto* e = static_cast<const XEvent*>(xevent);
    return e->type == KeyPress ? static_cast<int>(e->xkey.keycode) : -1;
}
