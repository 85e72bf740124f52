// Stand-in until the toolkit's screen and dialogs exist: the no-screen paths only.
#include <cstdarg>
#include <cstdio>

#include "platform/exit.h"
#include "tui/dialogs.h"
#include "tui/screen.h"

bool screen_is_up() { return false; }

void show_message(const char*, ...) {}

void fatal_message(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::fprintf(stderr, "kegwise: %s\n", buf);
    kit_exit(1);
}

DosFile open_or_fatal(const char* path, const char* mode) {
    DosFile f = dos_open(path, mode);
    if (!f) fatal_message("can't open : %s", path);
    return f;
}
