#pragma once
// The save lock of a data directory. Two advisory locks, taken in this order
// and held together:
//
//  1. an flock on the data directory itself, which no cleaner or sync tool
//     can remove while the directory holds files;
//  2. a lock on ".kwlock" in that directory, a file of Kegwise's own that no
//     DOS 8.3 name can take (so no file of the original's is ever touched):
//     an flock, or, where the file system refuses flock (ENOLCK, EOPNOTSUPP,
//     as some network file systems do), a POSIX record lock, which network
//     file systems carry between machines. The file holds nothing and stays
//     after the lock is released.
//
// Invariants:
//  - The lock file is opened without following links: a link at its name
//    (a dangling one too) is never followed, never made, never locked.
//  - A lock is counted as taken only once the descriptor locked is still the
//    file (device and inode) at the path: a lock file removed or replaced
//    while this process waited for it is opened and locked again, so two
//    processes never hold locks on two different files of one name.
//  - The lock is held when either lock is: on a local file system the
//    directory's lock alone keeps processes apart even while the lock file
//    is removed in a loop; on a network file system, where only the lock
//    file's record lock reaches other machines, the lock file's.
//
// Within one process the lock is re-entrant: a second dos_lock_directory of
// the same directory while the first is held succeeds at once and shares
// it; the lock goes when the last holder releases it.
#include <string>

enum class DosLockState {
    Held,        // the lock is this process's until the DosLock is released
    Busy,        // another process held it for the whole wait
    NoLocks,     // the file system takes neither flock nor record locks: nothing held
    NoLockFile,  // the directory takes no lock and the lock file can't be opened
                 // or made (a link at its name, no permission, or, with
                 // `create` false, no lock file yet): nothing held
    NoDirectory, // the directory can't be named (its drive not mapped, a
                 // directory on the way missing): nothing held, nor can
                 // anything be written there
};

// Move-only holder: releasing (destruction or release()) gives the lock up.
struct DosLock {
    DosLock() = default;
    DosLock(const DosLock&) = delete;
    DosLock& operator=(const DosLock&) = delete;
    DosLock(DosLock&& other) noexcept : key(std::move(other.key)) { other.key.clear(); }
    DosLock& operator=(DosLock&& other) noexcept;
    ~DosLock() { release(); }
    void release();
    std::string key;  // host path of the lock file while held; empty otherwise
};

// Takes the lock of the directory that the DOS path `dir` names (a data
// directory: "C:\", "A:\BOWL\"), waiting up to wait_ms for another process
// to release it (0: one try, no wait). waited_us, when given, receives the
// time waited (left as it is when this process holds the lock already).
// With `create` false a missing lock file is not made (a run that only
// reads writes nothing). `reason`, when given, receives the system's reason
// for NoLockFile (UTF-8).
DosLockState dos_lock_directory(const char* dir, int wait_ms, DosLock& lock, long* waited_us = nullptr,
                                bool create = true, std::string* reason = nullptr);

// The DOS path of the lock file of a data directory (for messages).
std::string dos_lock_file_name(const char* dir);
