/*
 * Asks the host afresh on each call, and an error it reports comes back as null, empty or false,
 * not as an exception.
 */
#include "platform/dos/host_locale.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

const char* host_locale_name() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return nullptr;
}

std::string host_program_dir() {
    std::error_code ec;
    // The link holds the executable's full path: /opt/kw/prog gives /opt/kw.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

bool host_is_file(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
