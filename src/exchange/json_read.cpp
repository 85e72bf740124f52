/*
 * Parses JSON by recursive descent in one forward pass over the text. value looks at the next
 * character and hands over to the reader for that kind; object and array call value again for what
 * they hold. The readers share a position, a line count and the first error, and a false return
 * passes straight up to read_json, which hands out the message.
 */
#include "exchange/json_read.h"

#include <unordered_set>

#include "platform/dos/sjis.h"

namespace {

// Bounds the recursion, so that deeply nested text ends in a message instead of exhausting the
// stack.
constexpr int kMaxDepth = 32;

// Keeps a view of the text, not a copy, so the text must outlive the parser. The strings put into
// values are copies and do not depend on it.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }

    bool document(JsonValue& v) {
        if (!value(v, 0)) return false;
        space();
        // One value is the whole document: after it only white space may follow, so "1 2" is
        // refused.
        return pos_ == text_.size() || fail("text after the JSON value");
    }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& what) {
        // The first failure is kept, with the line reached at that moment; a later one cannot
        // replace it.
        if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }
    bool at_end() const { return pos_ >= text_.size(); }
    void space() {
        while (!at_end()) {
            const char ch = text_[pos_];
            // Counting here is enough: a raw newline inside a string is refused as a control
            // character, so lines advance only between tokens.
            if (ch == '\n') ++line_;
            else if (ch != ' ' && ch != '\t' && ch != '\r') return;
            ++pos_;
        }
    }
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return fail("no JSON value here");
        pos_ += word.size();
        return true;
    }

    // After a member or an item: a ',' (more follow) or the closing bracket.
    bool next_or_close(char close, bool& more) {
        space();
        // A ',' sets more and the caller's loop goes round again; the closing bracket leaves it
        // false and the loop ends. Either one is stepped over.
        more = !at_end() && text_[pos_] == ',';
        if (more || (!at_end() && text_[pos_] == close)) return ++pos_, true;
        return fail(close == '}' ? "',' or '}' is wanted" : "',' or ']' is wanted");
    }

    bool value(JsonValue& v, int depth) {
        space();
        v.line = line_;
        if (at_end()) return fail("the text ends where a value is wanted");
        // The outermost value has depth 0, so depths 0 to 31 pass. A number inside 32 nested
        // arrays would be at depth 32 and is refused, while the 32 arrays alone, the innermost
        // empty, are read.
        if (depth >= kMaxDepth) return fail("nested deeper than 32 levels");
        switch (text_[pos_]) {
        case '{': v.kind = JsonValue::Kind::Object; return object(v, depth);
        case '[': v.kind = JsonValue::Kind::Array; return array(v, depth);
        case '"': v.kind = JsonValue::Kind::String; return string(v.text);
        case 't': v.kind = JsonValue::Kind::Boolean; v.boolean = true; return literal("true");
        // boolean is not set here: it keeps the false a new JsonValue starts with.
        case 'f': v.kind = JsonValue::Kind::Boolean; return literal("false");
        case 'n': v.kind = JsonValue::Kind::Null; return literal("null");
        // Characters that start no other kind land here too, and number refuses them with "no JSON
        // value here".
        default: v.kind = JsonValue::Kind::Number; return number(v.text);
        }
    }

    bool object(JsonValue& v, int depth) {
        ++pos_;
        space();
        // The empty object is settled before the loop. After a ',' the loop demands another name,
        // so a trailing comma is refused.
        if (!at_end() && text_[pos_] == '}') return ++pos_, true;
        std::unordered_set<std::string> names;  // an object names each member once: a name twice is no one value
        for (bool more = true; more;) {
            space();
            std::string key;
            if (at_end() || text_[pos_] != '"') return fail("a member's name in quotes is wanted");
            const int key_line = line_;
            if (!string(key)) return false;
            if (!names.insert(key).second) {
                line_ = key_line;
                return fail("the member '" + key.substr(0, 40) + "' twice in one object");
            }
            space();
            if (at_end() || text_[pos_] != ':') return fail("':' is wanted after a member's name");
            ++pos_;
            JsonValue member;
            if (!value(member, depth + 1)) return false;
            v.members.push_back(JsonMember{std::move(key), std::move(member)});
            if (!next_or_close('}', more)) return false;
        }
        return true;
    }

    bool array(JsonValue& v, int depth) {
        ++pos_;
        space();
        if (!at_end() && text_[pos_] == ']') return ++pos_, true;
        for (bool more = true; more;) {
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            v.items.push_back(std::move(item));
            if (!next_or_close(']', more)) return false;
        }
        return true;
    }

    // Checks the form of a number and keeps its characters without converting them, so no range or
    // precision is lost here. Turning the text into a value is left to the user of JsonValue.
    bool number(std::string& out) {
        const std::size_t start = pos_;
        auto digits = [this] {
            const std::size_t from = pos_;
            while (!at_end() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!at_end() && text_[pos_] == '-') ++pos_;
        // A leading 0 stands alone: of "01" the 0 is taken, and the 1 left over is refused by
        // whoever reads on.
        if (!at_end() && text_[pos_] == '0') ++pos_;
        else if (!digits()) return fail("no JSON value here");
        // The comma operator steps over the '.' before digits looks, so "1." fails for want of a
        // digit.
        if (!at_end() && text_[pos_] == '.' && (++pos_, !digits())) return fail("a number's fraction has no digits");
        if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return fail("a number's exponent has no digits");
        }
        out = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    // Returns -1 when fewer than four characters remain or one is no hex digit; pos_ moves only on
    // success.
    int hex4() {
        if (text_.size() - pos_ < 4) return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const char ch = text_[pos_ + static_cast<std::size_t>(k)];
            const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v << 4 | d;
        }
        pos_ += 4;
        return v;
    }

    bool escape(std::string& out) {
        if (at_end()) return fail("a string is not closed");
        const char ch = text_[pos_++];
        switch (ch) {
        case '"': case '\\': case '/': out += ch; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return fail("a string holds an unknown escape");
        }
        int u = hex4();
        if (u < 0) return fail("\\u wants four hex digits");
        if (u >= 0xD800 && u <= 0xDBFF) {
            int low = -1;
            if (text_.substr(pos_, 2) == "\\u") pos_ += 2, low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) return fail("a string holds half of a surrogate pair");
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return fail("a string holds half of a surrogate pair");
        }
        utf8_append(out, static_cast<char32_t>(u));
        return true;
    }

    // Appends to out without clearing it, so out must come in empty. Starts on the opening quote
    // and ends after the closing one.
    bool string(std::string& out) {
        ++pos_;
        for (;;) {
            if (at_end()) return fail("a string is not closed");
            const auto b = static_cast<unsigned char>(text_[pos_]);
            if (b == '"') return ++pos_, true;
            if (b < 0x20) return fail("a string holds a control character");
            if (b == '\\') {
                ++pos_;
                if (!escape(out)) return false;
                continue;
            }
            int len = 1;
            // 0xFFFD from the decoder is taken as the mark of bad bytes, unless the text really
            // holds that character, written EF BF BD.
            if (b >= 0x80 && utf8_decode(text_.substr(pos_), len) == 0xFFFD && text_.substr(pos_, 3) != "\xEF\xBF\xBD")
                return fail("a string is no UTF-8");
            out.append(text_.substr(pos_, static_cast<std::size_t>(len)));
            pos_ += static_cast<std::size_t>(len);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
};

}  // namespace

// value must come in new, since items, members and text are added to what it holds. After a
// failure it may be partly filled.
bool read_json(std::string_view text, JsonValue& value, std::string& error) {
    JsonParser p(text);
    if (p.document(value)) return true;
    error = p.error();
    return false;
}
