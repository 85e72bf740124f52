#include "platform/window_module/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos/exit.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleFile = "kegwise-window.so";

bool is_set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

// Where the module may be, beside the running program: installed, in the
// library folder that the installation puts beside its bin folder
// (KEGWISE_WINDOW_MODULE_DIR, relative to the program's folder); in a build
// tree, next to the program itself.
std::vector<fs::path> module_places() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    return {(dir / KEGWISE_WINDOW_MODULE_DIR / kModuleFile).lexically_normal(), dir / kModuleFile};
}

// The module loaded once and kept to the end of the process (the window's
// code and SDL's exit handlers live in it); null with the reason in `error`.
void* load_module(std::string& error) {
    static void* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    const std::vector<fs::path> places = module_places();
    for (const fs::path& place : places) {
        std::error_code ec;
        if (!fs::is_regular_file(place, ec)) continue;
        // The module binds its own calls at load (it is linked with -z now),
        // so that one it cannot resolve fails here with the reason; SDL and
        // the libraries it brings bind theirs as they are first made, as
        // they would in a program linked to them.
        void* module = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = ::dlerror();
            error = "can't open a window: can't load " + place.string() + ": " + (why != nullptr ? why : "unknown error");
            return nullptr;
        }
        const auto* version = static_cast<const char* const*>(::dlsym(module, kWindowModuleVersion));
        if (version == nullptr || std::strcmp(*version, KEGWISE_VERSION) != 0) {
            error = "can't open a window: " + place.string() + " is not the window module of Kegwise " KEGWISE_VERSION;
            ::dlclose(module);
            return nullptr;
        }
        loaded = module;
        return loaded;
    }
    error = "can't open a window: the window module " + std::string(kModuleFile) + " is missing";
    for (std::size_t i = 0; i < places.size(); ++i)
        error += (i == 0 ? " (looked for " : " and ") + places[i].string() + (i + 1 == places.size() ? ")" : "");
    return nullptr;
}

// The module's window as the program uses it: where a call asked to end the
// program, the program ends here, with its own kit_exit, once the module's
// call has returned.
class ModuleWindow final : public Frontend {
public:
    explicit ModuleWindow(ModuleFrontend* window) : window_(window) {}
    void present() override {
        window_->present();
        end_if_asked();
    }
    void wait_input(int timeout_ms) override {
        window_->wait_input(timeout_ms);
        end_if_asked();
    }
    void take_typed_input() override {
        window_->take_typed_input();
        end_if_asked();
    }
    // After the exit hooks: the program is ending already.
    void shutdown() override { window_->shutdown(); }

private:
    void end_if_asked() {
        int status = 0;
        if (window_->exit_asked(status)) kit_exit(status);
    }

    std::unique_ptr<ModuleFrontend> window_;  // deleted by the module's own destructor
};

}  // namespace

bool window_is_default() { return ::isatty(STDIN_FILENO) == 0 && (is_set("DISPLAY") || is_set("WAYLAND_DISPLAY")); }

std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error) {
    void* module = load_module(error);
    if (module == nullptr) return nullptr;
    auto open = reinterpret_cast<WindowModuleOpen>(::dlsym(module, kWindowModuleEntry));
    if (open == nullptr) {
        error = "can't open a window: the window module has no entry " + std::string(kWindowModuleEntry);
        return nullptr;
    }
    ModuleFrontend* window = open(&options, &error);
    if (window == nullptr) return nullptr;
    return std::make_unique<ModuleWindow>(window);
}
