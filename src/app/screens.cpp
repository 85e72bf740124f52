#include "app/screens.h"

#include <cstdio>
#include <memory>

#include "app/startup.h"
#include "platform/exit.h"
#include "platform/frontend.h"
#include "platform/frontend_headless.h"
#include "platform/host_files.h"

namespace {

// The front-end the command line asks for; null with a message in error.
std::unique_ptr<Frontend> make_frontend(const CommandLine& command, std::string& error) {
    if (command.has_keys) {
        std::string script = command.keys_script;
        if (!command.keys_file.empty() && !host_read_file(command.keys_file, script)) {
            error = "can't read the key script " + command.keys_file;
            return nullptr;
        }
        return make_headless_frontend(script, command.screen_path, command.png_path, error);
    }
    error = "the terminal is not supported yet: give a key script with --keys";
    return nullptr;
}

}  // namespace

int run_screens(const CommandLine& command) {
    std::string error;
    std::unique_ptr<Frontend> frontend = make_frontend(command, error);
    if (!frontend) {
        std::fprintf(stderr, "kegwise: %s\n", error.c_str());
        return 2;
    }
    set_frontend(frontend.get());
    int status;
    try {
        status = run_game_screen(command.player.c_str());
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    // The exit hooks give the screen back while the front-end still shows it.
    kit_run_exit_hooks();
    frontend->shutdown();
    set_frontend(nullptr);
    return status;
}
