#pragma once
// The window front-end on SDL's offscreen video driver (no display needed),
// installed as the machine's front-end, with SDL events injected as a person
// would type them.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../tui/screen_fixture.h"
#include "platform/window/frontend_window.h"

// The window on the offscreen (or dummy) driver at `scale`; null with the reason.
inline std::unique_ptr<Frontend> open_offscreen_window(int scale, std::string& error) {
    std::unique_ptr<Frontend> fe;
    for (const char* driver : {"offscreen", "dummy"}) {
        ::setenv("SDL_VIDEODRIVER", driver, 1);
        WindowOptions options;
        options.scale = scale;
        fe = make_window_frontend(options, error);
        if (fe) break;
    }
    ::unsetenv("SDL_VIDEODRIVER");
    return fe;
}

class WindowFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        open_window(1);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        window_.reset();
    }

    // (Re)opens the window at `scale`; skips the test when SDL has no offscreen driver.
    void open_window(int scale) {
        set_frontend(nullptr);
        window_.reset();
        std::string error;
        window_ = open_offscreen_window(scale, error);
        if (!window_) GTEST_SKIP() << "SDL has no offscreen or dummy video driver here: " << error;
        set_frontend(window_.get());
    }

    Frontend& window() { return *window_; }

public:
    struct Typed {
        int byte;
        std::uint8_t mods, key;
        bool operator==(const Typed&) const = default;
    };

    // ---- injected events ----
    static SDL_Event key(Uint32 type, SDL_Scancode sc, Uint16 mod, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym != SDLK_UNKNOWN ? sym : SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event text(const char* utf8, Uint32 type = SDL_TEXTINPUT) {
        SDL_Event e{};
        e.type = type;
        std::strncpy(type == SDL_TEXTINPUT ? e.text.text : e.edit.text, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        return e;
    }
    // A key pressed and released, with the text the system makes of it (none: "").
    static std::vector<SDL_Event> press(SDL_Scancode sc, Uint16 mod = KMOD_NONE, const char* made = "",
                                        SDL_Keycode sym = SDLK_UNKNOWN) {
        std::vector<SDL_Event> out{key(SDL_KEYDOWN, sc, mod, sym)};
        if (*made) out.push_back(text(made));
        out.push_back(key(SDL_KEYUP, sc, mod, sym));
        return out;
    }
    static void push_all(const std::vector<SDL_Event>& events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
    }

protected:
    // ---- what the console got ----
    // Lets the front-end take every injected event; the bytes it typed.
    std::vector<Typed> deliver(const std::vector<SDL_Event>& events) {
        push_all(events);
        std::vector<Typed> got;
        for (int guard = 0; guard < 1000; ++guard) {
            window().wait_input(0);
            while (console_has_input()) {
                const int b = console_read_byte(false);
                got.push_back({b, console_modifiers(), console_key_number()});
            }
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) <= 0) break;
        }
        return got;
    }

private:
    std::unique_ptr<Frontend> window_;
};
