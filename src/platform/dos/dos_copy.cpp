#include "platform/dos/dos_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/fd_io.h"

namespace {

enum class Read { Ok, Missing, Failed };

// The whole content of a regular file and its permissions. Missing only when
// there is no such file; any other failure to read it is Failed.
Read read_regular(const char* path, std::string& bytes, mode_t& mode) {
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) return Read::Missing;
    int fd = ::open(t.full().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Failed;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    mode = st.st_mode & 07777;
    bytes.clear();
    char buf[1 << 16];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok ? Read::Ok : Read::Failed;
}

// Writes bytes straight into a new file of that name (for file systems
// without hard links); a copy cut short is removed again.
DosCopy write_new(const std::string& target, const std::string& bytes, mode_t mode) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return errno == EEXIST ? DosCopy::Exists : DosCopy::Failed;
    bool ok = fd_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(target.c_str());
        return DosCopy::Failed;
    }
    return DosCopy::Copied;
}

}  // namespace

// The copy is written to a temporary file of the whole-file replace's own
// form beside the target (held locked, so that the removal of leftovers
// passes it by), synced, and then linked to the target's name, which a link
// never replaces: a copy cut short (a kill, a full disk, a file-size limit)
// never stands under the new name, and the next use of the directory
// removes what is left of it.
DosCopy dos_copy_new(const char* from, const char* to) {
    ignore_file_size_signal();
    std::string bytes;
    mode_t mode = 0;
    switch (read_regular(from, bytes, mode)) {
    case Read::Missing: return DosCopy::NoSource;
    case Read::Failed: return DosCopy::Unreadable;
    case Read::Ok: break;
    }
    HostTarget t = resolve_dos_path(to);
    if (!t.ok || t.name.empty()) return DosCopy::Failed;
    const std::string target = t.full();
    std::string temp;
    const int fd = open_replace_temp(target, mode, static_cast<gid_t>(-1), temp);
    if (fd < 0) return DosCopy::Failed;
    bool ok = fd_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    DosCopy result = DosCopy::Failed;
    if (ok && ::link(temp.c_str(), target.c_str()) == 0) result = DosCopy::Copied;
    else if (ok && errno == EEXIST) result = DosCopy::Exists;
    else if (ok && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) result = write_new(target, bytes, mode);
    ::close(fd);
    ::unlink(temp.c_str());
    if (result == DosCopy::Copied) sync_directory(target);
    return result;
}

bool dos_same_bytes(const char* a, const char* b) {
    std::string x, y;
    mode_t mode = 0;
    return read_regular(a, x, mode) == Read::Ok && read_regular(b, y, mode) == Read::Ok && x == y;
}
