#pragma once
// The X input method of the window (XIM: uim, kinput2 and the like, named by
// XMODIFIERS), held by the window itself rather than by SDL, so that it
// composes only while a text field is being edited: its input context has
// the focus then, and on every other screen keys reach SDL as plain keys.
// Where the input method offers it, the composition is drawn over the
// spot: at the field's cursor.
//
// SDL is kept from opening any input method itself (its own context would
// compose everywhere); this one is opened on SDL's X window. Keys the input
// method takes never arrive as X key presses to SDL's event queue of raw
// events; its committed text arrives as a key press of key code 0, looked
// up here.
#include <memory>
#include <string>

// Whether XMODIFIERS names an X input method this window holds itself (not
// ibus or fcitx, which SDL speaks to over D-Bus, nor "none").
bool xim_named();

// For the time SDL opens its video: XMODIFIERS names an input method no
// server has (SDL then opens none), then as it was.
class XimKeptFromSdl {
public:
    XimKeptFromSdl();
    ~XimKeptFromSdl();
    XimKeptFromSdl(const XimKeptFromSdl&) = delete;
    XimKeptFromSdl& operator=(const XimKeptFromSdl&) = delete;

private:
    bool kept_ = false;
    std::string was_;
};

struct XimState;

class WindowXim {
public:
    WindowXim();
    ~WindowXim();
    WindowXim(const WindowXim&) = delete;
    WindowXim& operator=(const WindowXim&) = delete;

    // Opens the input method XMODIFIERS names on the X window `window` of
    // `display` (Xlib's Display* and Window); false when there is none, with
    // the reason in `why_not` where the user can mend it (the locale the
    // input method needs is not installed, no input method answered).
    bool open(void* display, unsigned long window, std::string& why_not);
    bool is_open() const { return state_ != nullptr; }
    // Where the composition goes, when the input method draws it where it is
    // told: the text cursor's left edge and the baseline of its cell, in the
    // window's pixels.
    void place_spot(int x, int baseline);
    // The input method composes (its context has the focus) or not. Losing
    // the focus drops what it was composing.
    void compose(bool on);
    // The text committed by the input method with this X key press (an
    // XEvent of type KeyPress and key code 0), as UTF-8; empty when none.
    std::string committed(void* key_press_event);
    // Closes the input method (before the display is closed).
    void close();
    // Forgets it without a word to the display, which is gone.
    void abandon();

private:
    std::unique_ptr<XimState> state_;
    bool composing_ = false;
};

// The X event's key code when it is a key press, -1 for any other event.
int x_key_press_code(const void* xevent);
