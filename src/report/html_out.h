#pragma once
// Small pieces of HTML and SVG text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 text as HTML text or as an attribute value between double quotes:
// & < > " ' as references, control characters (other than TAB and LF),
// which HTML refuses, as U+FFFD.
void html_text(std::string& out, std::string_view utf8);
// A coordinate or length of a drawing: one decimal, without a trailing ".0".
void svg_number(std::string& out, double v);
// A whole number in decimal.
void append_integer(std::string& out, std::int64_t v);
// ` name="value"` with the value escaped.
void html_attr(std::string& out, const char* name, std::string_view value);
void html_attr(std::string& out, const char* name, std::int64_t value);
// ` name="value"` for a value the program made that needs no escaping
// (a month, a date, a word).
void plain_attr(std::string& out, const char* name, std::string_view value);
// ` name="v"` with v in the JSON report's number form ("null" for none).
void number_attr(std::string& out, const char* name, std::optional<double> v);
// ` name="v"` for a coordinate.
void svg_attr(std::string& out, const char* name, double v);
// A rectangle's x, y, width and height attributes.
void svg_box(std::string& out, double x, double y, double width, double height);
// A circle's cx, cy and r attributes.
void svg_circle(std::string& out, double cx, double cy, double r);
// A point of a path's data: the command letter, x, a space and y.
void svg_point(std::string& out, char command, double x, double y);
// A line's x1, x2, y1 and y2 attributes.
void svg_ends(std::string& out, double x1, double x2, double y1, double y2);
