#include "exchange/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/dos/sjis.h"

namespace {

constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

// Where the bytes stop being UTF-8: kWhole when all of them are; `cut` is
// set when what stops it is only a character cut off at the end.
std::size_t utf8_end(std::string_view s, bool& cut) {
    cut = false;
    std::size_t k = ascii_run(s);
    while (k < s.size()) {
        const auto b = static_cast<std::uint8_t>(s[k]);
        if (b < 0x80) {
            k += ascii_run(s.substr(k));
            continue;
        }
        const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (k + need > s.size()) {
            // A valid start of a character, cut off here?
            std::string padded(s.substr(k));
            const char fill[] = {'\x80', '\x80', '\x80'};
            padded.append(fill, need - padded.size());
            int len = 0;
            utf8_decode(padded, len);
            cut = static_cast<std::size_t>(len) == need;
            return k;
        }
        int len = 0;
        const char32_t cp = utf8_decode(s.substr(k), len);
        if (cp == 0xFFFD && len == 1) return k;
        k += static_cast<std::size_t>(len);
    }
    return kWhole;
}

// Where the bytes stop being Shift-JIS characters (CP932 with the NEC
// rows); `cut` when that is only a lead byte at the end.
std::size_t sjis_end(std::string_view s, bool& cut) {
    cut = false;
    for (std::size_t k = 0; k < s.size(); ++k) {
        const auto b = static_cast<std::uint8_t>(s[k]);
        if (b < 0x80) continue;
        if (sjis_is_lead(b)) {
            if (k + 1 >= s.size()) {
                cut = true;
                return k;
            }
            const auto t = static_cast<std::uint8_t>(s[k + 1]);
            if (!sjis_is_trail(t) || sjis_code_to_unicode(static_cast<std::uint16_t>(b << 8 | t)) == 0) return k;
            ++k;
        } else if (sjis_code_to_unicode(b) == 0) {
            return k;
        }
    }
    return kWhole;
}

// The line after `s`, from `line` at its start, a CR before it or not:
// every CR ends a line, and every LF but one right after a CR.
int count_lines(std::string_view s, int line, bool& after_cr) {
    if (s.empty()) return line;
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)))); ++p)
        ++line;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
        if (p == begin ? !after_cr : p[-1] != '\r') ++line;
    after_cr = end[-1] == '\r';
    return line;
}

int line_at(std::string_view s, std::size_t offset, int line, bool after_cr) {
    return count_lines(s.substr(0, offset), line, after_cr);
}

}  // namespace

const char* encoding_name(TextEncoding e) { return e == TextEncoding::ShiftJis ? "Shift-JIS" : "UTF-8"; }

TextDecoder::TextDecoder(TextEncoding asked)
    : asked_(asked), taken_(asked == TextEncoding::ShiftJis ? TextEncoding::ShiftJis : TextEncoding::Utf8) {}

void TextDecoder::append(std::string_view bytes) { pending_.append(bytes); }

// One step over the pending bytes. What is handed on depends only on the
// bytes, never on how they were cut into pieces: a byte that is no
// character ends a step with the text before it, and the next step decides.
TextDecoder::Step TextDecoder::take(bool final, std::string& out) {
    out.clear();
    bool cut = false;
    if (taken_ == TextEncoding::Utf8) {
        const std::size_t end = neither_ ? kWhole : utf8_end(pending_, cut);
        if (end == kWhole || (cut && !final) || end > 0) {
            const std::size_t n = end == kWhole ? pending_.size() : end;
            hand_on(n, out);
            return Step::Go;
        }
        // The first pending byte is no UTF-8.
        bad_line_ = line_;
        if (asked_ == TextEncoding::Utf8) return Step::Bad;
        // The bytes before it, from the file's first, as Shift-JIS (a lead
        // byte at their end may take this byte as its second).
        std::string raw;
        for (const std::string& piece : raw_) raw += piece;
        raw_.clear();
        raw_.shrink_to_fit();
        if (sjis_end(raw, cut) != kWhole && !cut) {
            bad_sjis_line_ = line_at(raw, sjis_end(raw, cut), 1, false);
            return go_on_as_neither(final, out);
        }
        taken_ = TextEncoding::ShiftJis;
        pending_.insert(0, raw);
        line_ = 1;
        after_cr_ = false;
        const Step read = take(final, out);
        return read == Step::Go ? Step::Restart : read;
    }
    const std::size_t end = sjis_end(pending_, cut);
    if (end == kWhole || (cut && !final) || end > 0) {
        const std::size_t n = end == kWhole ? pending_.size() : end;
        const std::string_view done(pending_.data(), n);
        line_ = count_lines(done, line_, after_cr_);
        out = sjis_to_utf8(done);
        pending_.erase(0, n);
        return Step::Go;
    }
    // The first pending byte is no Shift-JIS either.
    if (asked_ == TextEncoding::ShiftJis) {
        bad_line_ = line_;
        return Step::Bad;
    }
    bad_sjis_line_ = line_;
    return go_on_as_neither(final, out);
}

void TextDecoder::hand_on(std::size_t n, std::string& out) {
    out.assign(pending_, 0, n);
    if (asked_ == TextEncoding::Unsaid && !neither_ && n > 0) raw_.emplace_back(pending_, 0, n);
    line_ = count_lines(out, line_, after_cr_);
    pending_.erase(0, n);
}

// Neither: the bytes from here on are handed on as they come.
TextDecoder::Step TextDecoder::go_on_as_neither(bool final, std::string& out) {
    neither_ = true;
    taken_ = TextEncoding::Utf8;
    raw_.clear();
    raw_.shrink_to_fit();
    const Step read = take(final, out);
    return read == Step::Go ? Step::Neither : read;
}
