#include "exchange/text_encoding.h"

#include <cstdint>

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

// The line after `s`, from `line` at its start, a CR before it or not.
int count_lines(std::string_view s, int line, bool& after_cr) {
    for (char ch : s) {
        if (ch == '\n') {
            if (!after_cr) ++line;
            after_cr = false;
        } else if (ch == '\r') {
            ++line;
            after_cr = true;
        } else {
            after_cr = false;
        }
    }
    return line;
}

int line_at(std::string_view s, std::size_t offset, int line, bool after_cr) {
    return count_lines(s.substr(0, offset), line, after_cr);
}

}  // namespace

const char* encoding_name(TextEncoding e) { return e == TextEncoding::ShiftJis ? "Shift-JIS" : "UTF-8"; }

TextDecoder::TextDecoder(TextEncoding asked)
    : asked_(asked), taken_(asked == TextEncoding::ShiftJis ? TextEncoding::ShiftJis : TextEncoding::Utf8) {}

TextDecoder::Step TextDecoder::feed(std::string_view bytes, std::string& out) {
    pending_.append(bytes);
    return decode(false, out);
}

TextDecoder::Step TextDecoder::finish(std::string& out) { return decode(true, out); }

TextDecoder::Step TextDecoder::decode(bool final, std::string& out) {
    out.clear();
    bool cut = false;
    if (taken_ == TextEncoding::Utf8) {
        const std::size_t end = neither_ ? kWhole : utf8_end(pending_, cut);
        if (end == kWhole || (cut && !final)) {
            const std::size_t n = end == kWhole ? pending_.size() : end;
            out.assign(pending_, 0, n);
            if (asked_ == TextEncoding::Unsaid && !neither_) raw_.append(pending_, 0, n);
            line_ = count_lines(out, line_, after_cr_);
            pending_.erase(0, n);
            return Step::Go;
        }
        bad_line_ = line_at(pending_, end, line_, after_cr_);
        if (asked_ == TextEncoding::Utf8) return Step::Bad;
        // Not UTF-8: the whole file, from its first byte, as Shift-JIS.
        const std::string whole = raw_ + pending_;
        const std::size_t sjis_bad = sjis_end(whole, cut);
        if (sjis_bad != kWhole && !(cut && !final)) {
            // Neither: read on as it comes, as UTF-8, the refusal said.
            bad_sjis_line_ = line_at(whole, sjis_bad, 1, false);
            neither_ = true;
            raw_.clear();
            raw_.shrink_to_fit();
            const Step read = decode(final, out);
            return read == Step::Go ? Step::Neither : read;
        }
        taken_ = TextEncoding::ShiftJis;
        pending_ = whole;
        raw_.clear();
        raw_.shrink_to_fit();
        line_ = 1;
        after_cr_ = false;
        const Step read = decode(final, out);
        return read == Step::Go ? Step::Restart : read;
    }
    const std::size_t end = sjis_end(pending_, cut);
    if (end == kWhole || (cut && !final)) {
        const std::size_t n = end == kWhole ? pending_.size() : end;
        const std::string_view done(pending_.data(), n);
        line_ = count_lines(done, line_, after_cr_);
        out = sjis_to_utf8(done);
        pending_.erase(0, n);
        return Step::Go;
    }
    const int line = line_at(pending_, end, line_, after_cr_);
    if (asked_ == TextEncoding::Unsaid) {
        // Shift-JIS up to here, then not: neither, read on as it comes.
        bad_sjis_line_ = line;
        if (bad_line_ == 0) bad_line_ = line;
        neither_ = true;
        taken_ = TextEncoding::Utf8;
        const Step read = decode(final, out);
        return read == Step::Go ? Step::Neither : read;
    }
    bad_line_ = line;
    return Step::Bad;
}
