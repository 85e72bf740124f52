#include "tui/paths.h"

#include <cstdint>
#include <cstring>

#include "platform/dos/sjis.h"

namespace {

constexpr int kPathConsidered = 80;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Index of the last character that starts at a character boundary in s[0..n),
// reading from the start; -1 for an empty text.
int last_char_start(const char* s, int n) {
    int last = -1;
    for (int i = 0; i < n;) {
        last = i;
        bool wide = i + 1 < n && sjis_is_lead(static_cast<std::uint8_t>(s[i])) &&
                    sjis_is_trail(static_cast<std::uint8_t>(s[i + 1]));
        i += wide ? 2 : 1;
    }
    return last;
}

}  // namespace

// The last character is judged whole: a full-width character whose second
// byte is 0x5C is a name's last character, so the separator is appended.
char* ensure_dir_separator(char* path) {
    int n = static_cast<int>(std::strlen(path));
    if (n == 0) {
        std::strcpy(path, ".\\");
        return path;
    }
    int last = last_char_start(path, n);
    bool single = last == n - 1;
    if (!single || (path[last] != ':' && path[last] != '\\')) {
        path[n] = '\\';
        path[n + 1] = '\0';
    }
    return path;
}

int is_full_path(const char* path) {
    while (*path == ' ') ++path;
    int n = static_cast<int>(strnlen(path, kPathConsidered));
    if (n < 2 || path[1] != ':') return 0;
    for (int i = 2; i < n;) {
        if (is_separator(path[i])) return 1;
        bool wide = i + 1 < n && sjis_is_lead(static_cast<std::uint8_t>(path[i])) &&
                    sjis_is_trail(static_cast<std::uint8_t>(path[i + 1]));
        i += wide ? 2 : 1;
    }
    return 0;
}
