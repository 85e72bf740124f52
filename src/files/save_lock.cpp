#include "files/save_lock.h"

#include <string>

#include "platform/dos/environment.h"
#include "platform/dos/sjis.h"
#include "state/own_settings.h"
#include "state/settings.h"
#include "tui/screen.h"

namespace {

long waited_us = 0;

// Shows a save's word on the message line, or on standard error without a
// screen, there not twice in a row (a command's roster rebuild and its save
// are refused alike).
void tell(const std::string& text) {
    static std::string told;
    if (screen_is_up()) show_message("%s", text.c_str());
    else if (text != told) dos_write_stderr("kegwise: " + text + "\n");
    told = text;
}

}  // namespace

SaveLock take_save_lock() {
    SaveLock lock;
    std::string reason;
    switch (dos_lock_directory(settings.datadir, kSaveLockWaitMs, lock.held, &waited_us, true, &reason)) {
    case DosLockState::Held: lock.ok = true; break;
    case DosLockState::NoDirectory: lock.ok = true; break;  // nothing to lose: the save's writes fail and say why
    case DosLockState::NoLocks:
    case DosLockState::NoLockFile: {
        // Without a lock two programs' saves could overwrite each other's:
        // saved only where the user runs one Kegwise at a time.
        if (own_settings.no_lock) {
            lock.ok = true;
            break;
        }
        std::string text = "no file locks in " + std::string(settings.datadir);
        if (!reason.empty()) text += " (" + dos_lock_file_name(settings.datadir) + ": " + utf8_to_sjis(reason) + ")";
        tell(text + " : not saved");
        break;
    }
    case DosLockState::Busy:
        tell("not saved : data directory busy (" + dos_lock_file_name(settings.datadir) + ")");
        break;
    }
    return lock;
}

long last_save_lock_wait_us() { return waited_us; }
