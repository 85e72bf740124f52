/*
 * Tries the numbered names in order until the file is copied to a free one, and stops early when
 * an earlier copy already holds the same bytes or a copy cannot be made.
 */
#include "files/kept_copy.h"

#include "files/program_files.h"

#include "platform/dos/dos_copy.h"

std::string kept_copy_path(const char* path, int n) { return std::string(path) + kKeptCopyEnd + std::to_string(n); }

FileOutcome keep_game_file(const char* path) {
    std::string copy;
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        copy = kept_copy_path(path, n);
        switch (dos_copy_new(path, copy.c_str())) {
        case DosCopy::Copied: return file_written(copy);
        case DosCopy::NoSource: return {};
        case DosCopy::Exists:
            if (dos_same_bytes(path, copy.c_str())) return {};
            continue;
        case DosCopy::Unreadable: return file_failed(FileFault::CantRead, path);
        case DosCopy::Failed: break;
        }
        break;
    }
    // Also reached when the names run out; `copy` is then the last one tried.
    return file_failed(FileFault::CantWrite, copy);
}
