#include "platform/dos/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/fd_io.h"
#include "platform/dos/sjis.h"

constexpr std::size_t kStreamBuffer = 1 << 16;
constexpr int kMaxLinkHops = 40;

struct DosStream {
    int fd = -1;
    bool writing = false;
    bool failed = false;     // a write went wrong: dos_close refuses to replace
    bool at_end = false;     // end of file or a Ctrl-Z seen
    bool at_ctrl_z = false;  // the text ended at a Ctrl-Z: `after_ctrl_z` and the
                             // rest of the file follow it
    std::string after_ctrl_z;  // the read-ahead's bytes after that Ctrl-Z
    std::string target;      // host path the written content replaces
    std::string temp;        // sibling temporary file being written
    std::string buf;         // pending bytes (writing)
    std::unique_ptr<char[]> ahead;  // read-ahead (reading), kStreamBuffer bytes, not cleared first
    std::size_t ahead_bytes = 0;    // bytes of the read-ahead filled
    std::size_t pos = 0;            // next unread byte of the read-ahead
    bool whole = false;             // the read-ahead holds the rest of the file (dos_read_whole)
    std::size_t whole_bytes = 0;    // how many bytes that is
};

namespace {

DosFailure last_failure = DosFailure::None;
std::string last_reason;

// Records a failure with the system's reason for it.
void fail(DosFailure kind, int error) {
    last_failure = kind;
    last_reason = std::strerror(error);
}

// Fills the read-ahead; false at the end of the file.
bool refill(DosStream& s) {
    if (s.at_end) return false;
    if (s.whole) {  // read whole: nothing more comes from the file
        s.ahead_bytes = 0;
        s.pos = 0;
        s.at_end = true;
        return false;
    }
    if (!s.ahead) s.ahead.reset(new char[kStreamBuffer]);
    ssize_t n;
    do n = ::read(s.fd, s.ahead.get(), kStreamBuffer);
    while (n < 0 && errno == EINTR);
    s.pos = 0;
    if (n <= 0) {
        if (n < 0) s.failed = true;  // a read error is no end of file: dos_close reports it
        s.ahead_bytes = 0;
        s.at_end = true;
        return false;
    }
    s.ahead_bytes = static_cast<std::size_t>(n);
    return true;
}

// The next byte, or -1 at the end of the text (end of file or Ctrl-Z).
int next_byte(DosStream& s, bool consume) {
    if (s.pos >= s.ahead_bytes && !refill(s)) return -1;
    unsigned char c = static_cast<unsigned char>(s.ahead[s.pos]);
    if (c == 0x1A) {
        if (!s.at_end) {
            s.at_ctrl_z = true;
            s.after_ctrl_z.assign(s.ahead.get() + s.pos + 1, s.ahead_bytes - s.pos - 1);
        }
        s.at_end = true;
        s.ahead_bytes = 0;
        s.pos = 0;
        return -1;
    }
    if (consume) ++s.pos;
    return c;
}

void flush_pending(DosStream& s) {
    if (!s.failed && !fd_write_all(s.fd, s.buf.data(), s.buf.size())) s.failed = true;
    s.buf.clear();
}

std::string name_of(const std::string& file) {
    std::size_t cut = file.find_last_of('/');
    return cut == std::string::npos ? file : file.substr(cut + 1);
}

// The file that a content written to `path` replaces: the path itself, or the
// end of its chain of symbolic links, so that a link keeps naming the file
// that receives the games. A link to a missing file names the file to make.
// Empty when the links loop or run too deep.
std::string link_target(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof to) return {};
        std::string next(to, static_cast<std::size_t>(n));
        if (next[0] != '/') {
            const std::string dir = directory_of(path);
            next = (dir == "/" ? "/" : dir + "/") + next;
        }
        path = next;
    }
    return {};
}

