#pragma once
// Reading JSON text (RFC 8259) into values that keep the line each starts on.
#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 1;                 // the line the value starts on, from 1
    bool boolean = false;
    std::string text;             // a string in UTF-8, or a number as written
    std::vector<JsonValue> items; // an array's values
    std::vector<JsonMember> members;  // an object's, in order
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The one value of text (a UTF-8 byte order mark at the start dropped).
// False with a message in error naming the line where the text is no JSON,
// nests deeper than 32 levels, or holds a string that is no UTF-8.
bool read_json(std::string_view text, JsonValue& value, std::string& error);
