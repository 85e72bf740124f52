/*
 * Turns the outcome of locking the data directory into a SaveLock whose ok flag alone decides
 * whether a caller writes, and tells the user when the lock is busy or unsupported.
 */
#include "files/save_lock.h"

#include <string>

#include "platform/dos/environment.h"
#include "state/settings.h"
#include "tui/screen.h"

namespace {

long waited_us = 0;

// Shows a save's word on the message line, or on standard error without a screen.
void tell(const std::string& text) {
    if (screen_is_up()) show_message("%s", text.c_str());
    else dos_write_stderr("kegwise: " + text + "\n");
}

}  // namespace

SaveLock take_save_lock() {
    SaveLock lock;
    switch (dos_lock_directory(settings.datadir, kSaveLockWaitMs, lock.held, &waited_us)) {
    case DosLockState::Held: lock.ok = true; break;
    case DosLockState::Unsupported: {
        static bool told = false;
        if (!told) tell("no file locks in " + std::string(settings.datadir) + " : saves are not locked");
        told = true;
        // Ok is set although nothing is held, so that callers go on to save.
        lock.ok = true;
        break;
    }
    case DosLockState::Busy:
        // Ok keeps its default of false here, and that is what stops the caller's write.
        tell("not saved : data directory busy (" + dos_lock_file_name(settings.datadir) + ")");
        break;
    }
    return lock;
}

long last_save_lock_wait_us() { return waited_us; }