DosFile open_for_reading(const HostTarget& t) {
    // Opened without waiting, so that a FIFO or device of the file's name
    // cannot hold the program up; only a regular file is read.
    int fd = ::open(t.full().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        fail(errno == ENOENT ? DosFailure::Missing : DosFailure::Unreadable, errno);
        return nullptr;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(DosFailure::Unreadable, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        if (!S_ISDIR(st.st_mode)) last_reason = "Not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    DosFile s(new DosStream);
    s->fd = fd;
    return s;
}

// Whether the existing file is read-only: no write permission bit at all,
// or none that lets this process write it.
// Why the file may not be written (EACCES, or EROFS for a read-only file
// system), or 0 when it may.
int read_only_reason(const std::string& file, const struct stat& st) {
    if (::access(file.c_str(), W_OK) != 0) return errno == EROFS ? EROFS : EACCES;
    return (st.st_mode & 0222) == 0 ? EACCES : 0;
}

// The new content goes to a sibling temporary file with the old file's
// permissions and, where the process may give it, its group (or the usual
// ones for a new file). A read-only file is not replaced.
DosFile open_for_writing(const HostTarget& t) {
    ignore_file_size_signal();
    std::string target = link_target(t.full());
    if (target.empty()) {
        fail(DosFailure::Other, ELOOP);
        return nullptr;
    }
    struct stat st{};
    mode_t mode;
    gid_t group = static_cast<gid_t>(-1);
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            fail(DosFailure::Other, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
            if (!S_ISDIR(st.st_mode)) last_reason = "Not a regular file";
            return nullptr;
        }
        if (const int why = read_only_reason(target, st)) {
            fail(DosFailure::ReadOnly, why);
            return nullptr;
        }
        mode = st.st_mode & 07777;
        group = st.st_gid;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string temp;
    const int fd = open_replace_temp(target, mode, group, temp);
    if (fd < 0) {
        fail(DosFailure::Other, errno);
        return nullptr;
    }
    DosFile s(new DosStream);
    s->fd = fd;
    s->writing = true;
    s->target = target;
    s->temp = temp;
    return s;
}

bool is_temp_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Whether `name` is exactly a temporary file of the whole-file replace: the
// NAME of a program file (`base` when given, else one that `ours` takes),
// ".kwtmp", six letters or digits.
bool is_leftover_name(const std::string& name, const std::string& base, DosFileNameTest ours) {
    const std::size_t tail = kTempMarkLen + kTempRandomLen;
    if (name.size() <= tail) return false;
    const std::size_t mark = name.size() - tail;
    if (!base.empty() && (mark != base.size() || name.compare(0, mark, base) != 0)) return false;
    if (base.empty() && !(ours && ours(name.substr(0, mark)))) return false;
    if (name.compare(mark, kTempMarkLen, kTempMark) != 0) return false;
    for (std::size_t i = mark + kTempMarkLen; i < name.size(); ++i)
        if (!is_temp_letter(name[i])) return false;
    return true;
}

// Removes one leftover: only a regular file (never a link, a directory or a
// device) that no save under way holds. False when it stays though it should go.
bool remove_leftover(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ELOOP || errno == ENXIO;  // gone, or not of ours
    struct stat st{};
    bool ok = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ok = ::unlink(file.c_str()) == 0 || errno == ENOENT;
    ::close(fd);
    return ok;
}

}  // namespace

std::string dos_remove_leftovers(const char* path, DosFileNameTest ours) {
    HostTarget t = resolve_dos_path(path);
    if (!t.ok) return {};
    std::string dir, base, shown = path;
    struct stat st{};
    if (t.name.empty() || (::stat(t.full().c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        dir = t.full();
        if (!shown.empty() && shown.back() != '\\' && shown.back() != '/' && shown.back() != ':') shown += '\\';
    } else {
        const std::string target = link_target(t.full());
        if (target.empty()) return {};
        dir = directory_of(target);
        base = name_of(target);
    }
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
    if (!d) return {};
    std::string failed;
    while (dirent* e = ::readdir(d.get())) {
        const std::string name = e->d_name;
        if (!is_leftover_name(name, base, ours)) continue;
        if (!remove_leftover((dir == "/" ? "" : dir) + "/" + name) && failed.empty())
            failed = shown + utf8_to_sjis(base.empty() ? name : name.substr(base.size()));
    }
    return failed;
}

void DosStreamCloser::operator()(DosStream* s) const {
    if (!s) return;
    if (s->fd >= 0) ::close(s->fd);
    if (s->writing && !s->temp.empty()) ::unlink(s->temp.c_str());
    delete s;
}

DosFailure dos_last_failure() { return last_failure; }
std::string dos_last_failure_reason() { return last_reason; }

DosFile dos_open(const char* path, const char* mode) {
    last_failure = DosFailure::None;
    last_reason.clear();
    if (!mode) return nullptr;
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) {
        // A directory on the way that is not there: the file is not there either.
        fail(mode[0] == 'r' ? DosFailure::Missing : DosFailure::Other, ENOENT);
        return nullptr;
    }
    if (mode[0] == 'r') return open_for_reading(t);
    if (mode[0] == 'w') return open_for_writing(t);
    return nullptr;
}

namespace {

// Where a run of line bytes in [p, p + n) stops: at its first LF, CR or
// Ctrl-Z, or at p + n. One search for each (memchr), not a test of each byte.
const char* run_end(const char* p, std::size_t n) {
    const char* end = p + n;
    if (const void* lf = std::memchr(p, '\n', n)) end = static_cast<const char*>(lf);
    if (const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p))) end = static_cast<const char*>(cr);
    if (const void* z = std::memchr(p, 0x1A, static_cast<std::size_t>(end - p))) end = static_cast<const char*>(z);
    return end;
}

}  // namespace

