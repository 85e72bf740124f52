/*
 * Appends single JSON values (quoted strings, doubles and integers) to the caller's string,
 * leaving commas, keys and brackets to the caller.
 */
#include "report/json_out.h"

#include <charconv>
#include <cmath>

void json_string(std::string& out, std::string_view utf8) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : utf8) {
        // Unsigned, so that the bytes of a multi-byte UTF-8 character, 0x80 and up, are not taken
        // for control characters where char is signed.
        const auto b = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (b < 0x20 || b == 0x7F) {
                out += "\\u00";
                out += kHex[b >> 4];
                out += kHex[b & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void json_number(std::string& out, std::optional<double> v) {
    // JSON has no form for NaN or infinity, so they become null like a missing value.
    if (!v || !std::isfinite(*v)) {
        out += "null";
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *v);
    out.append(buf, ec == std::errc{} ? end : buf);
}

void json_integer(std::string& out, std::int64_t v) { out += std::to_string(v); }
