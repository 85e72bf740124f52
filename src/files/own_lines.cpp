#include "files/own_lines.h"

#include <cstring>
#include <string_view>
#include <vector>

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
        const bool cut = !std::strchr(buf, '\n') && std::strlen(buf) == longest - 1;
        if (!read.headed) {
            read.headed = true;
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
