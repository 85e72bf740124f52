/*
 * Reads and rewrites line files that start with a header naming their kind. The reader passes
 * lines to a parser and counts the refused ones; the caller notes a loss in to_keep, and the
 * writer then copies that file before replacing it.
 */
#include "files/own_lines.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "files/kept_copy.h"
#include "platform/dos/dos_files.h"

OwnLinesRead read_own_lines(const char* path, const char* header, std::size_t longest,
                            const std::function<bool(const char* line)>& take) {
    OwnLinesRead read;
    DosFile f = dos_open(path, "r");
    if (!f) return read;
    read.there = true;
    std::vector<char> buffer(longest);
    char* buf = buffer.data();
    const int size = static_cast<int>(longest);
    const std::size_t header_length = std::strlen(header);
    while (dos_read_line(*f, buf, size)) {
        // A full buffer without a line feed means the line goes on; a shorter last line without
        // one is whole.
        const bool cut = !std::strchr(buf, '\n') && std::strlen(buf) == longest - 1;
        if (!read.headed) {
            read.headed = true;
            // The byte after the header must end the line, or "KEGWISE MARKS 10" would pass for
            // version 1.
            read.known = std::string_view(buf).substr(0, header_length) == header &&
                         (buf[header_length] == '\n' || buf[header_length] == '\0');
            continue;
        }
        if (cut || !read.known || !take(buf)) {
            ++read.refused;
            while (cut && dos_read_line(*f, buf, size) && !std::strchr(buf, '\n')) {}
        }
    }
    read.unreadable = !dos_close(std::move(f));
    return read;
}

void note_own_lines_lost(std::string& to_keep, const std::string& path, bool lost) {
    if (lost) to_keep = path;
    else if (to_keep == path) to_keep.clear();
}

FileOutcome write_own_lines(const std::string& path, bool any, std::string& to_keep,
                            const std::function<std::string()>& text) {
    if (!any && !dos_open(path.c_str(), "r")) return {};
    if (to_keep == path) {
        // If the copy fails, the file stays untouched and to_keep stays set for the next write.
        const FileOutcome kept = keep_game_file(path.c_str());
        if (not_written(kept)) return kept;
        to_keep.clear();
    }
    const std::string bytes = text();
    DosFile f = dos_open(path.c_str(), "w");
    if (!f) return file_failed(FileFault::CantOpen, path);
    dos_write(*f, bytes.data(), bytes.size());
    if (!dos_close(std::move(f))) return file_failed(FileFault::CantWrite, path);
    return file_written(path);
}
