#include "files/save_lock.h"

#include "state/settings.h"

namespace {

long waited_us = 0;

}  // namespace

SaveLock take_save_lock() {
    SaveLock lock;
    lock.state = dos_lock_directory(settings.datadir, kSaveLockWaitMs, lock.held, &waited_us);
    lock.ok = lock.state != DosLockState::Busy;
    return lock;
}

long last_save_lock_wait_us() { return waited_us; }
