#pragma once
// The save lock. Every write of the data directory's files (the game file,
// the roster, the score sheet, and Kegwise's own files beside them) happens
// while this process holds the data directory's lock, around the whole
// read-check-write, so that two Kegwise processes on one directory never
// lose each other's games or roster entries:
//
//   SaveLock lock = take_save_lock();
//   if (!lock.ok) return report;  // lock.state says why: nothing written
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
// waited for: the save writes nothing and hands back DosLockState::Busy.
// Where no lock can be had (NoLocks: a file system without locks;
// NoLockFile: a link or a directory at the lock file's name) the save
// writes nothing either, unless the user runs one Kegwise at a time
// (own_settings.no_lock: --no-lock, or NOLOCK 1 in the own settings file).
// A directory that can't be named (NoDirectory) holds nothing to lose: the
// save goes on and its writes fail with their own reasons.
#include <string>

#include "platform/dos/dos_lock.h"

constexpr int kSaveLockWaitMs = 5000;
constexpr int kReadLockWaitMs = 500;  // a read's, see take_read_lock

struct SaveLock {
    bool ok = false;  // true: held, or a save may go on without it
    DosLockState state = DosLockState::Busy;
    DosLock held;
};

// The lock of the data directory (settings.datadir). Not ok where
// save_lock_refuses(state). Shows nothing.
SaveLock take_save_lock();

// The lock for reading a player's files as one state (the game file and its
// leaves, which a save replaces one after the other): taken where it can
// be, waiting up to kReadLockWaitMs (a save holds it for the milliseconds
// of its writes); once a read's wait ran out in a run, the run's reads only
// try it, so that a run started while the lock is held long waits once, in
// its own save. A read goes on whatever it finds: it writes nothing, and
// makes no lock file.
DosLock take_read_lock();
// take_save_lock with a read's wait, for a write that may be left undone
// (the roster rebuilt while it is read: it is made again when next needed).
SaveLock take_rebuild_lock();

// Whether a save that met this state of the lock writes nothing.
bool save_lock_refuses(DosLockState state);

// Microseconds the last take_save_lock waited for the lock.
long last_save_lock_wait_us();
// The system's reason the last take_save_lock found for NoLockFile (UTF-8):
// what is at the lock file's name; empty otherwise.
const std::string& last_save_lock_trouble();
