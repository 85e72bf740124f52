/*
 * Matches host file names with Shift-JIS DOS names, whichever of the two encodings the host name
 * is in. UTF-8 is tried first; the raw bytes count only when they form whole Shift-JIS characters.
 * No state is kept between calls.
 */
#include "platform/dos/host_names.h"

#include <cstdint>

#include "platform/dos/dos_path.h"
#include "platform/dos/sjis.h"

namespace {

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether every byte of `s` is part of a Shift-JIS character that has a
// Unicode counterpart (a lead byte with its second byte, or a single byte).
bool is_whole_sjis(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        std::uint16_t code = b;
        if (sjis_is_lead(b)) {
            if (i + 1 >= s.size() || !sjis_is_trail(static_cast<std::uint8_t>(s[i + 1]))) return false;
            code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(s[++i]));
        }
        // Zero stands for no counterpart but is also what byte 0x00 maps to, so that code is let
        // through.
        if (code != 0 && sjis_code_to_unicode(code) == 0) return false;
    }
    return true;
}

}  // namespace

bool same_sjis_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A lead byte at the very end has no partner and is compared as a single byte.
        if (sjis_is_lead(static_cast<std::uint8_t>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (upper_ascii(a[i]) != upper_ascii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string dos_form_of_host_name(const std::string& host_name) {
    std::string sjis;
    // Characters such as WAVE DASH convert one way only; turning the result back gives another
    // character, so such a name fails here.
    if (utf8_to_sjis_exact(host_name, sjis) && sjis_to_utf8(sjis) == host_name) return sjis;
    if (is_whole_sjis(host_name)) return host_name;
    return {};
}

bool host_name_is(const std::string& host_name, std::string_view sjis_name) {
    if (same_without_case(host_name, sjis_to_utf8(sjis_name))) return true;
    return ascii_run(sjis_name) != sjis_name.size() && is_whole_sjis(host_name) &&
           same_sjis_without_case(host_name, sjis_name);
}
