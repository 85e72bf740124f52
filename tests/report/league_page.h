#pragma once
// The league pages as the tests measure them.
#include <algorithm>
#include <string>

#include "platform/dos/sjis.h"

// The widest line of the text in terminal columns (a Shift-JIS byte a column).
inline std::size_t widest_line(const std::string& utf8) {
    std::size_t widest = 0, start = 0;
    while (start < utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, utf8_to_sjis(utf8.substr(start, end - start)).size());
        start = end + 1;
    }
    return widest;
}
