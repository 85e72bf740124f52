#pragma once
// Small pictures sent to the X display without waiting for its answer.
//
// SDL's update of a window surface waits for the display server after each
// picture (a round trip), so an idle window showing the clock would wake a
// second time each second only to read that answer. A small change (the
// clock's digits, a key typed) is sent here instead as a plain PutImage of
// the window surface's pixels, flushed and not waited for: Xlib copies the
// pixels into its request before it returns, so the surface may be drawn on
// again at once, and a refusal arrives as an error with the next events,
// as one of SDL's requests does.
#include <memory>

struct XPutState;

class WindowXPut {
public:
    WindowXPut();
    ~WindowXPut();
    WindowXPut(const WindowXPut&) = delete;
    WindowXPut& operator=(const WindowXPut&) = delete;

    // On the X window `window` of `display` (Xlib's Display* and Window).
    // False where pictures cannot be sent this way: Xlib lacks a call, the
    // window is not of its screen's depth, or its pixels are not 4 bytes.
    // Nothing is made on the display (the screen's own GC is used), so
    // nothing is left to free when the connection breaks.
    bool open(void* display, unsigned long window);
    bool is_open() const { return state_ != nullptr; }
    // Nothing more is sent; asks nothing of the display.
    void close();

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Sends the rectangles of the window's picture (w x h pixels of 4 bytes,
    // `pitch` bytes a line, at `pixels`: the window surface SDL made for
    // the window's visual) and flushes. False when not open.
    bool put(const void* pixels, int w, int h, int pitch, const Rect* rects, int count);

private:
    std::unique_ptr<XPutState> state_;
};