// Copies a line out of the read-ahead a run at a time: the bytes up to the
// next LF, CR or Ctrl-Z (or up to the room left) go in one copy.
std::size_t dos_read_line_bytes(DosStream& s, char* buf, int size) {
    if (s.writing || !buf || size < 2) return 0;
    std::size_t n = 0;
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    while (n < room) {
        if (s.pos >= s.ahead_bytes && !refill(s)) break;
        const char* run = s.ahead.get() + s.pos;
        const std::size_t limit = std::min(s.ahead_bytes - s.pos, room - n);
        const std::size_t k = static_cast<std::size_t>(run_end(run, limit) - run);
        std::memcpy(buf + n, run, k);
        n += k;
        s.pos += k;
        if (k == limit) continue;
        const int c = next_byte(s, true);  // the LF, the CR, or -1 at a Ctrl-Z
        if (c < 0) break;
        if (c == '\r' && next_byte(s, false) == '\n') {  // CR LF: the LF ends the line
            ++s.pos;
            buf[n++] = '\n';
            break;
        }
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    return n;
}

bool dos_take_whole_line(DosStream& s, int size, const char*& line, std::size_t& length) {
    if (s.writing || size < 3) return false;
    if (s.pos >= s.ahead_bytes && !refill(s)) return false;
    const char* run = s.ahead.get() + s.pos;
    // dos_read_line_bytes stores up to size - 1 bytes, the line feed one of
    // them: a whole line's raw bytes are at most size - 2, a CR and the LF.
    const std::size_t look = std::min(s.ahead_bytes - s.pos, static_cast<std::size_t>(size));
    const auto* lf = static_cast<const char*>(std::memchr(run, '\n', look));
    if (!lf) return false;
    std::size_t n = static_cast<std::size_t>(lf - run);
    if (std::memchr(run, 0x1A, n) || std::memchr(run, '\0', n)) return false;
    const std::size_t raw = n + 1;
    if (n > 0 && run[n - 1] == '\r') --n;
    if (n + 1 > static_cast<std::size_t>(size) - 1) return false;
    line = run;
    length = n;
    s.pos += raw;
    return true;
}

bool dos_read_line(DosStream& s, char* buf, int size) { return dos_read_line_bytes(s, buf, size) > 0; }

int dos_lines_after_end_of_text(DosStream& s) {
    if (s.writing || !s.at_ctrl_z) return 0;
    int lines = 0;
    bool text = false;  // the line under way holds text
    auto count = [&](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\n') {
                lines += text;
                text = false;
            } else if (c != '\r' && c != 0x1A) {
                text = true;
            }
        }
    };
    count(s.after_ctrl_z.data(), s.after_ctrl_z.size());
    char chunk[8192];
    ssize_t n = 0;
    while (!s.whole && ((n = ::read(s.fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) count(chunk, static_cast<std::size_t>(n));
    s.at_ctrl_z = false;  // counted once: the file is read to its end
    return lines + text;
}

namespace {

// How many LFs the bytes hold: each gets a CR before it in the file.
std::size_t count_lfs(const char* bytes, std::size_t n) {
    const char* end = bytes + n;
    std::size_t lfs = 0;
    for (const char* p = bytes; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         ++p)
        ++lfs;
    return lfs;
}

}  // namespace

void dos_write(DosStream& s, const char* bytes, std::size_t n) {
    if (!s.writing) {
        s.failed = true;
        return;
    }
    // The room for the bytes and a CR before each LF is made at once; then
    // each run of bytes up to an LF is copied in one piece.
    const char* end = bytes + n;
    const std::size_t lfs = count_lfs(bytes, n);
    const std::size_t at = s.buf.size();
    s.buf.resize(at + n + lfs);
    char* out = s.buf.data() + at;
    while (bytes < end) {
        const auto* lf = static_cast<const char*>(std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes)));
        const char* run_end = lf ? lf : end;
        std::memcpy(out, bytes, static_cast<std::size_t>(run_end - bytes));
        out += run_end - bytes;
        if (lf) {
            *out++ = '\r';
            *out++ = '\n';
        }
        bytes = lf ? lf + 1 : end;
    }
}

