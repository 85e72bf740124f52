#pragma once
// The save lock of a data directory: an advisory lock (flock) on ".kwlock"
// in that directory, a file of Kegwise's own that no DOS 8.3 name can take,
// so no file of the original's is ever touched. The file holds nothing; it
// stays after the lock is released.
//
// Within one process the lock is re-entrant: a second dos_lock_directory of
// the same directory while the first is held succeeds at once and shares
// it; the lock goes when the last holder releases it.
#include <string>

enum class DosLockState {
    Held,         // the lock is this process's until the DosLock is released
    Busy,         // another process held it for the whole wait
    Unsupported,  // the file system takes no locks (or the lock file can't be
                  // made): nothing is held, saves go on unlocked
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
// to release it. waited_us, when given, receives the time waited (left as
// it is when this process holds the lock already). With
// `create` false a missing lock file is not made (a run that only reads
// writes nothing): Unsupported then, nothing held.
DosLockState dos_lock_directory(const char* dir, int wait_ms, DosLock& lock, long* waited_us = nullptr,
                                bool create = true);

// The DOS path of the lock file of a data directory (for messages).
std::string dos_lock_file_name(const char* dir);
