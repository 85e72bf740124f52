#include "platform/dos/dos_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/dos/dos_path.h"
#include "platform/dos/fd_io.h"

namespace {

constexpr const char* kLockName = ".kwlock";

struct HeldLock {
    int fd = -1;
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

bool no_locks_here(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

// The host path of the lock file of the DOS directory, empty when the
// directory cannot be named.
std::string lock_path_of(const char* dir) {
    std::string dos = dir ? dir : "";
    if (!dos.empty() && dos.back() != '\\' && dos.back() != '/' && dos.back() != ':') dos += '\\';
    dos += kLockName;
    const HostTarget t = resolve_dos_path(dos.c_str());
    if (!t.ok || t.name.empty()) return {};
    return t.full();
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
        ::close(it->second.fd);  // closing the only descriptor releases the flock
        locks.erase(it);
    }
    key.clear();
    release_directory_syncs();
}

DosLockState dos_lock_directory(const char* dir, int wait_ms, DosLock& lock, long* waited_us, bool create) {
    lock.release();
    if (waited_us) *waited_us = 0;
    const std::string path = lock_path_of(dir);
    if (path.empty()) return DosLockState::Unsupported;
    auto& locks = held_locks();
    if (auto it = locks.find(path); it != locks.end()) {
        ++it->second.holders;
        lock.key = path;
        hold_directory_syncs();
        return DosLockState::Held;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    int fd = ::open(path.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW, 0666 & ~mask);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return DosLockState::Unsupported;
    const long start = now_us();
    const long deadline = start + static_cast<long>(wait_ms) * 1000L;
    long pause = 200;  // microseconds between tries, growing to 20 ms
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || no_locks_here(error)) {
            ::close(fd);
            return DosLockState::Unsupported;
        }
        if (now_us() >= deadline) {
            ::close(fd);
            if (waited_us) *waited_us = now_us() - start;
            return DosLockState::Busy;
        }
        sleep_us(pause);
        if (pause < 20000) pause *= 2;
    }
    if (waited_us) *waited_us = now_us() - start;
    locks[path] = HeldLock{fd, 1};
    lock.key = path;
    hold_directory_syncs();  // the files replaced under the lock sync their directory once, at its release
    return DosLockState::Held;
}

std::string dos_lock_file_name(const char* dir) {
    std::string dos = dir ? dir : "";
    if (!dos.empty() && dos.back() != '\\' && dos.back() != '/' && dos.back() != ':') dos += '\\';
    return dos + kLockName;
}
