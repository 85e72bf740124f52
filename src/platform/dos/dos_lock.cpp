#include "platform/dos/dos_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include "platform/dos/dos_path.h"
#include "platform/dos/fd_io.h"

namespace {

constexpr const char* kLockName = ".kwlock";

struct HeldLock {
    int dir_fd = -1;   // the data directory, flocked; -1 where it takes no flock
    int file_fd = -1;  // the lock file, flocked or record-locked; -1 where neither
    int holders = 0;
};

// The locks this process holds, by the lock file's host path.
std::map<std::string, HeldLock>& held_locks() {
    static std::map<std::string, HeldLock> locks;
    return locks;
}

long now_us() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000L + ts.tv_nsec / 1000;
}

void sleep_us(long us) {
    timespec ts{us / 1000000L, (us % 1000000L) * 1000L};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

enum class Got { Locked, TimedOut, Refused };  // Refused: this descriptor takes no lock of that kind

// One kind of lock on a descriptor: 0 when taken, else -1 with errno.
using LockCall = int (*)(int fd, bool wait);

int flock_call(int fd, bool wait) { return ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB); }

// A record lock on the whole file: an open file description's own lock, as
// flock's (no other descriptor's close releases it), else, on kernels
// without those, the process's.
int record_call(int fd, bool wait) {
    struct flock whole{};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int r = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole);
    if (r != 0 && errno == EINVAL) {
        whole.l_pid = 0;
        r = ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &whole);
    }
    return r;
}

// Whether the errno of a lock call that failed means "held by another"
// (or a wait ended by a signal), as against "no such lock here".
bool held_elsewhere(int err) { return err == EWOULDBLOCK || err == EAGAIN || err == EACCES || err == EINTR; }

// The signal that ends a wait for the lock: a real-time one the program uses
// for nothing else, sent by a timer to this thread only.
int wait_signal() { return SIGRTMIN + 3; }
void ignore_signal(int) {}

// Takes the lock of fd by `call`, waiting until `deadline` (microseconds of
// the monotonic clock) in the kernel's own queue of waiters (a save waiting
// behind others gets the lock in its turn, not only when a poll happens to
// fall between two of their saves).
Got wait_for_lock(int fd, LockCall call, long deadline) {
    if (call(fd, false) == 0) return Got::Locked;
    if (!held_elsewhere(errno)) return Got::Refused;  // ENOLCK, EOPNOTSUPP, EBADF ...
    const long wait_us = deadline - now_us();
    if (wait_us <= 0) return Got::TimedOut;  // a timer of no time is no timer: the lock would wait for good
    struct sigaction quiet{}, before{};
    quiet.sa_handler = ignore_signal;  // no SA_RESTART: the signal ends the blocked lock call
    sigemptyset(&quiet.sa_mask);
    ::sigaction(wait_signal(), &quiet, &before);
    // The deadline is taken before the timer is armed, so that the timer's
    // signal never comes before it: a blocked call it ends is not made again.
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = wait_signal();
    ev._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    timer_t timer{};
    const bool timed = ::timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
    if (timed) {
        itimerspec when{};
        when.it_value.tv_sec = wait_us / 1000000L;
        when.it_value.tv_nsec = (wait_us % 1000000L) * 1000L;
        // Sent again every 10 ms after that: a signal that came while the
        // loop was between two calls (another signal ended the first) is
        // followed by another that ends the next.
        when.it_interval.tv_nsec = 10 * 1000000L;
        ::timer_settime(timer, 0, &when, nullptr);
    }
    Got result = Got::TimedOut;
    for (;;) {
        if (call(fd, timed) == 0) {
            result = Got::Locked;
            break;
        }
        if (!held_elsewhere(errno)) {
            result = Got::Refused;
            break;
        }
        if (now_us() >= deadline) break;
        if (!timed) sleep_us(1000);  // no timer to end a blocked wait: short polls
    }
    // A signal the timer sent before it was deleted has been taken by the quiet handler.
    if (timed) ::timer_delete(timer);
    ::sigaction(wait_signal(), &before, nullptr);
    return result;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether fd is still the file that `path` names (stat_call: stat through
// links, or lstat without).
bool still_at_path(int fd, const std::string& path, int (*stat_call)(const char*, struct stat*)) {
    struct stat held{}, named{};
    return ::fstat(fd, &held) == 0 && stat_call(path.c_str(), &named) == 0 && same_file(held, named);
}

// How many times a lock taken on a file that was no longer at its path is
// taken again after the deadline has passed: a name replaced in a loop
// still gets its lock, a name that never settles gives up.
constexpr int kRetakesPastDeadline = 3;

// The flock of the host directory `dir` (its links followed: a data
// directory may be a link), into fd. Refused where the directory cannot be
// opened or its file system takes no flock on a directory.
Got lock_directory(const std::string& dir, long deadline, int& fd) {
    for (int late = 0;;) {
        fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Got::Refused;
        const Got got = wait_for_lock(fd, flock_call, deadline);
        if (got == Got::Locked && still_at_path(fd, dir, ::stat)) return got;
        ::close(fd);
        fd = -1;
        if (got != Got::Locked) return got;
        if (now_us() >= deadline && ++late > kRetakesPastDeadline) return Got::TimedOut;
    }
}

// Opens the lock file without following links, making it when `create`;
// -1 with the reason when it can't be had as a regular file of its own.
int open_lock_file(const std::string& path, bool create, std::string& reason) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | flags | (create ? O_CREAT : 0), 0666 & ~mask);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags);  // flock takes it
    if (fd < 0) {
        reason = errno == ELOOP ? "a link, not a file" : std::strerror(errno);
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

enum class FileGot { Locked, TimedOut, NoLocks, NoFile };

// The lock of the lock file `path`, into fd: flock, else a record lock.
FileGot lock_file(const std::string& path, bool create, long deadline, int& fd, std::string& reason) {
    for (int late = 0;;) {
        fd = open_lock_file(path, create, reason);
        if (fd < 0) return FileGot::NoFile;
        Got got = wait_for_lock(fd, flock_call, deadline);
        if (got == Got::Refused) got = wait_for_lock(fd, record_call, deadline);
        if (got == Got::Locked && still_at_path(fd, path, ::lstat)) return FileGot::Locked;
        ::close(fd);  // closing the descriptor gives up its lock
        fd = -1;
        if (got == Got::TimedOut) return FileGot::TimedOut;
        if (got == Got::Refused) return FileGot::NoLocks;
        // Removed or replaced while this process waited for it: the lock is
        // on a file no other process will open again.
        if (now_us() >= deadline && ++late > kRetakesPastDeadline) return FileGot::TimedOut;
    }
}

}  // namespace

