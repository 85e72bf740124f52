/*
 * Answers from one property of the root window, read through Xlib functions that are looked up
 * once and shared by later calls; whatever fails on the way, from an unloaded library to a
 * property of the wrong shape, comes out as false.
 */
#include "platform/window/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// Xlib as SDL loaded it, looked up rather than linked (window_xim.cpp does so too).
struct ManagerCalls {
    Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
    Window (*default_root_window)(Display*) = nullptr;
    int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                               unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    bool ok = false;
};

const ManagerCalls& calls() {
    static const ManagerCalls c = [] {
        ManagerCalls m;
        // RTLD_NOLOAD gives a handle only if the library is already in the process. The static
        // keeps the first outcome, so a first call made before libX11 is loaded leaves the answer
        // false for the rest of the run.
        void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) return m;
        m.intern_atom = reinterpret_cast<decltype(m.intern_atom)>(::dlsym(lib, "XInternAtom"));
        m.default_root_window = reinterpret_cast<decltype(m.default_root_window)>(::dlsym(lib, "XDefaultRootWindow"));
        m.get_window_property = reinterpret_cast<decltype(m.get_window_property)>(::dlsym(lib, "XGetWindowProperty"));
        m.free = reinterpret_cast<decltype(m.free)>(::dlsym(lib, "XFree"));
        m.ok = m.intern_atom && m.default_root_window && m.get_window_property && m.free;
        ::dlclose(lib);  // SDL keeps it loaded
        return m;
    }();
    return c;
}

}  // namespace

bool x_window_manager_running(void* display) {
    const ManagerCalls& x = calls();
    if (!x.ok || display == nullptr) return false;
    auto* d = static_cast<Display*>(display);
    const Atom check = x.intern_atom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;  // no client ever named it: no manager said so
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const bool got = x.get_window_property(d, x.default_root_window(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                           &items, &left, &data) == Success;
    // A missing property still returns Success, with type None and no items, so type, format and
    // count must decide.
    const bool running = got && type == XA_WINDOW && format == 32 && items == 1;
    if (data != nullptr) x.free(data);
    return running;
}
