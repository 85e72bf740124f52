#include "platform/dos/dos_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

enum class WaitResult { Locked, TimedOut, NoLocks };

// The signal that ends a wait for the lock: a real-time one the program uses
// for nothing else, sent by a timer to this thread only.
int wait_signal() { return SIGRTMIN + 3; }
void ignore_signal(int) {}

// Takes the flock of fd, waiting at most wait_ms in the kernel's own queue of
// waiters (a save waiting behind others gets the lock in its turn, not only
// when a poll happens to fall between two of their saves).
WaitResult wait_for_flock(int fd, int wait_ms) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return WaitResult::Locked;
    if (errno != EWOULDBLOCK && errno != EINTR) return WaitResult::NoLocks;  // ENOLCK, EOPNOTSUPP ...
    if (wait_ms <= 0) return WaitResult::TimedOut;  // a timer of no time is no timer: the flock would wait for good
    struct sigaction quiet{}, before{};
    quiet.sa_handler = ignore_signal;  // no SA_RESTART: the signal ends the blocked flock
    sigemptyset(&quiet.sa_mask);
    ::sigaction(wait_signal(), &quiet, &before);
    // The deadline is taken before the timer is armed, so that the timer's
    // signal never comes before it: a blocked flock it ends is not taken again.
    const long deadline = now_us() + static_cast<long>(wait_ms) * 1000L;
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = wait_signal();
    ev._sigev_un._tid = static_cast<pid_t>(::syscall(SYS_gettid));
    timer_t timer{};
    const bool timed = ::timer_create(CLOCK_MONOTONIC, &ev, &timer) == 0;
    if (timed) {
        itimerspec when{};
        when.it_value.tv_sec = wait_ms / 1000;
        when.it_value.tv_nsec = static_cast<long>(wait_ms % 1000) * 1000000L;
        // Sent again every 10 ms after that: a signal that came while the
        // loop was between two flocks (another signal ended the first) is
        // followed by another that ends the next.
        when.it_interval.tv_nsec = 10 * 1000000L;
        ::timer_settime(timer, 0, &when, nullptr);
    }
    WaitResult result = WaitResult::TimedOut;
    for (;;) {
        if (::flock(fd, timed ? LOCK_EX : LOCK_EX | LOCK_NB) == 0) {
            result = WaitResult::Locked;
            break;
        }
        if (errno != EINTR && errno != EWOULDBLOCK) {
            result = WaitResult::NoLocks;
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

// The host path of the lock file of the DOS directory, empty when the
// directory cannot be named.
std::string lock_path_of(const char* dir) {
    const HostTarget t = resolve_dos_path(dos_lock_file_name(dir).c_str());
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
    const std::string path = lock_path_of(dir);
    auto& locks = held_locks();
    if (auto it = locks.find(path); !path.empty() && it != locks.end()) {
        ++it->second.holders;
        lock.key = path;
        hold_directory_syncs();
        return DosLockState::Held;
    }
    if (waited_us) *waited_us = 0;
    if (path.empty()) return DosLockState::Unsupported;
    mode_t mask = ::umask(0);
    ::umask(mask);
    int fd = ::open(path.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW, 0666 & ~mask);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return DosLockState::Unsupported;
    const long start = now_us();
    const WaitResult got = wait_for_flock(fd, wait_ms);
    if (got != WaitResult::Locked) {
        ::close(fd);
        if (waited_us) *waited_us = now_us() - start;
        return got == WaitResult::TimedOut ? DosLockState::Busy : DosLockState::Unsupported;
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
