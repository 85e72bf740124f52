#pragma once
// The save lock. Every write of the data directory's files (the game file,
// the roster, the score sheet, and Kegwise's own files beside them) happens
// while this process holds the data directory's lock, around the whole
// read-check-write, so that two Kegwise processes on one directory never
// lose each other's games or roster entries:
//
//   SaveLock lock = take_save_lock();
//   if (!lock.ok) return false;  // told already: "not saved", nothing written
//   ... read what is on disk now, check it, apply the one change to it,
//       write each file by the whole-file replace (dos_open "w", dos_close) ...
//   // the lock is released with `lock`
//
// The lock is re-entrant within the process: save_games holds it, and
// record_player (and a roster rebuild) inside take it again at no cost.
// Another file of Kegwise's own joins a save by being written under the same
// lock: hold a SaveLock around save_games and the extra write.
//
// A lock held by another process for longer than kSaveLockWaitMs is not
// waited for: the save says so and writes nothing. Where no lock can be had
// (a file system without locks, a lock file that is a link) the save says
// so and writes nothing, unless the user runs one Kegwise at a time
// (own_settings.no_lock: --no-lock, or NOLOCK 1 in the own settings file).
#include "platform/dos/dos_lock.h"

constexpr int kSaveLockWaitMs = 5000;

struct SaveLock {
    bool ok = false;  // true: held, or no lock to be had and own_settings.no_lock
    DosLock held;
};

// The lock of the data directory (settings.datadir). Not ok after the wait
// ran out: then "not saved : data directory busy (%s)" with the lock file's
// name is on the message line (standard error without a screen); nor where
// no lock can be had: "no file locks in %s : not saved" with the directory
// (and the lock file's trouble, where it is one).
SaveLock take_save_lock();

// Microseconds the last take_save_lock waited for the lock.
long last_save_lock_wait_us();
