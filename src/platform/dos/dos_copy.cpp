#include "platform/dos/dos_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/fd_io.h"

namespace {

// The whole content of a regular file; false when there is none to read.
bool read_regular(const char* path, std::string& bytes) {
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) return false;
    int fd = ::open(t.full().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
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
    return ok;
}

}  // namespace

DosCopy dos_copy_new(const char* from, const char* to) {
    std::string bytes;
    if (!read_regular(from, bytes)) return DosCopy::NoSource;
    HostTarget t = resolve_dos_path(to);
    if (!t.ok || t.name.empty()) return DosCopy::Failed;
    const std::string target = t.full();
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno == EEXIST ? DosCopy::Exists : DosCopy::Failed;
    bool ok = fd_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(target.c_str());
        return DosCopy::Failed;
    }
    return DosCopy::Copied;
}

bool dos_same_bytes(const char* a, const char* b) {
    std::string x, y;
    return read_regular(a, x) && read_regular(b, y) && x == y;
}
