#pragma once
// The window front-end lives in a module of its own (kegwise-window.so, with
// SDL2 and its libraries behind it), loaded only by a run that opens the
// window: every other run starts without mapping any of them.
#include <memory>
#include <string>

#include "platform/machine/frontend.h"

struct WindowOptions {
    int scale = 0;  // the start's whole factor; 0: what the display's usable area holds
};

// Whether a start that names no front-end opens the window: standard input is
// no terminal and a display is named (DISPLAY or WAYLAND_DISPLAY).
bool window_is_default();

// Loads the window module and opens the window. Null with a message in
// `error` when the module is missing or cannot be loaded, or when no window
// can be had. The module stays loaded to the end of the process.
std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error);

// The window as the module's entry gives it. The module and the program each
// have a C++ runtime of their own, so no exception passes between them: a call
// that ends the program within the module (the window closed, the display
// lost) returns instead, and exit_asked then says so and with which status;
// the program ends itself (open_window's front-end does that).
struct ModuleFrontend : Frontend {
    // Whether the last call asked to end the program; its status in `status`.
    virtual bool exit_asked(int& status) = 0;
};

// The module's one entry, looked up by this name: opens the window as
// make_window_frontend does; null with the reason in *error.
using WindowModuleOpen = ModuleFrontend* (*)(const WindowOptions* options, std::string* error);
inline constexpr const char* kWindowModuleEntry = "kegwise_window_open";
// The module's version string, which must be the program's own.
inline constexpr const char* kWindowModuleVersion = "kegwise_window_version";
