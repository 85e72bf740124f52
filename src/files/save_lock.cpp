#include "files/save_lock.h"

#include "state/own_settings.h"
#include "state/settings.h"

namespace {

long waited_us = 0;
std::string trouble;

}  // namespace

SaveLock take_save_lock() {
    SaveLock lock;
    trouble.clear();
    lock.state = dos_lock_directory(settings.datadir, kSaveLockWaitMs, lock.held, &waited_us, true, &trouble);
    lock.ok = !save_lock_refuses(lock.state);
    return lock;
}

namespace {

// Whether a read's wait for the lock ran out in this run: the lock is held
// for long (another program's stuck save), and the run's later reads only
// try it, so that a run waits for it once, in its own save.
bool held_long = false;

int read_wait_ms() { return held_long ? 0 : kReadLockWaitMs; }

}  // namespace

DosLock take_read_lock() {
    DosLock lock;
    if (dos_lock_directory(settings.datadir, read_wait_ms(), lock, nullptr, false) == DosLockState::Busy)
        held_long = true;
    return lock;
}

SaveLock take_rebuild_lock() {
    SaveLock lock;
    trouble.clear();
    lock.state = dos_lock_directory(settings.datadir, read_wait_ms(), lock.held, &waited_us, true, &trouble);
    if (lock.state == DosLockState::Busy) held_long = true;
    lock.ok = !save_lock_refuses(lock.state);
    return lock;
}

bool save_lock_refuses(DosLockState state) {
    switch (state) {
    case DosLockState::Held:
    case DosLockState::NoDirectory: return false;
    case DosLockState::Busy: return true;
    case DosLockState::NoLocks:
    case DosLockState::NoLockFile: return !own_settings.no_lock;  // unlocked, two programs' saves could collide
    }
    return true;
}

long last_save_lock_wait_us() { return waited_us; }
const std::string& last_save_lock_trouble() { return trouble; }
