#include "files/leftovers.h"

#include <initializer_list>
#include <set>

#include "files/program_files.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/dos_lock.h"
#include "state/settings.h"

std::string remove_save_leftovers(const char* path) { return remove_save_leftovers(path, nullptr); }

std::string remove_save_leftovers(const char* path, const char* other) {
    // Leftovers come only from runs that ended in a save: each file and
    // directory is looked through once a run, when it is first used, not
    // at every save and load that uses it again.
    static std::set<std::string> swept;
    const bool sweep_path = path != nullptr && swept.count(path) == 0;
    const bool sweep_other = other != nullptr && swept.count(other) == 0;
    if (!sweep_path && !sweep_other) return {};
    // Only under the data directory's save lock, so that no other process's
    // save is under way: the temporary file of a save just begun is not yet
    // locked by its writer. The lock is tried, not waited for: a lock held
    // by another process (or none to be had) leaves the sweep for a later
    // use of the file, and the only wait is a save's own. Where no save has
    // made the lock file yet, none is made for a sweep.
    // Both paths are swept under the one lock, taken once.
    DosLock lock;
    if (dos_lock_directory(settings.datadir, 0, lock, nullptr, false) != DosLockState::Held) return {};
    static std::set<std::string> reported;  // each stuck leftover is told once a run
    std::string first_stuck;
    for (const char* p : {sweep_path ? path : nullptr, sweep_other ? other : nullptr}) {
        if (p == nullptr || !swept.insert(p).second) continue;
        const std::string stuck = dos_remove_leftovers(p, is_program_file_name);
        // One is told now; another is left to be told by a later sweep.
        if (stuck.empty() || !first_stuck.empty() || reported.count(stuck) != 0) continue;
        reported.insert(stuck);
        first_stuck = stuck;
    }
    return first_stuck;
}
