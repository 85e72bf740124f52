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
    const CommandOutput r = run_command("( " + command + " ) 2>&1");
    return Shell{r.status, r.out};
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
