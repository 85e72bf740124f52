#include "report/html_out.h"

#include <charconv>

#include "report/json_out.h"

namespace {

// Bytes that stand for themselves in HTML text and attribute values.
bool plain(unsigned char b) {
    return b >= 0x20 && b != '&' && b != '<' && b != '>' && b != '"' && b != '\'' && b != 0x7F;
}

// ` name="`: the attribute's value follows, then its closing quote.
void open_attr(std::string& out, const char* name) {
    out += ' ';
    out += name;
    out += "=\"";
}

}  // namespace

void html_text(std::string& out, std::string_view utf8) {
    std::size_t run = 0;  // the start of the plain bytes not yet written
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const char ch = utf8[k];
        const auto b = static_cast<unsigned char>(ch);
        if (plain(b) || ch == '\t' || ch == '\n') continue;
        out.append(utf8.data() + run, k - run);
        run = k + 1;
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += "\xEF\xBF\xBD";  // a control character HTML refuses
        }
    }
    out.append(utf8.data() + run, utf8.size() - run);
}

void svg_number(std::string& out, double v) {
    const double scaled = v * 10;
    long long tenths = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    char buf[32];
    char* p = buf;
    if (tenths < 0) {
        *p++ = '-';
        tenths = -tenths;
    }
    p = std::to_chars(p, buf + sizeof buf - 2, tenths / 10).ptr;
    if (tenths % 10) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + tenths % 10);
    }
    out.append(buf, p);
}

void append_integer(std::string& out, std::int64_t v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void html_attr(std::string& out, const char* name, std::string_view value) {
    open_attr(out, name);
    html_text(out, value);
    out += '"';
}

void plain_attr(std::string& out, const char* name, std::string_view value) {
    open_attr(out, name);
    out += value;
    out += '"';
}

void html_attr(std::string& out, const char* name, std::int64_t value) {
    open_attr(out, name);
    append_integer(out, value);
    out += '"';
}

void svg_attr(std::string& out, const char* name, double v) {
    open_attr(out, name);
    svg_number(out, v);
    out += '"';
}

void number_attr(std::string& out, const char* name, std::optional<double> v) {
    open_attr(out, name);
    json_number(out, v);
    out += '"';
}

void svg_box(std::string& out, double x, double y, double width, double height) {
    svg_attr(out, "x", x);
    svg_attr(out, "y", y);
    svg_attr(out, "width", width);
    svg_attr(out, "height", height);
}

void svg_ends(std::string& out, double x1, double x2, double y1, double y2) {
    svg_attr(out, "x1", x1);
    svg_attr(out, "x2", x2);
    svg_attr(out, "y1", y1);
    svg_attr(out, "y2", y2);
}
