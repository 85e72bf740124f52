#pragma once
// Helpers of the tests of the installed program: a shell command's output,
// an installation into a temporary DESTDIR, a temporary Kegwise home.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../test_files.h"

namespace install_test {

struct Shell {
    int status = -1;   // exit status, -1 when the command did not end normally
    std::string out;   // standard output and standard error together
};

inline Shell sh(const std::string& command) {
    Shell r;
    const std::string full = "( " + command + " ) 2>&1";
    FILE* p = ::popen(full.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline bool have(const std::string& tool) { return sh("command -v " + tool + " >/dev/null").status == 0; }

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The build tree installed with prefix /usr into a temporary DESTDIR, as
// the package installs it. `ok` false with the log in `log` when it failed.
struct Installed {
    TempDir root;
    bool ok = false;
    std::string log;
    Installed() {
        Shell r = sh("DESTDIR=" + quoted(root.dir.string()) + " cmake --install " + quoted(KEGWISE_BUILD_DIR) +
                     " --prefix /usr");
        ok = r.status == 0;
        log = r.out;
    }
    std::filesystem::path usr(const std::string& rest) const { return root.dir / "usr" / rest; }
    std::string bin() const { return usr("bin/kegwise").string(); }
};

}  // namespace install_test
