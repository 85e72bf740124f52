#include "platform/dos/sjis.h"

#include <iconv.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace {

struct SjisTables {
    std::vector<char32_t> to_unicode = std::vector<char32_t>(0x10000, 0);
    std::unordered_map<char32_t, std::uint16_t> from_unicode;
};

// Unicode forms that input methods, other systems' tables and the JIS
// standard give characters whose CP932 form is another: typed text reaches
// the same code, while reading a code always gives its CP932 form.
struct OneWayForm {
    char32_t unicode;
    std::uint16_t code;
};
constexpr OneWayForm kOneWayForms[] = {
    {U'\u301C', 0x8160},  // WAVE DASH (CP932: FULLWIDTH TILDE)
    {U'\u2212', 0x817C},  // MINUS SIGN (FULLWIDTH HYPHEN-MINUS)
    {U'\u2016', 0x8161},  // DOUBLE VERTICAL LINE (PARALLEL TO)
    {U'\u00A2', 0x8191},  // CENT SIGN (FULLWIDTH CENT SIGN)
    {U'\u00A3', 0x8192},  // POUND SIGN (FULLWIDTH POUND SIGN)
    {U'\u00AC', 0x81CA},  // NOT SIGN (FULLWIDTH NOT SIGN)
    {U'\u2014', 0x815C},  // EM DASH (HORIZONTAL BAR)
    {U'\u00AF', 0x8150},  // MACRON (FULLWIDTH MACRON)
    {U'\u00A5', 0x5C},    // YEN SIGN: the one-byte yen of JIS X 0201
    {U'\u203E', 0x7E},    // OVERLINE: the one-byte overline of JIS X 0201
};

char32_t convert_one(iconv_t cd, const char* in, std::size_t n) {
    char buf[8];
    char* inp = const_cast<char*>(in);
    std::size_t inleft = n;
    char* outp = buf;
    std::size_t outleft = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0) return 0;
    if (outleft != sizeof buf - 4) return 0;
    std::uint32_t cp;
    __builtin_memcpy(&cp, buf, 4);
    return static_cast<char32_t>(cp);
}

// Built from glibc's CP932 once; CP932 knows the NEC row 13 (circled digits).
const SjisTables& tables() {
    static const SjisTables t = [] {
        SjisTables tab;
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        for (int b = 0; b < 0x80; ++b) tab.to_unicode[b] = static_cast<char32_t>(b);
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int b = 0xA1; b <= 0xDF; ++b) {
                char c = static_cast<char>(b);
                tab.to_unicode[b] = convert_one(cd, &c, 1);
            }
            for (int lead = 0x81; lead <= 0xFC; ++lead) {
                if (!sjis_is_lead(static_cast<std::uint8_t>(lead))) continue;
                for (int trail = 0x40; trail <= 0xFC; ++trail) {
                    if (!sjis_is_trail(static_cast<std::uint8_t>(trail))) continue;
                    char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    tab.to_unicode[lead << 8 | trail] = convert_one(cd, two, 2);
                }
            }
            iconv_close(cd);
        }
        // First code wins, so the NEC and IBM duplicates map back to the lower code.
        for (std::uint32_t code = 0; code < 0x10000; ++code) {
            char32_t u = tab.to_unicode[code];
            if (u != 0 || code == 0) tab.from_unicode.emplace(u, static_cast<std::uint16_t>(code));
        }
        for (const OneWayForm& f : kOneWayForms) tab.from_unicode.emplace(f.unicode, f.code);
        return tab;
    }();
    return t;
}

}  // namespace

char32_t sjis_code_to_unicode(std::uint16_t code) { return tables().to_unicode[code]; }

std::uint16_t unicode_to_sjis_code(char32_t cp) {
    const auto& m = tables().from_unicode;
    auto it = m.find(cp);
    return it == m.end() ? 0 : it->second;
}

void utf8_append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t utf8_decode(std::string_view s, int& len) {
    len = 1;
    if (s.empty()) return 0xFFFD;
    auto b0 = static_cast<std::uint8_t>(s[0]);
    if (b0 < 0x80) return b0;
    int need = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (need < 0 || s.size() < static_cast<std::size_t>(need) + 1) return 0xFFFD;
    char32_t cp = b0 & (0x3F >> need);
    for (int i = 1; i <= need; ++i) {
        auto b = static_cast<std::uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    len = need + 1;
    return cp;
}

std::string sjis_to_utf8(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<std::uint8_t>(sjis[i]);
        char32_t u;
        if (sjis_is_lead(b) && i + 1 < sjis.size() && sjis_is_trail(static_cast<std::uint8_t>(sjis[i + 1]))) {
            u = sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[i + 1])));
            ++i;
        } else {
            u = sjis_code_to_unicode(b);
            if (u == 0 && b != 0) u = 0xFFFD;
        }
        utf8_append(out, u == 0 && b != 0 ? 0xFFFD : u);
    }
    return out;
}

bool utf8_to_sjis_exact(std::string_view utf8, std::string& sjis) {
    sjis.clear();
    sjis.reserve(utf8.size());
    bool exact = true;
    while (!utf8.empty()) {
        int len;
        const char32_t cp = utf8_decode(utf8, len);
        utf8.remove_prefix(static_cast<std::size_t>(len));
        std::uint16_t code = cp == 0 ? 0 : unicode_to_sjis_code(cp);
        if (cp != 0 && code == 0) {
            code = '?';
            exact = false;
        }
        for_each_sjis_byte(code, [&sjis](std::uint8_t b) { sjis += static_cast<char>(b); });
    }
    return exact;
}

std::string utf8_to_sjis(std::string_view utf8) {
    std::string out;
    utf8_to_sjis_exact(utf8, out);
    return out;
}
