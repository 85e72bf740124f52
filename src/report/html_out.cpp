#include "report/html_out.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "exchange/json_out.h"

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


// Room for a number's text: 20 digits, a sign, a point and a decimal, or
// the shortest form of a double.
constexpr std::size_t kNumberRoom = 32;

char* put_integer(char* at, std::int64_t v) { return std::to_chars(at, at + kNumberRoom, v).ptr; }

// One decimal, without a trailing ".0".
char* put_svg_number(char* at, double v) {
    const double scaled = v * 10;
    long long tenths = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (tenths < 0) {
        *at++ = '-';
        tenths = -tenths;
    }
    at = std::to_chars(at, at + kNumberRoom - 3, tenths / 10).ptr;
    if (tenths % 10) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + tenths % 10);
    }
    return at;
}

// Attributes of the program's own short names and of numbers, written
// into a buffer and appended to out at once by finish.
struct Attrs {
    static constexpr std::size_t kNameRoom = 24;
    std::string& out;
    char text[4 * (kNameRoom + kNumberRoom + 4)];
    char* at = text;

    explicit Attrs(std::string& o) : out(o) {}
    Attrs(const Attrs&) = delete;
    Attrs& operator=(const Attrs&) = delete;
    void finish() { out.append(text, at); }

    // ` name="`; a name too long for the buffer goes to out as it is.
    void open(const char* name) {
        const std::size_t n = std::strlen(name);
        if (n > kNameRoom || at + n + kNumberRoom + 4 > text + sizeof text) {
            out.append(text, at);
            at = text;
            if (n > kNameRoom) {
                open_attr(out, name);
                return;
            }
        }
        *at++ = ' ';
        std::memcpy(at, name, n);
        at += n;
        *at++ = '=';
        *at++ = '"';
    }
    void close() { *at++ = '"'; }
    void svg(const char* name, double v) {
        open(name);
        at = put_svg_number(at, v);
        close();
    }
};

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
    char text[kNumberRoom];
    out.append(text, put_svg_number(text, v));
}

void append_integer(std::string& out, std::int64_t v) {
    char text[kNumberRoom];
    out.append(text, put_integer(text, v));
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
    Attrs a(out);
    a.open(name);
    a.at = put_integer(a.at, value);
    a.close();
    a.finish();
}

void svg_attr(std::string& out, const char* name, double v) {
    Attrs a(out);
    a.svg(name, v);
    a.finish();
}

void number_attr(std::string& out, const char* name, std::optional<double> v) {
    Attrs a(out);
    a.open(name);
    if (!v || !std::isfinite(*v)) {
        std::memcpy(a.at, "null", 4);
        a.at += 4;
    } else {
        const auto [end, ec] = std::to_chars(a.at, a.at + kNumberRoom, *v);
        if (ec == std::errc{}) a.at = end;
    }
    a.close();
    a.finish();
}

void svg_box(std::string& out, double x, double y, double width, double height) {
    Attrs a(out);
    a.svg("x", x);
    a.svg("y", y);
    a.svg("width", width);
    a.svg("height", height);
    a.finish();
}

void svg_circle(std::string& out, double cx, double cy, double r) {
    Attrs a(out);
    a.svg("cx", cx);
    a.svg("cy", cy);
    a.svg("r", r);
    a.finish();
}

void svg_point(std::string& out, char command, double x, double y) {
    char text[2 * kNumberRoom + 2];
    char* p = text;
    *p++ = command;
    p = put_svg_number(p, x);
    *p++ = ' ';
    p = put_svg_number(p, y);
    out.append(text, p);
}

void svg_ends(std::string& out, double x1, double x2, double y1, double y2) {
    Attrs a(out);
    a.svg("x1", x1);
    a.svg("x2", x2);
    a.svg("y1", y1);
    a.svg("y2", y2);
    a.finish();
}
