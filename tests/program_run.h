#pragma once
// The built program run as a command from a test, drive C: in a TempHome.
#include <filesystem>
#include <string>

#include "temp_home.h"
#include "test_files.h"

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs kegwise with the arguments (shell-quoted by the caller) and the extra
// environment `env` ("NAME=value ..."). No display is named, so that a
// machine with a desktop runs the same as CI's.
inline ProgramRun run_kegwise(const TempHome& home, const std::string& args, const std::string& env = "") {
    const std::filesystem::path err_path = home.dir / "stderr.log";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER KEGWISE_HOME='" + home.dir.string() +
                            "' " + env + " '" KEGWISE_BINARY "' " + args + " 2>'" + err_path.string() + "'";
    const CommandOutput run = run_command(cmd);
    ProgramRun r{run.status, run.out, {}};
    r.err = home.read("stderr.log");
    std::filesystem::remove(err_path);
    return r;
}
