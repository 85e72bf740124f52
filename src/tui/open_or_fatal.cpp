// Apart from the dialogs so that only programs that open files need the DOS file layer.
#include "tui/dialogs.h"

#include <set>
#include <string>

#include "platform/dos/environment.h"
#include "tui/screen.h"

DosFile open_or_fatal(const char* path, const char* mode) {
    DosFile f = dos_open(path, mode);
    if (!f) fatal_message("can't open : %s", path);
    return f;
}

void remove_save_leftovers(const char* path) {
    // Leftovers come only from runs that ended in a save: each file and
    // directory is looked through once a run, when it is first used, not
    // at every save and load that uses it again.
    static std::set<std::string> swept;
    if (!swept.insert(path).second) return;
    static std::set<std::string> reported;  // each stuck leftover is told once a run
    const std::string stuck = dos_remove_leftovers(path);
    if (stuck.empty() || !reported.insert(stuck).second) return;
    if (screen_is_up()) show_notice("can't remove : %s", stuck.c_str());
    else dos_write_stderr("kegwise: can't remove : " + stuck + "\n");
}
