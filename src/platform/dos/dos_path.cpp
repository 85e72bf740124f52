/*
 * Turns a DOS path into a host path in two stages. split_dos_path works on the text alone, taking
 * off the drive and applying the dots; resolve_dos_path then starts at the drive's root and looks
 * the components up on disk, so that the result has the spelling really found there. Names stay in
 * Shift-JIS until that lookup, which tries them in both host forms. Nothing is remembered between
 * calls: environment and directories are read afresh.
 */
#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/dos/host_names.h"
#include "platform/dos/sjis.h"

namespace {

bool is_separator(unsigned char c) { return c == '\\' || c == '/'; }

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Bytes outside the ASCII letters must be equal, so accented or full-width letters do keep their
// case apart.
bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
}

namespace {


// mkdir -p; false when some level cannot be made.
bool make_directories(const std::string& p) {
    if (p.empty() || host_is_directory(p)) return true;
    std::size_t cut = p.find_last_of('/');
    // Parents are made first, by recursion; a cut at 0 means the parent is "/", which needs no
    // making.
    if (cut != std::string::npos && cut > 0 && !make_directories(p.substr(0, cut))) return false;
    // EEXIST counts as success because another process may have made the directory since the test
    // above.
    return ::mkdir(p.c_str(), 0777) == 0 || errno == EEXIST;
}

// A lone "/" is kept, since an empty string would mean an unmapped drive.
std::string strip_trailing_slashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The first variable that is set and not empty wins; only KEGWISE_HOME is used without a
// subdirectory added.
std::string home_directory() {
    if (const char* h = std::getenv("KEGWISE_HOME"); h && *h) return h;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/kegwise";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/kegwise";
    return {};
}

}  // namespace

std::string host_join(const std::string& dir, const std::string& name) {
    if (name.empty()) return dir;
    return dir == "/" ? "/" + name : dir + "/" + name;
}

bool host_is_directory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HostTarget::full() const { return host_join(dir, name); }

DosPathParts split_dos_path(const char* path) {
    DosPathParts parts;
    if (!path) return parts;
    const auto* p = reinterpret_cast<const unsigned char*>(path);
    // p[1] is read only when p[0] isn't the ending zero, so an empty path is never read past its
    // end.
    if (p[0] && p[1] == ':') {
        parts.drive = upper_ascii(static_cast<char>(p[0]));
        if (parts.drive < 'A' || parts.drive > 'Z') return parts;
        p += 2;
    }
    std::string comp;
    // Closes the component gathered so far. Empty ones are dropped, so doubled, leading and
    // trailing separators mean nothing and "C:X" equals "C:\X". "A\..\B" leaves just "B".
    auto finish = [&]() -> bool {
        if (comp.empty() || comp == ".") {
        } else if (comp == "..") {
            if (!parts.components.empty()) parts.components.pop_back();
            else if (parts.drive != 'Z') return false;  // would leave the drive's directory
        } else {
            parts.components.push_back(comp);
        }
        comp.clear();
        return true;
    };
    while (*p) {
        if (sjis_is_lead(*p)) {  // a second byte may be 0x5C: never a separator
            // A lead byte without its second byte is no character: the path
            // is refused, as a name with broken Shift-JIS is.
            if (!sjis_is_trail(p[1])) return parts;
            comp += static_cast<char>(p[0]);
            comp += static_cast<char>(p[1]);
            p += 2;
            continue;
        }
        if (is_separator(*p)) {
            if (!finish()) return parts;
        } else {
            comp += static_cast<char>(*p);
        }
        ++p;
    }
    // The last component has no separator after it to close it.
    if (!finish()) return parts;
    parts.ok = true;
    return parts;
}

std::string drive_root(char drive) {
    std::string var = "KEGWISE_DRIVE_";
    var += drive;
    // The variable comes before the built-in places, for C: and Z: too, and its directory is not
    // created here.
    if (const char* d = std::getenv(var.c_str()); d && *d) return strip_trailing_slashes(d);
    if (drive == 'Z') return "/";
    if (drive == 'C') {
        std::string home = home_directory();
        if (home.empty()) return {};
        home = strip_trailing_slashes(home);
        make_directories(home);
        return home;
    }
    return {};
}

std::string find_host_entry(const std::string& dir, std::string_view sjis_name) {
    const std::string utf8_name = sjis_to_utf8(sjis_name);
    // A name all in ASCII has the same bytes in both forms, so the second form is tried only for
    // others.
    const bool two_forms = ascii_run(sjis_name) != sjis_name.size();
    struct stat st{};
    // lstat lets a link count as an entry even when its target is missing.
    if (::lstat(host_join(dir, utf8_name).c_str(), &st) == 0) return utf8_name;
    if (two_forms && ::lstat(host_join(dir, std::string(sjis_name)).c_str(), &st) == 0) return std::string(sjis_name);
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d) return {};
    std::string as_sjis;  // the first name in the Shift-JIS form, taken when no UTF-8 one is there
    while (dirent* e = ::readdir(d.get())) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (same_without_case(n, utf8_name)) return n;
        // The scan goes on after this match, because a UTF-8 name found later is preferred.
        if (two_forms && as_sjis.empty() && host_name_is(n, sjis_name)) as_sjis = n;
    }
    return as_sjis;
}

HostTarget resolve_dos_path(const char* path) {
    HostTarget t;
    DosPathParts parts = split_dos_path(path);
    if (!parts.ok) return t;
    std::string dir = drive_root(parts.drive);
    if (dir.empty()) return t;
    if (parts.components.empty()) {
        // The root alone is a valid target with an empty name, and full() then gives the directory
        // itself.
        t.ok = true;
        t.dir = dir;
        return t;
    }
    for (std::size_t i = 0; i + 1 < parts.components.size(); ++i) {
        std::string found = find_host_entry(dir, parts.components[i]);
        if (found.empty() || !host_is_directory(host_join(dir, found))) return t;
        dir = host_join(dir, found);
    }
    std::string found = find_host_entry(dir, parts.components.back());
    t.ok = true;
    t.dir = dir;
    // ok doesn't mean that the file exists: for a new "C:\BOWL\NEW.DAT" the name stays as spelled,
    // ready for a caller to create, while the directory may be "bowl" on the host.
    t.name = found.empty() ? sjis_to_utf8(parts.components.back()) : found;
    return t;
}
