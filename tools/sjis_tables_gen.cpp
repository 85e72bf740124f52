// Writes the Shift-JIS <-> Unicode tables of src/platform/dos/sjis_tables.h
// as a C++ source of constant arrays, run by the build:
//
//     kegwise_sjis_gen OUTPUT.cpp
//
// The tables are the C library's CP932 converter, which knows the NEC row 13
// (circled digits) of the PC-9801: bytes below 0x80 are themselves, the
// half-width kana 0xA1..0xDF and every lead and trail byte pair are what the
// converter makes of them, anything it refuses has no character. From
// Unicode, the first code of a character wins, so the NEC and IBM duplicates
// map back to the lower code; then a few other Unicode forms that input
// methods and other systems' tables give characters reach their code one way.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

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

bool is_lead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The one character the converter makes of these bytes; 0 when none.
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
    std::memcpy(&cp, buf, 4);
    return static_cast<char32_t>(cp);
}

void write_array(std::FILE* f, const char* decl, const std::vector<unsigned>& values) {
    std::fprintf(f, "%s = {", decl);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(f, "%s0x%X,", i % 12 == 0 ? "\n    " : " ", values[i]);
    std::fprintf(f, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kegwise_sjis_gen OUTPUT.cpp\n");
        return 2;
    }
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "kegwise_sjis_gen: the C library has no CP932 converter\n");
        return 1;
    }
    std::vector<char32_t> to_unicode(0x10000, 0);
    for (int b = 0; b < 0x80; ++b) to_unicode[b] = static_cast<char32_t>(b);
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const char c = static_cast<char>(b);
        to_unicode[b] = convert_one(cd, &c, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (is_lead(lead) && is_trail(trail)) {
                const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                to_unicode[lead << 8 | trail] = convert_one(cd, two, 2);
            }
    iconv_close(cd);

    std::map<char32_t, std::uint16_t> from_unicode;
    for (std::uint32_t code = 0; code < 0x10000; ++code)
        if (to_unicode[code] != 0 || code == 0) from_unicode.emplace(to_unicode[code], static_cast<std::uint16_t>(code));
    for (const OneWayForm& form : kOneWayForms) from_unicode.emplace(form.unicode, form.code);
    for (const auto& [u, code] : from_unicode)
        if (u > 0xFFFF) {
            std::fprintf(stderr, "kegwise_sjis_gen: code %X is U+%X, beyond the tables' 16 bits\n", code,
                         static_cast<unsigned>(u));
            return 1;
        }

    std::vector<unsigned> single(to_unicode.begin(), to_unicode.begin() + 0x100);
    std::vector<unsigned> pairs;
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        if (is_lead(lead))
            for (int trail = 0x40; trail <= 0xFC; ++trail) pairs.push_back(to_unicode[lead << 8 | trail]);

    // From Unicode in pages of 256 characters; only pages holding one are stored.
    std::vector<unsigned> page_of(256, 0);  // each below 256: the pages are at most 256
    std::vector<unsigned> pages(256, 0);  // page 0: none of its characters has a code
    for (const auto& [u, code] : from_unicode) {
        const unsigned high = static_cast<unsigned>(u) >> 8;
        if (page_of[high] == 0) {
            page_of[high] = static_cast<unsigned>(pages.size() / 256);
            pages.resize(pages.size() + 256, 0);
        }
        pages[page_of[high] * 256 + (u & 0xFF)] = code;
    }

    std::FILE* f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    // The #line names the arrays' file without the build directory, which a
    // sanitizer build would otherwise record in the program.
    std::fprintf(f, "// Made by kegwise_sjis_gen from the C library's CP932 converter at build time.\n"
                    "#include \"platform/dos/sjis_tables.h\"\n"
                    "#line 4 \"sjis_tables.inc\"\n\n");
    write_array(f, "const char16_t kSjisSingleToUnicode[256]", single);
    write_array(f, "const char16_t kSjisPairToUnicode[kSjisLeadRows * kSjisTrailSpan]", pairs);
    write_array(f, "const std::uint8_t kUnicodePageOf[256]", page_of);
    const std::string decl = "const std::uint16_t kUnicodeToSjis[" + std::to_string(pages.size()) + "]";
    write_array(f, decl.c_str(), pages);
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
