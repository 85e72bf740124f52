/*
 * Checks the writers behind the HTML, SVG and JSON output against plain ways of forming the same
 * text: printf for dates, joined strings for attributes. The writers append to the string they are
 * given, so several cases start with text that must survive in front. Those for boxes, circles and
 * points are held to the single attribute and number writers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report/html_out.h"
#include "exchange/json_out.h"
#include "report/report_writer.h"

// Dates of four-place years are formed without printf, others with it:
// both as "%04lld-%02lld-%02lld" writes them.
TEST(HtmlWriters, DateTextAsPrintf) {
    // A key is year * 10000 + month * 100 + day, so 19960302 gives 1996-03-02. 99999999 is the
    // last key with a four-place year. Division keeps the sign in each part, so -19960302 gives
    // -1996--3--2.
    const DateKey keys[] = {0, 1, 101, 19960302, 20241231, 99991231, 99999999, 100000000, 123456789, -1, -19960302, 320001231};
    for (DateKey key : keys) {
        char want[64];
        std::snprintf(want, sizeof want, "%04lld-%02lld-%02lld", static_cast<long long>(key / 10000),
                      static_cast<long long>(key / 100 % 100), static_cast<long long>(key % 100));
        EXPECT_EQ(date_text(key), want) << key;
    }
}

// The attributes of numbers, written a buffer at a time, are the name, the
// number as svg_number, append_integer or json_number give it, and quotes;
// for names of any length and numbers of every size.
TEST(HtmlWriters, NumberAttributesAsTheirParts) {
    const std::string names[] = {"x", "data-percent", std::string(24, 'n'), std::string(25, 'l'), std::string(300, 'w')};
    const double doubles[] = {0, 0.04, 0.05, -0.05, 12.34, -987.65, 1e15, -1e17, 1.0 / 3};
    // INT64_MIN is the longest value, 20 characters with its sign, and has no positive counterpart
    // in 64 bits.
    const std::int64_t integers[] = {0, -1, 300, INT64_MAX, INT64_MIN};
    auto attr = [](const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; };
    for (const std::string& name : names) {
        for (double v : doubles) {
            std::string svg, json, out = "<";
            svg_number(svg, v);
            json_number(json, v);
            svg_attr(out, name.c_str(), v);
            number_attr(out, name.c_str(), v);
            EXPECT_EQ(out, "<" + attr(name, svg) + attr(name, json)) << name << " " << v;
        }
        for (std::int64_t v : integers) {
            std::string out;
            html_attr(out, name.c_str(), v);
            EXPECT_EQ(out, attr(name, std::to_string(v)));
        }
        std::string none;
        number_attr(none, name.c_str(), std::nullopt);
        EXPECT_EQ(none, attr(name, "null"));
    }
    std::string box, ends;
    svg_box(box, -1e17, 2.25, 1e17, 0.05);
    // The arguments go x1, x2, y1, y2, both x before both y, not point by point.
    svg_ends(ends, 1, 2, 3, 4);
    std::string want_box;
    for (auto [n, v] : {std::pair{"x", -1e17}, {"y", 2.25}, {"width", 1e17}, {"height", 0.05}}) svg_attr(want_box, n, v);
    EXPECT_EQ(box, want_box);
    EXPECT_EQ(ends, " x1=\"1\" x2=\"2\" y1=\"3\" y2=\"4\"");
    for (double v : doubles) {
        std::string circle, want_circle = "<";
        circle = "<";
        svg_circle(circle, v, -v, v * 3);
        for (auto [n, w] : {std::pair{"cx", v}, {"cy", -v}, {"r", v * 3}}) svg_attr(want_circle, n, w);
        EXPECT_EQ(circle, want_circle);
        std::string point = "d", want_point = "dL";
        // A point is the command letter, x, one space and y, with no space after the letter.
        svg_point(point, 'L', v, -1e17);
        svg_number(want_point, v);
        want_point += ' ';
        svg_number(want_point, -1e17);
        EXPECT_EQ(point, want_point);
    }
}
