/*
 * Fills in FileOutcome values; call file_failed right after the failure, since its reason is that
 * of the latest one.
 */
#include "files/file_outcome.h"

#include "platform/dos/dos_files.h"

FileOutcome file_written(const std::string& path) { return {FileFate::Written, FileFault::None, path, {}}; }

FileOutcome file_failed(FileFault fault, const std::string& path) {
    return {FileFate::NotWritten, fault, path, dos_last_failure_reason()};
}

void note_outcome(FileOutcome& into, const FileOutcome& now) {
    if (!not_written(into)) into = now;
}
