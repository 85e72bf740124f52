#pragma once
// Small pieces of JSON text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, every other character as it is.
void json_string(std::string& out, std::string_view utf8);
// The same written at `at` (room for 6 bytes a byte of utf8, and 2); the end
// of what was written.
char* put_json_string(char* at, std::string_view utf8);
// The shortest decimal form that reads back as the same double, or null.
void json_number(std::string& out, std::optional<double> v);
void json_integer(std::string& out, std::int64_t v);
// The next member of an object: `, ` before all but the first (first is true
// until one is written), the quoted name and `: `; then its value.
void json_key(std::string& out, const char* name, bool& first);
void json_integer_member(std::string& out, const char* name, std::int64_t v, bool& first);
void json_string_member(std::string& out, const char* name, std::string_view utf8, bool& first);
