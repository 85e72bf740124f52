#include "platform/dos/dos_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/sjis.h"

namespace {

// Walks the path's directories from its drive's root, each found without
// regard to case. `make` creates the missing ones. The state of the walk;
// `dir` is the host directory reached.
DosDirState walk(const char* path, bool make, std::string& dir) {
    DosPathParts parts = split_dos_path(path);
    if (!parts.ok) return parts.drive >= 'A' && parts.drive <= 'Z' ? DosDirState::OutsideDrive : DosDirState::NoDrive;
    dir = drive_root(parts.drive);
    if (dir.empty() || !host_is_directory(dir)) return DosDirState::NoDrive;
    for (const std::string& component : parts.components) {
        const std::string name = sjis_to_utf8(component);
        const std::string found = find_host_entry(dir, name);
        if (found.empty()) {
            if (!make) return DosDirState::Missing;
            dir = host_join(dir, name);
            if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return DosDirState::Missing;
            continue;
        }
        dir = host_join(dir, found);
        if (!host_is_directory(dir)) return DosDirState::NotADirectory;
    }
    return ::access(dir.c_str(), W_OK | X_OK) == 0 ? DosDirState::Usable : DosDirState::NotWritable;
}

}  // namespace

DosDirState dos_directory_state(const char* path) {
    std::string dir;
    return walk(path, false, dir);
}

bool dos_make_directories(const char* path) {
    std::string dir;
    const DosDirState state = walk(path, true, dir);
    return state == DosDirState::Usable || state == DosDirState::NotWritable ? host_is_directory(dir) : false;
}
