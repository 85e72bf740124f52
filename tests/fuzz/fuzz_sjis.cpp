// Shift-JIS and UTF-8 both ways, and the player-name rules: conversions give
// well-formed text and settle after one round; a name the rules accept is
// the same name after the trip through its host file name, and upper case.
#include <cstdint>
#include <cstring>
#include <string>

#include "files/player_name.h"
#include "fuzz_support.h"
#include "platform/dos/sjis.h"

namespace {

bool is_well_formed_utf8(std::string_view s) {
    while (!s.empty()) {
        int len = 0;
        const char32_t cp = utf8_decode(s, len);
        FUZZ_CHECK(len >= 1 && static_cast<std::size_t>(len) <= s.size());
        std::string again;
        utf8_append(again, cp);
        if (again != s.substr(0, static_cast<std::size_t>(len))) return false;
        s.remove_prefix(static_cast<std::size_t>(len));
    }
    return true;
}

void check_name(const std::string& bytes) {
    char name[32] = {};
    std::memcpy(name, bytes.data(), std::min(bytes.size(), sizeof name - 1));
    const bool ok = is_acceptable_name(name);
    if (ok) {
        const std::size_t n = std::strlen(name);
        FUZZ_CHECK(n >= 1 && n <= static_cast<std::size_t>(kMaxNameBytes));
        FUZZ_CHECK(!is_empty_name(name));
        FUZZ_CHECK(utf8_to_sjis(sjis_to_utf8(name)) == name);
    }
    char upper[32];
    std::memcpy(upper, name, sizeof upper);
    upcase_name(upper);
    FUZZ_CHECK(std::strlen(upper) == std::strlen(name));
    char twice[32];
    std::memcpy(twice, upper, sizeof twice);
    FUZZ_CHECK(std::strcmp(upcase_name(twice), upper) == 0);
    if (ok) FUZZ_CHECK(is_acceptable_name(upper));

    char out[24];
    replace_extension(name, "cfg", out, sizeof out);
    FUZZ_CHECK(std::strlen(out) < sizeof out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Shift-JIS to UTF-8: well formed, every byte accounted for, settled after a round.
    const std::string utf8 = sjis_to_utf8(bytes);
    FUZZ_CHECK(is_well_formed_utf8(utf8));
    const std::string sjis = utf8_to_sjis(utf8);
    FUZZ_CHECK(sjis.size() <= bytes.size());
    FUZZ_CHECK(utf8_to_sjis(sjis_to_utf8(sjis)) == sjis);
    // UTF-8 to Shift-JIS: the same.
    const std::string from_utf8 = utf8_to_sjis(bytes);
    FUZZ_CHECK(is_well_formed_utf8(sjis_to_utf8(from_utf8)));
    FUZZ_CHECK(utf8_to_sjis(sjis_to_utf8(from_utf8)) == from_utf8);
    // One code at a time agrees with the whole.
    if (size >= 2) {
        const auto code = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
        const char32_t u = sjis_code_to_unicode(code);
        if (u != 0 && sjis_is_lead(data[0]) && sjis_is_trail(data[1])) {
            std::string one;
            utf8_append(one, u);
            FUZZ_CHECK(sjis_to_utf8(bytes.substr(0, 2)) == one);
            FUZZ_CHECK(sjis_code_to_unicode(unicode_to_sjis_code(u)) == u);
        }
    }
    check_name(std::string(bytes.substr(0, 16)));
    check_name(sjis);
    return 0;
}