DosLock& DosLock::operator=(DosLock&& other) noexcept {
    if (this != &other) {
        release();
        key = std::move(other.key);
        other.key.clear();
    }
    return *this;
}

void DosLock::release() {
    if (key.empty()) return;
    auto& locks = held_locks();
    auto it = locks.find(key);
    if (it != locks.end() && --it->second.holders == 0) {
        // Closing the only descriptors releases their locks; the lock file's first.
        if (it->second.file_fd >= 0) ::close(it->second.file_fd);
        if (it->second.dir_fd >= 0) ::close(it->second.dir_fd);
        locks.erase(it);
    }
    key.clear();
    release_directory_syncs();
}

DosLockState dos_lock_directory(const char* dir, int wait_ms, DosLock& lock, long* waited_us, bool create,
                                std::string* reason) {
    lock.release();
    const HostTarget t = resolve_dos_path(dos_lock_file_name(dir).c_str());
    const std::string path = t.ok && !t.name.empty() ? t.full() : std::string();
    auto& locks = held_locks();
    if (auto it = locks.find(path); !path.empty() && it != locks.end()) {
        ++it->second.holders;
        lock.key = path;
        hold_directory_syncs();
        return DosLockState::Held;
    }
    if (waited_us) *waited_us = 0;
    if (path.empty()) return DosLockState::NoDirectory;
    std::string why;
    const long start = now_us();
    const long deadline = start + static_cast<long>(wait_ms > 0 ? wait_ms : 0) * 1000L;
    HeldLock held;
    const Got on_dir = lock_directory(t.dir, deadline, held.dir_fd);
    const FileGot on_file =
        on_dir == Got::TimedOut ? FileGot::TimedOut : lock_file(path, create, deadline, held.file_fd, why);
    if (waited_us) *waited_us = now_us() - start;
    if (on_file == FileGot::TimedOut) {
        if (held.dir_fd >= 0) ::close(held.dir_fd);
        return DosLockState::Busy;
    }
    if (held.dir_fd < 0 && held.file_fd < 0) {
        if (on_file == FileGot::NoLocks) return DosLockState::NoLocks;
        if (reason) *reason = why;
        return DosLockState::NoLockFile;
    }
    held.holders = 1;
    locks[path] = held;
    lock.key = path;
    hold_directory_syncs();  // the files replaced under the lock sync their directory once, at its release
    return DosLockState::Held;
}

std::string dos_lock_file_name(const char* dir) {
    std::string dos = dir ? dir : "";
    if (!dos.empty() && dos.back() != '\\' && dos.back() != '/' && dos.back() != ':') dos += '\\';
    return dos + kLockName;
}
