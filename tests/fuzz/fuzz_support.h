#pragma once
// What the fuzz targets share: a sandbox directory for the files they write
// (every drive mapped into it, so that nothing outside it is touched), the
// machine's state reset between inputs, and the check that ends the run
// with the input that broke an invariant.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "../test_files.h"

namespace fuzz {

using ::read_file;

// Ends the run (a crash for the fuzzer, a failure for the replay) when an
// invariant does not hold.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(cond)                                  \
    do {                                                  \
        if (!(cond)) ::fuzz::fail(#cond, __FILE__, __LINE__); \
    } while (0)

// The sandbox of this process, made once (in memory where the machine has
// /dev/shm, so that syncing files costs nothing) and removed at exit. Its
// name is kept in static storage without a destructor, so that the removal
// at exit still has it.
inline char sandbox_name[64] = {};

inline std::filesystem::path sandbox() {
    if (!sandbox_name[0]) {
        std::snprintf(sandbox_name, sizeof sandbox_name, "%s/kegwise-fuzz-XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        if (!::mkdtemp(sandbox_name)) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(sandbox_name, ec);
        });
    }
    return sandbox_name;
}

// Empties the sandbox and maps drive C: (the Kegwise home) to sandbox/c and
// A:, D: and Z: to directories beside it: a path of any drive stays inside.
inline std::filesystem::path fresh_sandbox() {
    namespace fs = std::filesystem;
    const fs::path& dir = sandbox();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    for (const char* d : {"a", "c", "d", "z"}) fs::create_directory(dir / d, ec);
    ::setenv("KEGWISE_HOME", (dir / "c").c_str(), 1);
    ::setenv("KEGWISE_DRIVE_C", (dir / "c").c_str(), 1);
    ::setenv("KEGWISE_DRIVE_A", (dir / "a").c_str(), 1);
    ::setenv("KEGWISE_DRIVE_D", (dir / "d").c_str(), 1);
    ::setenv("KEGWISE_DRIVE_Z", (dir / "z").c_str(), 1);
    return dir / "c";
}

inline void write_file(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether a name has the form of a save's temporary file: NAME.kwtmpXXXXXX.
inline bool is_temp_name(const std::string& n) {
    const std::size_t at = n.size() >= 13 ? n.size() - 12 : std::string::npos;
    if (at == std::string::npos || n.compare(at, 6, ".kwtmp") != 0) return false;
    for (std::size_t i = at + 6; i < n.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(n[i]))) return false;
    return true;
}

// Whether any file under dir is a temporary file of a save.
inline bool has_leftovers(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (is_temp_name(it->path().filename().string())) return true;
    return false;
}

// Text with CR LF line ends as the program writes it, from LF ends.
inline std::string dos_text(std::string_view lf_text) {
    std::string out;
    for (char c : lf_text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace fuzz
