/*
 * Checks and converts player names, which are short Shift-JIS strings that also serve as file
 * names. Names from UTF-8 are converted, upper-cased and then checked; names from a directory
 * search are cut at the dot and only checked. Both paths end in is_acceptable_name.
 */
#include "files/player_name.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/dos/sjis.h"

char* upcase_name(char* text) {
    auto* p = reinterpret_cast<unsigned char*>(text);
    while (*p) {
        // Pairs are stepped over whole, because a trail byte can have the value of an ASCII
        // letter. The test of p[1] keeps a lead byte at the very end from carrying p past the
        // terminator.
        if (sjis_is_lead(*p) && p[1]) {
            unsigned code = (unsigned{p[0]} << 8) | p[1];
            if (code >= 0x8281 && code <= 0x829A) p[1] = static_cast<unsigned char>(p[1] - 0x21);
            p += 2;
            continue;
        }
        if (*p >= 'a' && *p <= 'z') *p = static_cast<unsigned char>(*p - 'a' + 'A');
        ++p;
    }
    return text;
}

bool is_empty_name(const char* text) { return !text || text[0] == ' ' || text[0] == '\n' || text[0] == '\0'; }

namespace {

bool refused_byte(unsigned char c) {
    return c < 0x20 || c == 0x7F || std::strchr(" \"*+,./:;<=>?[\\]|", c) != nullptr;
}

// A byte that is no character on its own: not ASCII, not half-width kana.
bool lone_byte_invalid(unsigned char c) { return c == 0x80 || c == 0xA0 || c >= 0xFD; }

}  // namespace

bool is_acceptable_name(const char* name) {
    if (is_empty_name(name)) return false;
    std::size_t n = std::strlen(name);
    if (n > kMaxNameBytes) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(name);
    for (std::size_t i = 0; i < n; ++i) {
        if (sjis_is_lead(p[i])) {
            if (i + 1 >= n || !sjis_is_trail(p[i + 1])) return false;
            ++i;
        } else if (refused_byte(p[i]) || lone_byte_invalid(p[i])) {
            return false;
        }
    }
    // The name becomes a host file name in UTF-8: a code without a Unicode
    // character would give two names one file.
    return utf8_to_sjis(sjis_to_utf8(name)) == name;
}

char* replace_extension(const char* path, const char* extension, char* output, std::size_t size) {
    if (size == 0) return output;
    std::snprintf(output, size, "%s", path);
    // For "P1.kwz" the dot is at 2, so the new extension is written from there; without a dot it
    // goes at the end.
    char* dot = std::strrchr(output, '.');
    std::size_t keep = dot ? static_cast<std::size_t>(dot - output) : std::strlen(output);
    std::snprintf(output + keep, size - keep, ".%s", extension);
    return output;
}

std::string player_of_found_file(const DosFindData& found) {
    if (found.attrib & kDosDirectory) return {};
    char base[sizeof found.name];
    std::memcpy(base, found.name, sizeof base);
    if (char* dot = std::strchr(base, '.')) *dot = '\0';
    return is_acceptable_name(base) ? std::string(base) : std::string();
}

bool player_name_from_utf8(const char* utf8, std::string& name) {
    std::string sjis;
    if (!utf8_to_sjis_exact(utf8, sjis)) return false;  // a character Shift-JIS lacks
    // The length is checked before the copy into 9 bytes, and an embedded zero is refused because
    // it would cut the name short unnoticed.
    if (sjis.size() > kMaxNameBytes || sjis.find('\0') != std::string::npos) return false;
    char buf[kMaxNameBytes + 1] = {};
    std::memcpy(buf, sjis.data(), sjis.size());
    upcase_name(buf);
    if (!is_acceptable_name(buf)) return false;
    name = buf;
    return true;
}
