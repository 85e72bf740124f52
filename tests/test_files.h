#pragma once
// Files and waits shared by the tests: a temporary directory removed with
// everything in it, a whole file read as bytes, and a wait for a condition.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A new directory /tmp/PREFIX-XXXXXX, removed with everything in it.
struct TempDir {
    std::filesystem::path dir;
    explicit TempDir(const std::string& prefix = "kegwise-test") {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        dir = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

// Whether done() came true within timeout_ms, looked at every 50 ms.
template <class Done>
bool wait_until(Done done, int timeout_ms) {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeout_ms)) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

struct CommandOutput {
    int status = -1;  // exit status, -1 when the command did not end normally
    std::string out;  // its standard output
};

// Runs a shell command and takes in its standard output.
inline CommandOutput run_command(const std::string& command) {
    CommandOutput r;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
