#pragma once
// The save lock. Every write of the data directory's files (the game file,
// the roster, the score sheet, and Kegwise's own files beside them) happens
// while this process holds the data directory's lock, around the whole
// read-check-write, so that two Kegwise processes on one directory never
// lose each other's games or roster entries:
//
//   SaveLock lock = take_save_lock();
//   if (!lock.ok) return report;  // lock.state Busy: nothing written
//   ... read what is on disk now, check it, apply the one change to it,
//       write each file by the whole-file replace (dos_open "w", dos_close) ...
//   // the lock is released with `lock`
//
// The lock is re-entrant within the process: a save holds it, and
// record_player (and a roster rebuild) inside take it again at no cost.
// Another file of Kegwise's own joins a save by being written under the same
// lock: hold a SaveLock around the save and the extra write.
//
// A lock held by another process for longer than kSaveLockWaitMs is not
// waited for: the save writes nothing and hands back DosLockState::Busy. On
// a file system that takes no locks the saves go on unlocked and hand back
// DosLockState::Unsupported (the screens tell the user once a run).
#include "platform/dos/dos_lock.h"

constexpr int kSaveLockWaitMs = 5000;

struct SaveLock {
    bool ok = false;  // true: held, or no locks on this file system
    DosLockState state = DosLockState::Busy;
    DosLock held;
};

// The lock of the data directory (settings.datadir). Not ok (Busy) after
// the wait ran out. Shows nothing.
SaveLock take_save_lock();

// Microseconds the last take_save_lock waited for the lock.
long last_save_lock_wait_us();
