#pragma once
// Whether a window manager runs on an X display: one that says so as the
// EWMH asks (_NET_SUPPORTING_WM_CHECK on the root window). Only such a
// manager puts decorations around the window and says their size.

// `display` is Xlib's Display*; false where it cannot be asked.
bool x_window_manager_running(void* display);
