// Apart from the dialogs so that only programs that open files need the DOS file layer.
#include "tui/dialogs.h"

#include <initializer_list>
#include <set>
#include <string>

#include "platform/dos/dos_dirs.h"
#include "platform/dos/dos_lock.h"
#include "platform/dos/environment.h"
#include "platform/dos/sjis.h"
#include "state/settings.h"
#include "tui/screen.h"

std::string file_failure_text(const char* what, const char* path, const std::string& reason) {
    std::string text = std::string(what) + " : " + path;
    if (!reason.empty()) text += ": " + utf8_to_sjis(reason);
    return text;
}

DosFile open_or_fatal(const char* path, const char* mode) {
    DosFile f = dos_open(path, mode);
    if (!f) file_fatal("can't open", path);
    return f;
}

std::string unmapped_drive_text(const char* path) {
    const char drive = dos_unmapped_drive(path);
    if (drive == 0) return {};
    return std::string("drive ") + drive + ": is not mapped: set " + dos_drive_variable(drive) + " to its directory";
}

void file_fatal(const char* what, const char* path) { file_fatal(what, path, dos_last_failure_reason()); }

void file_fatal(const char* what, const char* path, const std::string& reason) {
    if (const std::string unmapped = unmapped_drive_text(path); !unmapped.empty()) {
        static std::set<std::string> told;  // one message for a drive, not one for each of its files
        if (told.insert(unmapped).second) fatal_message("%s", unmapped.c_str());
        return;
    }
    if (screen_is_up()) fatal_message("%s : %s", what, path);
    else fatal_message("%s", file_failure_text(what, path, reason).c_str());
}

void file_refusal(const char* what, const char* path) { file_refusal(what, path, dos_last_failure_reason()); }

void file_refusal(const char* what, const char* path, const std::string& reason) {
    if (screen_is_up()) show_message("%s : %s", what, path);
    else dos_write_stderr("kegwise: " + file_failure_text(what, path, reason) + "\n");
}

void remove_save_leftovers(const char* path) { remove_save_leftovers(path, nullptr); }

void remove_save_leftovers(const char* path, const char* other) {
    // Leftovers come only from runs that ended in a save: each file and
    // directory is looked through once a run, when it is first used, not
    // at every save and load that uses it again.
    static std::set<std::string> swept;
    const bool sweep_path = path != nullptr && swept.count(path) == 0;
    const bool sweep_other = other != nullptr && swept.count(other) == 0;
    if (!sweep_path && !sweep_other) return;
    // Only under the data directory's save lock, so that no other process's
    // save is under way: the temporary file of a save just begun is not yet
    // locked by its writer. The lock is tried, not waited for: a lock held
    // by another process (or none to be had) leaves the sweep for a later
    // use of the file, and the only wait is a save's own. Where no save has
    // made the lock file yet, none is made for a sweep.
    // Both paths are swept under the one lock, taken once.
    DosLock lock;
    if (dos_lock_directory(settings.datadir, 0, lock, nullptr, false) != DosLockState::Held) return;
    static std::set<std::string> reported;  // each stuck leftover is told once a run
    for (const char* p : {sweep_path ? path : nullptr, sweep_other ? other : nullptr}) {
        if (p == nullptr || !swept.insert(p).second) continue;
        const std::string stuck = dos_remove_leftovers(p);
        if (stuck.empty() || !reported.insert(stuck).second) continue;
        if (screen_is_up()) show_notice("can't remove : %s", stuck.c_str());
        else dos_write_stderr("kegwise: can't remove : " + stuck + "\n");
    }
}
