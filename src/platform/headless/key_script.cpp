/*
 * Turns a key script into a list of key events, and feeds such events to the console. The parser
 * walks the text with one offset: an item in braces has its modifier prefixes stripped and its
 * name looked up, and anything else is taken as a single typed character. The helpers return a
 * bare reason on failure, to which the parser adds the place. Events gather in a local list, so a
 * failed parse never hands out half a script. Feeding is a separate later step, one event per
 * call.
 */
#include "platform/headless/key_script.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/dos/sjis.h"

namespace {

// Characters of the main keyboard typed with SHIFT on the JIS layout; the
// keypad's characters (digits, * + - / = , .) are typed without it.
bool needs_shift(char c) {
    if (c >= 'A' && c <= 'Z') return true;
    // strchr also finds the terminating zero, so NUL has to be excluded first.
    return c != 0 && std::strchr("!\"#$%&'()~|`{}<>?_", c) != nullptr;
}

// The key that types an ASCII character on the JIS keyboard, where the
// console tells keys apart: the ten-key pad's characters, and the digit row's
// characters typed with SHIFT (! " # $ % & ' ( ) on 1..9).
std::uint8_t jis_key_number(char c) {
    // The pad is asked first, so '4' gives the ten-key number 0x46, not the digit row's 4. '$' is
    // not on the pad; it stands at index 3 of the shifted row and gives key 4.
    if (const std::uint8_t pad = pad_key_number(c); pad != kKeyUnknown) return pad;
    if (const std::size_t at = kJisShiftedDigitRow.find(c); c != 0 && at != std::string_view::npos)
        return main_digit_key(static_cast<int>(at) + 1);
    return kKeyUnknown;
}

// The event's kind stays at its default, Bytes.
KeyEvent byte_event(std::uint8_t b, std::uint8_t mods, std::uint8_t key_number = kKeyUnknown) {
    KeyEvent e;
    e.bytes[0] = b;
    e.count = 1;
    e.mods = mods;
    e.key_number = key_number;
    return e;
}

// is_byte chooses which field counts: `byte` when true, `key` when false. The other one holds a
// filler in the table, such as F1 for ESC.
struct NamedKey {
    const char* name;
    bool is_byte;
    std::uint8_t byte;
    PcKey key;
};

// Names must be in capitals, because the script's name is upper-cased before it is compared.
constexpr NamedKey kNamedKeys[] = {
    {"ESC", true, 27, PcKey::F1},          {"RET", true, 13, PcKey::F1},
    {"BS", true, 8, PcKey::F1},            {"TAB", true, 9, PcKey::F1},
    {"SPC", true, ' ', PcKey::F1},         {"LBRACE", true, '{', PcKey::F1},
    {"RBRACE", true, '}', PcKey::F1},      {"UP", false, 0, PcKey::Up},
    {"DOWN", false, 0, PcKey::Down},       {"LEFT", false, 0, PcKey::Left},
    {"RIGHT", false, 0, PcKey::Right},     {"ROLLUP", false, 0, PcKey::RollUp},
    {"ROLLDOWN", false, 0, PcKey::RollDown}, {"INS", false, 0, PcKey::Ins},
    {"DEL", false, 0, PcKey::Del},         {"HOME", false, 0, PcKey::Home},
    {"HELP", false, 0, PcKey::Help},
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string upper(std::string_view s) {
    std::string out(s);
    // toupper is undefined for negative values, which a plain char above 0x7F may be; hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The key named inside braces, after its modifier prefixes were taken off.
bool named_key(std::string_view name, std::uint8_t mods, KeyEvent& e, std::string& why) {
    std::string up = upper(name);
    // A single character needs a modifier here; {A} alone ends as an unknown key name. The byte is
    // sent as written, not translated: {C-c} gives 'c' with the CTRL bit, not the control code 3.
    if (name.size() == 1 && mods != 0 && static_cast<unsigned char>(name[0]) >= 0x20 &&
        static_cast<unsigned char>(name[0]) < 0x7F) {
        e = byte_event(static_cast<std::uint8_t>(name[0]), mods, jis_key_number(name[0]));
        return true;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (up != k.name) continue;
        if (k.is_byte) {
            // Only the modifiers written in the item are held, so {LBRACE} is sent without SHIFT,
            // and the key number stays unknown.
            e = byte_event(k.byte, mods);
        } else {
            e = KeyEvent{};
            e.kind = KeyEvent::Kind::Key;
            e.key = k.key;
            e.mods = mods;
        }
        return true;
    }
    if (up.size() >= 2 && up[0] == 'F') {
        int n = std::atoi(up.c_str() + 1);
        // atoi stops at the first non-digit and skips leading zeros, so the name is rebuilt and
        // compared: F01 and F1X both read as 1 but differ from "F1".
        if (n >= 1 && n <= 10 && up == "F" + std::to_string(n)) {
            e = KeyEvent{};
            e.kind = KeyEvent::Kind::Key;
            // F1..F10 have the values 1..10. SHIFT is not applied here: {S-F3} stays F3 with the
            // SHIFT bit, and console_push_key turns it into key 13.
            e.key = static_cast<PcKey>(n);
            e.mods = mods;
            return true;
        }
    }
    why = "unknown key name";
    return false;
}

// One {…} item; `body` is what stands between the braces.
bool braced_item(std::string_view body, KeyEvent& e, std::string& why) {
    std::string up = upper(body);
    // IDLE and BYTE are matched before any prefix is stripped, so they take no modifiers; {S-IDLE}
    // is an unknown key name.
    if (up == "IDLE") {
        e = KeyEvent{};
        e.kind = KeyEvent::Kind::Idle;
        return true;
    }
    if (up.rfind("BYTE:", 0) == 0) {
        // Five characters of "BYTE:" and exactly two digits make 7. {BYTE:1b} gives 1 * 16 + 11 =
        // 27.
        if (up.size() != 7 || hex_digit(up[5]) < 0 || hex_digit(up[6]) < 0) {
            why = "BYTE needs two hex digits";
            return false;
        }
        e = byte_event(static_cast<std::uint8_t>(hex_digit(up[5]) * 16 + hex_digit(up[6])), 0);
        return true;
    }
    std::uint8_t mods = 0;
    // At least one character is left for the key, so {S--} means SHIFT with '-', while {S-} is not
    // stripped and fails as a name.
    while (body.size() > 2 && body[1] == '-') {
        char m = static_cast<char>(std::toupper(static_cast<unsigned char>(body[0])));
        std::uint8_t bit = m == 'S' ? kModShift : m == 'C' ? kModCtrl : m == 'G' ? kModGrph : 0;
        // Prefixes may come in any order, but each only once; {S-C-UP} collects 1 | 2 = 3.
        if (bit == 0 || (mods & bit)) {
            why = bit == 0 ? "unknown modifier" : "modifier given twice";
            return false;
        }
        mods |= bit;
        body.remove_prefix(2);
    }
    return named_key(body, mods, e, why);
}

// A character outside the braces.
bool plain_char(std::string_view rest, int& len, std::vector<KeyEvent>& out, std::string& why) {
    // Needs a non-empty `rest`; the parser's loop condition sees to that.
    auto b = static_cast<unsigned char>(rest[0]);
    if (b < 0x80) {
        len = 1;
        // Success without an event: the parser just steps over the line break.
        if (b == '\n' || b == '\r') return true;
        if (b == '\t') {
            out.push_back(byte_event(9, 0));
            return true;
        }
        if (b < 0x20 || b == 0x7F) {
            why = "control character (write it as {BYTE:XX})";
            return false;
        }
        if (b == '}') {
            why = "'}' outside braces (write {RBRACE})";
            return false;
        }
        const char c = static_cast<char>(b);
        // 'A' goes out with SHIFT and an unknown key, '*' without SHIFT as key 0x45, '!' with
        // SHIFT as key 1.
        out.push_back(byte_event(b, needs_shift(c) ? kModShift : 0, jis_key_number(c)));
        return true;
    }
    char32_t cp = utf8_decode(rest, len);
    // U+FFFD is the decoder's failure mark, so that character written in the script is refused in
    // the same way.
    std::uint16_t code = cp == 0xFFFD ? 0 : unicode_to_sjis_code(cp);
    if (code == 0) {
        why = cp == 0xFFFD ? "invalid UTF-8" : "character without a Shift-JIS code";
        return false;
    }
    // Both bytes of a pair belong to one event, so they are typed together. The key number stays
    // unknown, as for text from an input method.
    KeyEvent e;
    if (code > 0xFF) {
        e.bytes[0] = static_cast<std::uint8_t>(code >> 8);
        e.bytes[1] = static_cast<std::uint8_t>(code & 0xFF);
        e.count = 2;
    } else {
        e.bytes[0] = static_cast<std::uint8_t>(code);
        e.count = 1;
    }
    out.push_back(e);
    return true;
}

}  // namespace

bool parse_key_script(std::string_view script, std::vector<KeyEvent>& events, std::string& error) {
    events.clear();
    std::vector<KeyEvent> out;
    std::size_t i = 0;
    while (i < script.size()) {
        std::string why;
        // The offset in messages counts bytes of the UTF-8 text and points at the start of the
        // item.
        std::size_t at = i;
        if (script[i] == '{') {
            // The first '}' ends the item, whatever stands before it, which is why a brace as a
            // key needs the name RBRACE.
            std::size_t close = script.find('}', i + 1);
            if (close == std::string_view::npos) {
                error = "key script: '{' without '}' at offset " + std::to_string(at);
                return false;
            }
            KeyEvent e;
            std::string_view body = script.substr(i + 1, close - i - 1);
            if (!braced_item(body, e, why)) {
                error = "key script: " + why + " {" + std::string(body) + "} at offset " + std::to_string(at);
                return false;
            }
            out.push_back(e);
            i = close + 1;
            continue;
        }
        int len = 1;
        if (!plain_char(script.substr(i), len, out, why)) {
            error = "key script: " + why + " at offset " + std::to_string(at);
            return false;
        }
        i += static_cast<std::size_t>(len);
    }
    events = std::move(out);
    return true;
}

// One event may queue two bytes: a special key as 127 and its number, or a Shift-JIS pair, lead
// byte first, with the same modifiers and key number on both.
void push_key_event(const KeyEvent& e) {
    switch (e.kind) {
    case KeyEvent::Kind::Idle:
        console_push_idle();
        break;
    case KeyEvent::Kind::Key:
        console_push_key(e.key, e.mods);
        break;
    case KeyEvent::Kind::Bytes:
        for (int i = 0; i < e.count; ++i) console_push_byte(e.bytes[i], e.mods, e.key_number);
        break;
    }
}
