#pragma once
// The built program run as a command from a test, drive C: in a TempHome.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "temp_home.h"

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
    ProgramRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = home.read("stderr.log");
    std::filesystem::remove(err_path);
    return r;
}
