// Apart from the dialogs so that only programs that open files need the DOS file layer.
#include "tui/dialogs.h"

DosFile open_or_fatal(const char* path, const char* mode) {
    DosFile f = dos_open(path, mode);
    if (!f) fatal_message("can't open : %s", path);
    return f;
}
