#include "platform/dos/environment.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"

// Values are handed out as Shift-JIS, as the program reads all its text; each
// stays alive for the rest of the run so that the pointer may be kept.
const char* dos_getenv(const char* name) {
    if (!name) return nullptr;
    const char* value = std::getenv(sjis_to_utf8(name).c_str());
    if (!value) return nullptr;
    static std::map<std::string, std::string> converted;
    std::string& slot = converted[name];
    slot = utf8_to_sjis(value);
    return slot.c_str();
}

const char* dos_program_path() { return "C:\\KWZ.EXE"; }

// A text that is all ASCII is its own UTF-8: written as it is, not copied.
void dos_write_stdout(std::string_view sjis) {
    if (ascii_run(sjis) == sjis.size()) host_write_stdout(sjis);
    else host_write_stdout(sjis_to_utf8(sjis));
}
void dos_write_stderr(std::string_view sjis) { host_write_stderr(sjis_to_utf8(sjis)); }
