// Apart from the dialogs so that only programs that open files need the DOS file layer.
#include "tui/dialogs.h"

#include <set>
#include <string>

#include "platform/dos/dos_dirs.h"
#include "platform/dos/environment.h"
#include "platform/dos/sjis.h"
#include "tui/screen.h"

// Only the reason is converted to Shift-JIS; `what` and `path` are joined byte for byte, so they
// must already be in that encoding.
std::string file_failure_text(const char* what, const char* path, const std::string& reason) {
    std::string text = std::string(what) + " : " + path;
    if (!reason.empty()) text += ": " + utf8_to_sjis(reason);
    return text;
}

DosFile open_or_fatal(const char* path, const char* mode) {
    DosFile f = dos_open(path, mode);
    // fatal_message can come back to its caller, and then the empty DosFile is returned, so
    // callers still have to test the result.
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
    // An unmapped drive's message replaces the file's own. insert().second is true just for a text
    // not yet told, so ten files failing on one drive give one message and nine silent returns.
    if (const std::string unmapped = unmapped_drive_text(path); !unmapped.empty()) {
        static std::set<std::string> told;  // one message for a drive, not one for each of its files
        if (told.insert(unmapped).second) fatal_message("%s", unmapped.c_str());
        return;
    }
    fatal_message("%s", file_failure_text(what, path, reason).c_str());
}

void file_refusal(const char* what, const char* path) { file_refusal(what, path, dos_last_failure_reason()); }

void file_refusal(const char* what, const char* path, const std::string& reason) {
    // Unlike file_fatal, this does not go through fatal_message; the caller simply carries on.
    if (screen_is_up()) show_message("%s", file_failure_text(what, path, reason).c_str());
    else dos_write_stderr("kegwise: " + file_failure_text(what, path, reason) + "\n");
}
