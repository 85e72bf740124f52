/*
 * Appends JSON pieces to a string the caller owns; braces, brackets and commas between array items
 * are left to the caller. The member functions write the key first and then the value, sharing a
 * `first` flag that must start true for each object. Both string writers use the same test and
 * escapes, so their text is the same.
 */
#include "exchange/json_out.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Bytes a JSON string holds as they are.
bool plain(unsigned char b) { return b >= 0x20 && b != '"' && b != '\\' && b != 0x7F; }

// The escape of a byte that is not plain, at `at`.
char* put_escape(char* at, unsigned char b) {
    static const char kHex[] = "0123456789abcdef";
    *at++ = '\\';
    switch (b) {
    case '"': *at++ = '"'; break;
    case '\\': *at++ = '\\'; break;
    case '\n': *at++ = 'n'; break;
    case '\r': *at++ = 'r'; break;
    case '\t': *at++ = 't'; break;
    case '\b': *at++ = 'b'; break;
    case '\f': *at++ = 'f'; break;
    default:
        std::memcpy(at, "u00", 3);
        at[3] = kHex[b >> 4];
        at[4] = kHex[b & 15];
        at += 5;
    }
    return at;
}

}  // namespace

void json_string(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t run = 0;  // the start of the plain bytes not yet written
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto b = static_cast<unsigned char>(utf8[k]);
        // Bytes from 0x80 up count as plain, so multi-byte UTF-8 is copied unchanged and is not
        // validated here.
        if (plain(b)) continue;
        out.append(utf8.data() + run, k - run);
        char escape[8];
        out.append(escape, put_escape(escape, b));
        run = k + 1;
    }
    out.append(utf8.data() + run, utf8.size() - run);
    out += '"';
}

char* put_json_string(char* at, std::string_view utf8) {
    *at++ = '"';
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (plain(b)) *at++ = ch;
        else at = put_escape(at, b);
    }
    *at++ = '"';
    return at;
}

void json_number(std::string& out, std::optional<double> v) {
    // JSON has no form for infinity or NaN, so both become null, as a missing value does.
    if (!v || !std::isfinite(*v)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so it fits. to_chars ignores the locale, so the decimal point stays a '.'.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *v);
    out.append(buf, ec == std::errc{} ? end : buf);
}

void json_integer(std::string& out, std::int64_t v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void json_key(std::string& out, const char* name, bool& first) {
    if (!first) out += ", ";
    first = false;
    json_string(out, name);
    out += ": ";
}

void json_integer_member(std::string& out, const char* name, std::int64_t v, bool& first) {
    json_key(out, name, first);
    json_integer(out, v);
}

void json_string_member(std::string& out, const char* name, std::string_view utf8, bool& first) {
    json_key(out, name, first);
    json_string(out, utf8);
}
