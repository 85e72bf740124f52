#include "platform/dos/dos_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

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
        const std::string found = find_host_entry(dir, component);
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

namespace {

// The components of an absolute host path, "." and ".." taken away (".."
// at the root stays at the root, as the host does).
std::vector<std::string> host_components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(at, end - at);
        if (name == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!name.empty() && name != ".") {
            parts.push_back(name);
        }
        at = end + 1;
    }
    return parts;
}

// Whether `prefix` is the first components of `parts`.
bool starts_with(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    if (prefix.size() > parts.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (parts[i] != prefix[i]) return false;
    return true;
}

}  // namespace

std::string dos_path_of_host_dir(const char* host) {
    if (!host || (host[0] != '/' && host[0] != '~')) return {};
    std::string path = sjis_to_utf8(host);
    if (path[0] == '~') {
        if (path.size() > 1 && path[1] != '/') return {};  // ~user is not a form the field takes
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        path = home + path.substr(1);
    }
    const std::vector<std::string> parts = host_components(path);
    char drive = 0;
    std::size_t depth = 0;  // the components the drive's own directory takes
    for (char d = 'A'; d <= 'Z'; ++d) {
        const std::string root = drive_root(d);
        if (root.empty() || root[0] != '/') continue;
        const std::vector<std::string> root_parts = host_components(root);
        if (starts_with(parts, root_parts) && (drive == 0 || root_parts.size() > depth)) {
            drive = d;
            depth = root_parts.size();
        }
    }
    if (drive == 0) return {};  // Z: mapped elsewhere, and no drive holds it
    std::string dos = std::string(1, drive) + ":\\";
    for (std::size_t i = depth; i < parts.size(); ++i) {
        std::string name;
        if (!utf8_to_sjis_exact(parts[i], name)) return {};
        dos += name + "\\";
    }
    return dos;
}

std::string dos_drive_host_dir(char drive) { return utf8_to_sjis(drive_root(drive)); }

char dos_unmapped_drive(const char* path) {
    const DosPathParts parts = split_dos_path(path);
    if (parts.drive < 'A' || parts.drive > 'Z') return 0;
    return drive_root(parts.drive).empty() ? parts.drive : 0;
}

std::string dos_drive_variable(char drive) { return "KEGWISE_DRIVE_" + std::string(1, drive); }
