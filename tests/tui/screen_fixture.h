#pragma once
// A fresh virtual machine for each screen test: text screen, graphics plane,
// console, settings and toolkit state reset; keys typed from a key script
// through the headless front-end; the program's exit caught as a status.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/settings.h"
#include "platform/machine/console.h"
#include "platform/dos/exit.h"
#include "platform/headless/frontend_headless.h"
#include "platform/machine/graphics.h"
#include "platform/render/snapshot.h"
#include "platform/machine/text_screen.h"
#include "tui/screen.h"

// The settings as the program starts with them (constant-initialised, so
// copied before any test runs).
inline const Settings kStartSettings = settings;

// The status with which body ended: kNoExit when it returned, else the
// ProgramExit status. The exit hooks are run in both cases, as at the
// program's end, when run_hooks is true.
constexpr int kNoExit = -100;

inline int run_catching_exit(const std::function<void()>& body, bool run_hooks = false) {
    int status = kNoExit;
    try {
        body();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    if (run_hooks) kit_run_exit_hooks();
    return status;
}

// Wraps the headless front-end and notes the message line (row 23) each time
// the program waits for a key, so tests can see what a dialog showed.
struct RecordingFrontend final : Frontend {
    std::unique_ptr<Frontend> inner;
    std::vector<std::string> message_rows;
    std::vector<bool> text_field;  // whether a text field was being edited, at each wait
    std::function<void()> before_first_key;  // run once, before the program takes the script's first key
    void present() override { inner->present(); }
    void first_key_coming() {
        if (!before_first_key) return;
        const std::function<void()> run = std::move(before_first_key);
        before_first_key = nullptr;
        run();
    }
    void wait_input(int timeout_ms) override {
        first_key_coming();
        message_rows.push_back(text_snapshot_row(23));
        text_field.push_back(console_text_field());
        inner->wait_input(timeout_ms);
    }
    void take_typed_input() override {  // the script's next key is taken here instead of at the wait
        first_key_coming();
        message_rows.push_back(text_snapshot_row(23));
        inner->take_typed_input();
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { reset_machine(); }

    void TearDown() override {
        run_catching_exit([] { kit_run_exit_hooks(); });
        set_frontend(nullptr);
    }

    static void reset_machine() {
        set_frontend(nullptr);
        run_catching_exit([] { kit_run_exit_hooks(); });
        kit_text_reset();
        kit_graph_reset();
        console_reset();
        settings = kStartSettings;
        tui_reset();
    }

    // Installs a headless front-end that types `script`; fails the test on a bad script.
    void keys(const std::string& script) {
        std::string error;
        frontend_ = std::make_unique<RecordingFrontend>();
        frontend_->inner = make_headless_frontend(script, "", "", error);
        ASSERT_TRUE(frontend_->inner) << error;
        set_frontend(frontend_.get());
    }

    // screen_start and screen_frame with a title, then the script installed.
    void start_screen(const std::string& script = "", const char* title = "Kegwise ver 1.20") {
        screen_start();
        screen_frame(title);
        keys(script);
    }

    // Runs `work` once, just before the program takes the script's first key.
    void before_first_key(std::function<void()> work) { frontend_->before_first_key = std::move(work); }

    // The message line as it stood at each wait for a key, in order.
    std::vector<std::string> message_rows() const {
        return frontend_ ? frontend_->message_rows : std::vector<std::string>{};
    }

    // At each wait for a key, whether a text field was being edited.
    std::vector<bool> text_field_at_waits() const { return frontend_ ? frontend_->text_field : std::vector<bool>{}; }

    static std::string row(int r) { return text_snapshot_row(r); }
    static std::string cells(int col, int r, int n) {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(text_screen.cell[r][c].code & 0xFF);
        return s;
    }
    static int attr(int col, int r) { return text_screen.cell[r][col].attr; }
    static int pixel(int x, int y) { return graphics.pixel[y][x]; }

private:
    std::unique_ptr<RecordingFrontend> frontend_;
};
