#pragma once
// Files and waits shared by the tests: a temporary directory removed with
// everything in it, a whole file read as bytes, and a wait for a condition.
#include <unistd.h>

#include <chrono>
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
