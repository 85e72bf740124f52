#include "report/html_out.h"

#include <charconv>
#include <cmath>

void html_text(std::string& out, std::string_view utf8) {
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            if ((b < 0x20 && ch != '\t' && ch != '\n') || b == 0x7F) out += "\xEF\xBF\xBD";
            else out += ch;
        }
    }
}

void svg_number(std::string& out, double v) {
    long long tenths = std::llround(v * 10);
    if (tenths < 0) {
        out += '-';
        tenths = -tenths;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, tenths / 10);
    out.append(buf, end);
    if (tenths % 10) {
        out += '.';
        out += static_cast<char>('0' + tenths % 10);
    }
}

void html_attr(std::string& out, const char* name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    html_text(out, value);
    out += '"';
}

void html_attr(std::string& out, const char* name, std::int64_t value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

void svg_attr(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    svg_number(out, v);
    out += '"';
}
