#include "platform/headless/frontend_headless.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/dos/exit.h"
#include "platform/headless/key_script.h"
#include "platform/machine/graphics.h"
#include "platform/machine/text_screen.h"
#include "platform/render/frame.h"
#include "platform/render/png.h"
#include "platform/render/snapshot.h"

namespace {

// The snapshots of one moment: the text and, when a picture is asked for,
// the screen and the plane kept aside, drawn once when the picture is written.
struct Shot {
    bool taken = false;
    std::uint64_t text_gen = 0, plane_gen = 0;
    std::string text;
    std::unique_ptr<TextScreen> screen;
    std::unique_ptr<GraphicsPlane> plane;
};

void keep_screen(Shot& shot) {
    if (!shot.screen) shot.screen = std::make_unique<TextScreen>();
    if (!shot.plane) shot.plane = std::make_unique<GraphicsPlane>();
    *shot.screen = text_screen;
    *shot.plane = graphics;
}

void write_text(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "kegwise: can't write the screen to %s\n", path.c_str());
}

void write_shot(const Shot& shot, const std::string& screen_path, const std::string& png_path) {
    if (!screen_path.empty()) write_text(screen_path, shot.text);
    std::string error;
    if (!png_path.empty() &&
        !write_screen_png(png_path, *shot.screen, *shot.plane, error))
        std::fprintf(stderr, "kegwise: %s\n", error.c_str());
}

struct HeadlessFrontend final : Frontend {
    std::vector<KeyEvent> events;
    std::size_t next = 0;
    std::string screen_path, png_path;
    Shot shot;
    bool written = false;

    void present() override {}

    // Types one event of the script per call, so the program sees keys one
    // at a time as a person types them. The screen is kept as it is when
    // each key is asked for: that is what the snapshots show at the end.
    void wait_input(int /*timeout_ms*/) override {
        take_shot();
        if (next < events.size()) {
            push_key_event(events[next++]);
            return;
        }
        write_snapshots();
        kit_exit(3);
    }

    void take_typed_input() override { wait_input(0); }

    // Every end: the script used up, a normal end, a fatal QUIT.
    void shutdown() override {
        if (!shot.taken) take_shot();  // the program ended before it read a key
        write_snapshots();
    }

    // Keeps the screen again only when it changed since the last key.
    void take_shot() {
        if (shot.taken && shot.text_gen == text_screen.generation && shot.plane_gen == graphics.generation) return;
        shot.taken = true;
        shot.text_gen = text_screen.generation;
        shot.plane_gen = graphics.generation;
        if (!screen_path.empty()) shot.text = text_snapshot();
        if (!png_path.empty()) keep_screen(shot);
    }

    void write_snapshots() {
        if (written) return;
        written = true;
        write_shot(shot, screen_path, png_path);
    }
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(std::string script_utf8, std::string screen_path,
                                                 std::string png_path, std::string& error) {
    auto fe = std::make_unique<HeadlessFrontend>();
    if (!parse_key_script(script_utf8, fe->events, error)) return nullptr;
    fe->screen_path = std::move(screen_path);
    fe->png_path = std::move(png_path);
    return fe;
}

void write_headless_snapshots(const std::string& screen_path, const std::string& png_path) {
    Shot now;
    if (!screen_path.empty()) now.text = text_snapshot();
    if (!png_path.empty()) keep_screen(now);
    write_shot(now, screen_path, png_path);
}
