/*
 * Tries the numbered names from 1 upward until one is free or already holds the same bytes. A
 * caller that gets false must not go on to rewrite the file.
 */
#include "files/kept_copy.h"

#include "platform/dos/dos_copy.h"
#include "tui/dialogs.h"

std::string kept_copy_path(const char* path, int n) { return std::string(path) + ".orig" + std::to_string(n); }

bool keep_game_file(const char* path) {
    std::string copy;
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        copy = kept_copy_path(path, n);
        switch (dos_copy_new(path, copy.c_str())) {
        case DosCopy::Copied:
        case DosCopy::NoSource:
            return true;
        case DosCopy::Exists:
            if (dos_same_bytes(path, copy.c_str())) return true;
            continue;
        case DosCopy::Unreadable:
            // Nothing may be saved over a file that could not be kept.
            file_fatal("can't read", path);
            return false;
        case DosCopy::Failed:
            break;
        }
        // Failed comes here, as the other cases return or continue; copy still names the file the
        // message reports.
        break;
    }
    file_fatal("can't write", copy.c_str());
    return false;
}
