#include "platform/window/window_x_put.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace {

// Xlib as SDL loaded it: looked up, not linked (window_xim.cpp does the same).
struct XPutCalls {
    XImage* (*create_image)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int) = nullptr;
    int (*put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
    int (*flush)(Display*) = nullptr;
    Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    bool ok = false;
};

template <class F>
void look_up(void* lib, const char* name, F& f, bool& ok) {
    f = reinterpret_cast<F>(::dlsym(lib, name));
    if (f == nullptr) ok = false;
}

const XPutCalls& xlib() {
    static const XPutCalls calls = [] {
        XPutCalls c;
        void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) return c;
        c.ok = true;
        look_up(lib, "XCreateImage", c.create_image, c.ok);
        look_up(lib, "XPutImage", c.put_image, c.ok);
        look_up(lib, "XFlush", c.flush, c.ok);
        look_up(lib, "XGetWindowAttributes", c.get_window_attributes, c.ok);
        ::dlclose(lib);  // SDL keeps it loaded
        return c;
    }();
    return calls;
}

}  // namespace

struct XPutState {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    // The screen's default GC: Xlib's own, made with the display, so that
    // nothing is left to free when the display is lost.
    GC gc = nullptr;
};

namespace {

// An image header over the picture's pixels, which it does not own.
XImage* image_over(const XPutState& s, const void* pixels, int w, int h, int pitch) {
    XImage* image = xlib().create_image(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0,
                                        static_cast<char*>(const_cast<void*>(pixels)), static_cast<unsigned>(w),
                                        static_cast<unsigned>(h), 32, pitch);
    if (image == nullptr) return nullptr;
    // The pixels are in this machine's byte order, as SDL writes them.
    image->byte_order = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? MSBFirst : LSBFirst;
    return image;
}

// Frees the header only: the pixels stay SDL's.
void drop_header(XImage* image) {
    image->data = nullptr;
    XDestroyImage(image);
}

}  // namespace

WindowXPut::WindowXPut() = default;
WindowXPut::~WindowXPut() = default;

bool WindowXPut::open(void* display, unsigned long window) {
    close();
    const XPutCalls& x = xlib();
    if (!x.ok || display == nullptr || window == 0) return false;
    auto s = std::make_unique<XPutState>();
    s->display = static_cast<Display*>(display);
    s->window = window;
    XWindowAttributes attributes{};
    if (x.get_window_attributes(s->display, s->window, &attributes) == 0) return false;
    s->visual = attributes.visual;
    s->depth = attributes.depth;
    // The default GC serves drawables of the screen's own depth only.
    if (attributes.screen == nullptr || attributes.depth != DefaultDepthOfScreen(attributes.screen)) return false;
    s->gc = DefaultGCOfScreen(attributes.screen);
    // Only where the display keeps the window's pixels in 4 bytes, as the surface holds them.
    char probe[4] = {};
    XImage* image = image_over(*s, probe, 1, 1, 4);
    if (image == nullptr) return false;
    const bool four_bytes = image->bits_per_pixel == 32;
    drop_header(image);
    if (!four_bytes || s->gc == nullptr) return false;
    state_ = std::move(s);
    return true;
}

void WindowXPut::close() { state_.reset(); }

bool WindowXPut::put(const void* pixels, int w, int h, int pitch, const Rect* rects, int count) {
    if (!state_ || pixels == nullptr) return false;
    XImage* image = image_over(*state_, pixels, w, h, pitch);
    if (image == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        const Rect& r = rects[i];
        if (r.w <= 0 || r.h <= 0) continue;
        xlib().put_image(state_->display, state_->window, state_->gc, image, r.x, r.y, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    }
    drop_header(image);
    xlib().flush(state_->display);
    return true;
}
