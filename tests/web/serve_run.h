#pragma once
// kegwise --serve run from a test on a port of the system's choice, and
// curl pointed at it.
#include <signal.h>

#include <string>

#include "../program_run.h"

struct ServeRun {
    explicit ServeRun(const TempHome& h) : home(h) {}
    ServeRun(const ServeRun&) = delete;
    ServeRun& operator=(const ServeRun&) = delete;
    const TempHome& home;
    std::string base;   // http://127.0.0.1:PORT
    std::string token;
    std::string port;
    int pid = -1;

    // Starts the server with the extra arguments; false when it printed no
    // pairing address within a few seconds.
    bool start(const std::string& args = "", const std::string& listen = "127.0.0.1:0") {
        std::filesystem::remove(home.dir / "serve.out");
        std::filesystem::remove(home.dir / "serve.status");
        std::filesystem::remove(home.dir / "serve.pid");
        run_command("cd '" + home.dir.string() + "' && (env -u DISPLAY -u WAYLAND_DISPLAY KEGWISE_HOME='" +
                    home.dir.string() + "' '" KEGWISE_BINARY "' --serve --listen " + listen + " " + args +
                    " >serve.out 2>serve.err </dev/null & echo $! >serve.pid; wait $!; echo $? >serve.status) "
                    ">/dev/null 2>&1 &");
        const bool up = wait_until([&] {
            return home.read("serve.out").find("/pair?token=") != std::string::npos && !home.read("serve.pid").empty();
        }, 30000);
        pid = std::stoi("0" + home.read("serve.pid"));
        if (!up) return false;
        const std::string out = home.read("serve.out");
        const std::size_t pair = out.find("/pair?token=");
        const std::size_t at = out.rfind("http://", pair);
        base = out.substr(at, pair - at);
        token = out.substr(pair + 12, 32);
        port = base.substr(base.rfind(':') + 1);
        return true;
    }
    // Ctrl+C: the exit status, -1 when it did not end within a few seconds.
    int stop(int signo = SIGINT) {
        if (pid > 0) ::kill(pid, signo);
        pid = -1;
        if (!wait_until([&] { return !home.read("serve.status").empty(); }, 30000)) return -1;
        return std::stoi(home.read("serve.status"));
    }
    ~ServeRun() {
        if (pid > 0) stop(SIGKILL);
    }

    struct Answer {
        int status = 0;
        std::string body;
    };
    // curl with the arguments (shell-quoted by the caller) against base + path.
    Answer curl(const std::string& path, const std::string& args = "") const {
        const std::string body = (home.dir / "curl.body").string();
        const CommandOutput r = run_command("curl -s -m 20 -o '" + body + "' -w '%{http_code}' " + args + " '" + base + path + "'");
        Answer a;
        a.status = r.out.empty() ? 0 : std::stoi(r.out);
        a.body = read_file(body);
        std::filesystem::remove(body);
        return a;
    }
    std::string bearer() const { return "-H 'Authorization: Bearer " + token + "'"; }
    std::string change() const { return bearer() + " -H 'X-Kegwise-Token: " + token + "'"; }
};
