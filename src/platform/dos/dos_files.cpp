#include "platform/dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dos_path.h"

constexpr std::size_t kStreamBuffer = 1 << 16;

struct DosStream {
    int fd = -1;
    bool writing = false;
    bool failed = false;     // a write went wrong: dos_close refuses to replace
    bool at_end = false;     // end of file or a Ctrl-Z seen
    std::string target;      // host path the written content replaces
    std::string temp;        // sibling temporary file being written
    std::string buf;         // read-ahead (reading) or pending bytes (writing)
    std::size_t pos = 0;     // next unread byte of buf
};

namespace {

// Fills the read-ahead; false at the end of the file.
bool refill(DosStream& s) {
    if (s.at_end) return false;
    s.buf.resize(kStreamBuffer);
    ssize_t n;
    do n = ::read(s.fd, s.buf.data(), kStreamBuffer);
    while (n < 0 && errno == EINTR);
    s.pos = 0;
    if (n <= 0) {
        if (n < 0) s.failed = true;  // a read error is no end of file: dos_close reports it
        s.buf.clear();
        s.at_end = true;
        return false;
    }
    s.buf.resize(static_cast<std::size_t>(n));
    return true;
}

// The next byte, or -1 at the end of the text (end of file or Ctrl-Z).
int next_byte(DosStream& s, bool consume) {
    if (s.pos >= s.buf.size() && !refill(s)) return -1;
    unsigned char c = static_cast<unsigned char>(s.buf[s.pos]);
    if (c == 0x1A) {
        s.at_end = true;
        s.buf.clear();
        s.pos = 0;
        return -1;
    }
    if (consume) ++s.pos;
    return c;
}

bool write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void flush_pending(DosStream& s) {
    if (!s.failed && !write_all(s.fd, s.buf.data(), s.buf.size())) s.failed = true;
    s.buf.clear();
}

void sync_directory(const std::string& file) {
    std::size_t cut = file.find_last_of('/');
    std::string dir = cut == 0 ? "/" : file.substr(0, cut);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

DosFile open_for_reading(const HostTarget& t) {
    // Opened without waiting, so that a FIFO or device of the file's name
    // cannot hold the program up; only a regular file is read.
    int fd = ::open(t.full().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    DosFile s(new DosStream);
    s->fd = fd;
    return s;
}

// The new content goes to a sibling temporary file with the old file's
// permissions (or the usual ones for a new file).
DosFile open_for_writing(const HostTarget& t) {
    std::string target = t.full();
    struct stat st{};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return nullptr;
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string temp = target + ".kwtmpXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return nullptr;
    ::fchmod(fd, mode);
    DosFile s(new DosStream);
    s->fd = fd;
    s->writing = true;
    s->target = target;
    s->temp = temp;
    return s;
}

}  // namespace

void DosStreamCloser::operator()(DosStream* s) const {
    if (!s) return;
    if (s->fd >= 0) ::close(s->fd);
    if (s->writing && !s->temp.empty()) ::unlink(s->temp.c_str());
    delete s;
}

DosFile dos_open(const char* path, const char* mode) {
    if (!mode) return nullptr;
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) return nullptr;
    if (mode[0] == 'r') return open_for_reading(t);
    if (mode[0] == 'w') return open_for_writing(t);
    return nullptr;
}

bool dos_read_line(DosStream& s, char* buf, int size) {
    if (s.writing || !buf || size < 2) return false;
    int n = 0;
    while (n < size - 1) {
        int c = next_byte(s, true);
        if (c < 0) break;
        if (c == '\r' && next_byte(s, false) == '\n') continue;  // CR LF: the LF ends the line
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    return n > 0;
}

void dos_write(DosStream& s, const char* bytes, std::size_t n) {
    if (!s.writing) {
        s.failed = true;
        return;
    }
    const char* end = bytes + n;
    while (bytes < end) {
        const auto* lf = static_cast<const char*>(std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes)));
        s.buf.append(bytes, lf ? lf : end);
        if (lf) s.buf += "\r\n";
        bytes = lf ? lf + 1 : end;
        if (s.buf.size() >= kStreamBuffer) flush_pending(s);
    }
}

void dos_printf(DosStream& s, const char* fmt, ...) {
    char small[512];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (n < 0) {
        s.failed = true;
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        dos_write(s, small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    dos_write(s, big.data(), static_cast<std::size_t>(n));
}

bool dos_close(DosFile s) {
    if (!s) return false;
    if (!s->writing) return !s->failed;
    flush_pending(*s);
    bool ok = !s->failed && ::fsync(s->fd) == 0;
    ok = (::close(s->fd) == 0) && ok;
    s->fd = -1;
    if (ok && ::rename(s->temp.c_str(), s->target.c_str()) == 0) {
        s->temp.clear();  // nothing left to remove
        sync_directory(s->target);
        return true;
    }
    return false;  // the closer removes the temporary file: the old file stays
}

bool dos_delete(const char* path) {
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) return false;
    struct stat st{};
    if (::lstat(t.full().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(t.full().c_str()) == 0;
}

// As DOS renames: within existing directories, never over an existing file.
bool dos_rename(const char* from, const char* to) {
    HostTarget a = resolve_dos_path(from);
    HostTarget b = resolve_dos_path(to);
    if (!a.ok || !b.ok || a.name.empty() || b.name.empty()) return false;
    struct stat st{};
    if (::lstat(a.full().c_str(), &st) != 0) return false;
    if (::lstat(b.full().c_str(), &st) == 0) return false;
    return ::rename(a.full().c_str(), b.full().c_str()) == 0;
}

std::string dos_host_path(const char* path) {
    HostTarget t = resolve_dos_path(path);
    return t.ok ? t.full() : std::string();
}
