// The window module's entry points, the only names it exports (the module is
// built with hidden visibility): the program finds them with dlsym.
//
// The module's C++ runtime is the shared one, the program's its own, so no
// exception may leave the module (ModuleFrontend): within the module kit_exit
// throws a ProgramExit of the module's runtime, which each call of the window
// given to the program catches and reports through exit_asked.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/dos/exit.h"
#include "platform/window/frontend_window.h"

// The module's own, hidden like all its names but the entries: the window's
// code ends the program through it.
void kit_exit(int status) { throw ProgramExit{status}; }

namespace {

class BoundaryWindow final : public ModuleFrontend {
public:
    // False (with the reason in `error`) when no window can be had; true too
    // when the opening asked to end the program.
    bool open(const WindowOptions& options, std::string& error) noexcept {
        try {
            window_ = make_window_frontend(options, error);
        } catch (const ProgramExit& e) {
            exit_ = e.status;
        }
        return window_ != nullptr || exit_.has_value();
    }
    void present() override {
        guarded([this] { window_->present(); });
    }
    void wait_input(int timeout_ms) override {
        guarded([&] { window_->wait_input(timeout_ms); });
    }
    void take_typed_input() override {
        guarded([this] { window_->take_typed_input(); });
    }
    void shutdown() override {
        guarded([this] { window_->shutdown(); });
    }
    bool exit_asked(int& status) override {
        if (!exit_) return false;
        status = *exit_;
        exit_.reset();
        return true;
    }

private:
    // Any other exception ends the process here (noexcept), as it would in the
    // program, where nothing but ProgramExit is caught.
    template <class Call>
    void guarded(Call call) noexcept {
        if (window_ == nullptr) return;  // the opening ended the program: no window to call
        try {
            call();
        } catch (const ProgramExit& e) {
            exit_ = e.status;
        }
    }

    std::unique_ptr<Frontend> window_;
    std::optional<int> exit_;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) extern const char* const kegwise_window_version;
const char* const kegwise_window_version = KEGWISE_VERSION;

__attribute__((visibility("default"))) ModuleFrontend* kegwise_window_open(const WindowOptions* options,
                                                                           std::string* error) {
    auto window = std::make_unique<BoundaryWindow>();
    if (!window->open(*options, *error)) return nullptr;
    return window.release();
}

}

static_assert(std::is_same_v<decltype(&kegwise_window_open), WindowModuleOpen>);