void dos_write(DosStream& s, std::string&& text) {
    if (!s.writing || !s.buf.empty()) {
        dos_write(s, text.data(), text.size());
        return;
    }
    const std::size_t n = text.size();
    const std::size_t lfs = count_lfs(text.data(), n);
    s.buf = std::move(text);
    s.buf.resize(n + lfs);
    // From the end back: the bytes after each LF move up by the CRs still
    // to be put before them, then the LF gets its CR. What precedes the
    // first LF stays where it is.
    char* d = s.buf.data();
    std::size_t from = n, to = n + lfs;
    while (to > from) {
        const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(::memrchr(d, '\n', from)) - d);
        const std::size_t run = from - lf - 1;
        to -= run;
        std::memmove(d + to, d + lf + 1, run);
        d[--to] = '\n';
        d[--to] = '\r';
        from = lf;
    }
}

void dos_write_as_is(DosStream& s, std::string&& bytes) {
    if (!s.writing) {
        s.failed = true;
        return;
    }
    if (s.buf.empty()) s.buf = std::move(bytes);
    else s.buf += bytes;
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

bool dos_read_whole(DosStream& s) {
    if (s.writing || s.at_end || s.whole || s.ahead_bytes != 0) return false;
    struct stat st{};
    std::size_t room = ::fstat(s.fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : kStreamBuffer;
    std::unique_ptr<char[]> buf(new (std::nothrow) char[room]);
    if (!buf) return false;
    std::size_t n = 0;
    for (;;) {
        if (n == room) {  // the file grew since its size was taken
            std::unique_ptr<char[]> more(new (std::nothrow) char[room * 2]);
            if (!more) {
                s.failed = true;
                break;
            }
            std::memcpy(more.get(), buf.get(), n);
            buf = std::move(more);
            room *= 2;
        }
        const ssize_t got = ::read(s.fd, buf.get() + n, room - n);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) s.failed = true;  // the bytes before stay: dos_close reports it, as a stream read does
        if (got <= 0) break;
        n += static_cast<std::size_t>(got);
    }
    s.ahead = std::move(buf);
    s.ahead_bytes = n;
    s.whole_bytes = n;
    s.pos = 0;
    s.whole = true;
    return true;
}

bool dos_rewind_whole(DosStream& s) {
    if (!s.whole) return false;
    s.ahead_bytes = s.whole_bytes;
    s.pos = 0;
    s.at_end = false;
    s.at_ctrl_z = false;
    s.after_ctrl_z.clear();
    return true;
}

bool dos_read_failed(const DosStream& s) { return !s.writing && s.failed; }

std::string_view dos_unread_bytes(DosStream& s) {
    if (s.writing || !s.ahead) return {};
    return {s.ahead.get() + s.pos, s.ahead_bytes - s.pos};
}

bool dos_close(DosFile s) {
    if (!s) return false;
    if (!s->writing) {
        if (s->failed) fail(DosFailure::Unreadable, EIO);
        return !s->failed;
    }
    errno = 0;
    flush_pending(*s);
    bool ok = !s->failed && ::fsync(s->fd) == 0;
    ok = (::close(s->fd) == 0) && ok;
    s->fd = -1;
    if (ok && ::rename(s->temp.c_str(), s->target.c_str()) == 0) {
        s->temp.clear();  // nothing left to remove
        sync_directory(s->target);
        return true;
    }
    fail(DosFailure::Other, errno ? errno : EIO);
    return false;  // the closer removes the temporary file: the old file stays
}

namespace {

DosFileStamp stamp_of(const struct stat& st) {
    DosFileStamp stamp;
    if (!S_ISREG(st.st_mode)) return stamp;
    stamp.state = DosFailure::None;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace

DosFileStamp dos_file_stamp(const char* path) {
    DosFileStamp stamp;
    HostTarget t = resolve_dos_path(path);
    if (!t.ok || t.name.empty()) {
        stamp.state = DosFailure::Missing;
        return stamp;
    }
    struct stat st{};
    if (::stat(t.full().c_str(), &st) != 0) {
        stamp.state = errno == ENOENT ? DosFailure::Missing : DosFailure::Unreadable;
        return stamp;
    }
    return stamp_of(st);
}

DosFileStamp dos_stream_stamp(DosStream& s) {
    struct stat st{};
    if (s.fd < 0 || ::fstat(s.fd, &st) != 0) return DosFileStamp{};
    return stamp_of(st);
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
