#include "platform/headless/frontend_headless.h"

#include <cstdio>
#include <vector>

#include "platform/dos/exit.h"
#include "platform/headless/key_script.h"
#include "platform/render/png.h"
#include "platform/render/snapshot.h"

namespace {

struct HeadlessFrontend final : Frontend {
    std::vector<KeyEvent> events;
    std::size_t next = 0;
    std::string screen_path, png_path;

    void present() override {}

    // Types one event of the script per call, so the program sees keys one
    // at a time as a person types them.
    void wait_input(int /*timeout_ms*/) override {
        if (next < events.size()) {
            push_key_event(events[next++]);
            return;
        }
        write_headless_snapshots(screen_path, png_path);
        kit_exit(3);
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
    if (!screen_path.empty()) {
        std::string text = text_snapshot();
        std::FILE* f = std::fopen(screen_path.c_str(), "wb");
        bool ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f != nullptr && std::fclose(f) != 0) ok = false;
        if (!ok) std::fprintf(stderr, "kegwise: can't write the screen to %s\n", screen_path.c_str());
    }
    if (!png_path.empty()) {
        std::string error;
        if (!write_screen_png(png_path, error)) std::fprintf(stderr, "kegwise: %s\n", error.c_str());
    }
}
