/*
 * Turns the bytes a terminal sends into key events. decode_term_input takes keys off the front of
 * a buffer through decode_term_key and leaves an unfinished sequence there for the next call.
 * Bytes that start with ESC go through decode_escape to the table of terminfo strings and the CSI
 * and SS3 decoders, or to decode_plain as an ALT key; other bytes go straight to decode_plain. The
 * decoders keep no state between calls: timed_out tells them to settle for the bytes they have.
 * take_probe_replies uses the same CSI parser to pick query answers out of typed input.
 */
#include "platform/terminal/term_input.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dos/sjis.h"

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// What one decoder made of the front of its input. Done with no events means the bytes were taken
// and mean no key; Incomplete goes with used 0, so the caller must keep the bytes and try again
// when more have come.
struct Decoded {
    DecodeStatus status = DecodeStatus::Done;
    std::size_t used = 0;
    std::vector<TermKeyEvent> events;
};

TermKeyEvent key_event(PcKey k, std::uint8_t mods) { return {true, k, 0, mods}; }
TermKeyEvent byte_event(std::uint8_t b, std::uint8_t mods, std::uint8_t key_number = kKeyUnknown) {
    return {false, PcKey::F1, b, mods, key_number};
}

Decoded done(std::size_t used) { return {DecodeStatus::Done, used, {}}; }
Decoded done(std::size_t used, TermKeyEvent e) { return {DecodeStatus::Done, used, {e}}; }
Decoded incomplete() { return {DecodeStatus::Incomplete, 0, {}}; }

// The modifier parameter of xterm (1 + shift 1, alt 2, ctrl 4, meta 8) and of
// the kitty protocol (the same, meta 32; super, hyper and the locks ignored).
std::uint8_t mods_from_param(int m, bool kitty) {
    // 1 means no modifier, and 0 or less is no valid value. The parameter 6 gives bits 5, which is
    // SHIFT (1) and CTRL (4). Alt and meta both become GRPH.
    if (m < 2) return 0;
    const int bits = m - 1;
    std::uint8_t mods = 0;
    if (bits & 1) mods |= kModShift;
    if (bits & 2) mods |= kModGrph;
    if (bits & 4) mods |= kModCtrl;
    if (bits & (kitty ? 32 : 8)) mods |= kModGrph;
    return mods;
}

// A typed character (Unicode) as console bytes: ASCII itself, other text as
// its Shift-JIS bytes, control characters with CTRL. Every byte carries the
// key number of the key that typed it.
void push_char(std::vector<TermKeyEvent>& out, char32_t cp, std::uint8_t mods, std::uint8_t key_number = kKeyUnknown) {
    // Terminals differ in whether Backspace sends DEL or BS, so both become byte 8.
    if (cp == 0x7F || cp == 0x08) {
        out.push_back(byte_event(8, mods, key_number));
        return;
    }
    if (cp < 0x20) {
        // TAB, RETURN and ESC have keys of their own and keep the modifiers given. Any other
        // control character needs CTRL to type: 0x03 arrives bare and leaves with kModCtrl, which
        // term_job_key looks for.
        const bool plain = cp == 0x09 || cp == 0x0D || cp == 0x1B;
        out.push_back(byte_event(static_cast<std::uint8_t>(cp), plain ? mods : mods | kModCtrl, key_number));
        return;
    }
    if (cp < 0x80) {
        out.push_back(byte_event(static_cast<std::uint8_t>(cp), mods, key_number));
        return;
    }
    const std::uint16_t code = unicode_to_sjis_code(cp);
    // A character without a Shift-JIS code still yields one event, marked refused, so that the
    // caller can tell it from no key at all.
    if (code == 0) {
        TermKeyEvent refused = byte_event(0, mods, key_number);
        refused.refused = true;
        out.push_back(refused);
    } else {
        for_each_sjis_byte(code, [&](std::uint8_t b) { out.push_back(byte_event(b, mods, key_number)); });
    }
}

// A key of the ten-key pad: the byte it types and its key number (the ENTER
// key, which the PC-98's pad lacks, is RETURN without one).
struct PadKey {
    int byte = -1;  // -1: not a ten-key key
    std::uint8_t key_number = kKeyUnknown;
};

PadKey pad_key_of_char(char ch) {
    // RETURN is tested first because it has a byte but no pad number. For other characters
    // pad_key_number decides, and an unknown one gives the default PadKey, whose byte of -1 the
    // callers test for.
    if (ch == 13) return {13, kKeyUnknown};
    const std::uint8_t key_number = pad_key_number(ch);
    return key_number == kKeyUnknown ? PadKey{} : PadKey{ch, key_number};
}

// The application keypad's SS3 finals (ESC O p = 0 ... ESC O y = 9).
PadKey keypad_ss3_key(char f) {
    if (f >= 'p' && f <= 'y') return pad_key_of_char(static_cast<char>('0' + (f - 'p')));
    // The two strings pair up by position and must stay equally long: 'm' at 3 gives '-', and 'M'
    // at 7 gives carriage return.
    static constexpr std::string_view kFinals = "jklmnoXM", kChars = "*+,-./=\r";
    const std::size_t at = kFinals.find(f);
    return at == std::string_view::npos ? PadKey{} : pad_key_of_char(kChars[at]);
}

// The kitty protocol's keypad keys, 57399 KP_0 ... 57416 KP_SEPARATOR.
PadKey kitty_keypad_key_of(int code) {
    if (code >= 57399 && code <= 57408) return pad_key_of_char(static_cast<char>('0' + (code - 57399)));
    // Indexed by code - 57409, so the order is the protocol's: 57414 gives index 5, the carriage
    // return of the pad's ENTER.
    static constexpr std::string_view kChars = "./*-+\r=,";
    if (code < 57409 || code > 57416) return {};
    return pad_key_of_char(kChars[static_cast<std::size_t>(code - 57409)]);
}

// Kitty's keypad navigation keys, 57417 KP_LEFT ... 57426 KP_DELETE.
bool kitty_keypad_key(int code, PcKey& key) {
    // The order follows the codes from 57417 on. Index 4 (57421) is the pad's Page Up, which is
    // ROLL DOWN here, and index 7 (57424) is End, which is HELP.
    static constexpr std::array<PcKey, 10> kKeys = {PcKey::Left, PcKey::Right, PcKey::Up,      PcKey::Down,
                                                    PcKey::RollDown, PcKey::RollUp, PcKey::Home, PcKey::Help,
                                                    PcKey::Ins,  PcKey::Del};
    if (code < 57417 || code > 57426) return false;
    key = kKeys[static_cast<std::size_t>(code - 57417)];
    return true;
}

// Letters after CSI or SS3 (with or without a modifier parameter).
bool letter_key(char f, PcKey& key) {
    // key is written only when the result is true. The rxvt branches that call this for 'A' to 'D'
    // can ignore the result, since those four letters have a case.
    switch (f) {
    case 'A': key = PcKey::Up; return true;
    case 'B': key = PcKey::Down; return true;
    case 'C': key = PcKey::Right; return true;
    case 'D': key = PcKey::Left; return true;
    case 'H': key = PcKey::Home; return true;
    case 'F': key = PcKey::Help; return true;
    case 'P': key = PcKey::F1; return true;
    case 'Q': key = PcKey::F2; return true;
    case 'R': key = PcKey::F3; return true;
    case 'S': key = PcKey::F4; return true;
    default: return false;
    }
}

// CSI n ~ numbers (xterm, VTE, the Linux console, rxvt's shifted F3..F10).
bool tilde_key(int n, PcKey& key, std::uint8_t& mods) {
    struct Row { int n; PcKey key; std::uint8_t mods; };
    // PageUp (5) is ROLL DOWN and PageDown (6) is ROLL UP. The numbers have gaps, so they can't be
    // computed from the key; one without a row, such as 23 or 24, makes the caller drop the
    // sequence. The mods of a row are a starting value to which the caller adds those of the
    // parameter and the final byte.
    static constexpr Row kRows[] = {
        {1, PcKey::Home, 0},  {2, PcKey::Ins, 0},       {3, PcKey::Del, 0},     {4, PcKey::Help, 0},
        {5, PcKey::RollDown, 0}, {6, PcKey::RollUp, 0}, {7, PcKey::Home, 0},    {8, PcKey::Help, 0},
        {11, PcKey::F1, 0},   {12, PcKey::F2, 0},       {13, PcKey::F3, 0},     {14, PcKey::F4, 0},
        {15, PcKey::F5, 0},   {17, PcKey::F6, 0},       {18, PcKey::F7, 0},     {19, PcKey::F8, 0},
        {20, PcKey::F9, 0},   {21, PcKey::F10, 0},      {25, PcKey::F3, kModShift}, {26, PcKey::F4, kModShift},
        {28, PcKey::F5, kModShift}, {29, PcKey::F6, kModShift}, {31, PcKey::F7, kModShift},
        {32, PcKey::F8, kModShift}, {33, PcKey::F9, kModShift}, {34, PcKey::F10, kModShift},
    };
    for (const Row& r : kRows) {
        if (r.n == n) {
            key = r.key;
            mods = r.mods;
            return true;
        }
    }
    return false;
}

// One parsed control sequence. Semicolons separate the outer entries of params and colons the
// inner ones: ESC [ 97:65;2u gives {{97, 65}, {2}} with final 'u'.
struct Csi {
    char prefix = 0;                       // '?', '<', '=', '>' or 0
    std::vector<std::vector<int>> params;  // -1 for an empty field
    char inter = 0;
    char final = 0;
    std::size_t len = 0;                   // bytes from the ESC on
};

int param(const Csi& c, std::size_t i, std::size_t sub, int dflt) {
    // A field that is absent, out of range or left empty gives dflt, so callers can ask for any
    // position without checking sizes first.
    if (i >= c.params.size() || sub >= c.params[i].size() || c.params[i][sub] < 0) return dflt;
    return c.params[i][sub];
}

// The key number of a key the kitty protocol reports by its code (the
// character of the key without SHIFT) and, with the alternate keys, the code
// of the same key on the base layout: the main keyboard's digit keys.
std::uint8_t kitty_key_number(const Csi& c) {
    // Field 2 is the key on the base layout and is tried before the key's own code. On a French
    // keyboard, where the 1 key types '&', ESC [ 38::49 u still gives the key number of digit 1.
    for (std::size_t sub : {std::size_t{2}, std::size_t{0}}) {
        const int v = param(c, 0, sub, -1);
        if (v >= '0' && v <= '9') return main_digit_key(v - '0');
    }
    // Another key of the main keyboard: a character the JIS digit row types
    // with SHIFT must not be taken for that digit key.
    const int code = param(c, 0, 0, -1);
    const bool jis_row = code > 0 && code < 0x7F && kJisShiftedDigitRow.find(static_cast<char>(code)) != std::string_view::npos;
    return jis_row ? kKeyOther : kKeyUnknown;
}

// Parses ESC [ ... at the start of s. Returns false while incomplete.
// A malformed sequence comes back with final 0 and the bytes it took.
bool parse_csi(std::string_view s, Csi& c) {
    // Starts behind ESC and '['. strchr also matches the string's closing zero, so a NUL byte has
    // to be ruled out as a prefix by itself.
    std::size_t i = 2;
    if (i < s.size() && std::strchr("?<=>", s[i]) && s[i] != 0) c.prefix = s[i++];
    std::vector<int> cur{-1};
    for (; i < s.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b >= '0' && b <= '9') {
            // The first digit replaces the -1 of an empty field, so a written 0 stays different
            // from nothing. Capping at the highest Unicode code point after each digit keeps the
            // next multiplication by 10 within an int, however many digits come.
            cur.back() = (cur.back() < 0 ? 0 : cur.back()) * 10 + (b - '0');
            if (cur.back() > 0x10FFFF) cur.back() = 0x10FFFF;
        } else if (b == ':') {
            cur.push_back(-1);
        } else if (b == ';') {
            c.params.push_back(cur);
            cur.assign(1, -1);
        } else if (b == '$' || (b >= 0x40 && b <= 0x7E)) {  // rxvt ends shifted keys with '$'
            // The last field is stored even when it is empty, so a sequence with a final byte has
            // at least one entry in params, itself not empty. The focus test in decode_csi_final
            // reads params[0][0] on that ground.
            c.params.push_back(cur);
            c.final = static_cast<char>(b);
            c.len = i + 1;
            return true;
        } else if (b >= 0x20 && b <= 0x2F) {
            c.inter = static_cast<char>(b);
        } else {
            // len stops short of the offending byte, which is then decoded as the start of the
            // next key. An ESC that interrupts a broken sequence thus still opens its own.
            c.len = i;  // a control byte inside: drop what came before it
            return true;
        }
        // A sequence without an end would hold back all later input. After 66 bytes it is given up
        // as malformed, with final still 0.
        if (i > 64) {
            c.len = i + 1;
            return true;
        }
    }
    return false;
}

// The character a kitty or modifyOtherKeys report stands for, typed with the
// key of the given number.
void push_reported_char(std::vector<TermKeyEvent>& out, const Csi& c, int code, std::uint8_t mods, bool kitty,
                        std::uint8_t key_number) {
    // The third parameter, where present, holds the text the key typed as code points. Layout and
    // SHIFT are already in it, so it is used as it stands, and one key may type several
    // characters.
    if (kitty && c.params.size() > 2 && param(c, 2, 0, -1) > 0) {
        for (int v : c.params[2])
            if (v > 0) push_char(out, static_cast<char32_t>(v), mods, key_number);
        return;
    }
    char32_t cp = static_cast<char32_t>(code);
    // The code names the key without SHIFT. The shifted character comes from the kitty alternate
    // field if there is one; otherwise just a to z can be raised, 97 to 65, and other characters
    // stay as reported.
    if (mods & kModShift) {
        const int shifted = kitty ? param(c, 0, 1, -1) : -1;
        if (shifted > 0) cp = static_cast<char32_t>(shifted);
        else if (cp >= 'a' && cp <= 'z') cp -= 0x20;
    }
    // Gives the byte a terminal without such reports would send: 'c' is 0x63, and 0x63 & 0x1F is
    // 3. Ctrl+C therefore reaches term_job_key alike in either mode.
    if ((mods & kModCtrl) && ((cp >= 'a' && cp <= 'z') || (cp >= '@' && cp <= '_'))) cp &= 0x1F;
    if (cp == 0x09 || cp == 0x0D || cp == 0x1B || cp == 0x7F || cp == 0x08) {
        push_char(out, cp, mods, key_number);
        return;
    }
    if (cp < 0x20) {
        out.push_back(byte_event(static_cast<std::uint8_t>(cp), mods | kModCtrl, key_number));
        return;
    }
    push_char(out, cp, mods, key_number);
}

Decoded decode_kitty(const Csi& c) {
    Decoded d = done(c.len);
    const int code = param(c, 0, 0, 0);
    // The event type is the second part of the modifier field: 1 a press, 2 a repeat, 3 a release.
    // It defaults to a press, and repeats type the key again.
    const int event = param(c, 1, 1, 1);
    if (event == 3 || c.prefix != 0) return d;  // a release, or the reply to a query
    const std::uint8_t mods = mods_from_param(param(c, 1, 0, 1), true);
    PcKey key;
    // The keypad codes 57399 to 57426 lie inside the range 57344 to 63743 that is dropped further
    // down, so both keypad lookups must come before that test.
    if (const PadKey pad = kitty_keypad_key_of(code); pad.byte >= 0) {
        d.events.push_back(byte_event(static_cast<std::uint8_t>(pad.byte), mods, pad.key_number));
    } else if (kitty_keypad_key(code, key)) {
        d.events.push_back(key_event(key, mods));
    } else if (code >= 57344 && code <= 63743) {
        // Modifier keys, locks, media and further function keys: no PC-98 key.
    } else if (code > 0) {
        push_reported_char(d.events, c, code, mods, true, kitty_key_number(c));
    }
    return d;
}

Decoded decode_csi_final(const Csi& c, KeyboardLayout layout) {
    Decoded d = done(c.len);
    PcKey key;
    std::uint8_t mods = 0;
    // A missing first parameter counts as 1, so a bare ESC [ R passes the cursor report test below
    // and is F3.
    const int p0 = param(c, 0, 0, 1);
    if (c.final == 'u') return decode_kitty(c);
    if (c.prefix != 0) return d;  // replies to queries (device attributes, kitty flags)
    if (c.final == '~' || c.final == '$' || c.final == '^' || c.final == '@') {
        // The form is ESC [ 27 ; modifiers ; code ~. ESC [ 27;5;99~ is CTRL with 'c' and gives
        // byte 3. The report doesn't name the key, so its number is inferred from the character
        // and the layout.
        if (p0 == 27 && c.final == '~') {  // xterm modifyOtherKeys
            const int code = param(c, 2, 0, 0);
            const std::uint8_t key_number =
                code > 0 && code < 0x7F ? inferred_key_number(static_cast<std::uint8_t>(code), layout) : kKeyUnknown;
            push_reported_char(d.events, c, code, mods_from_param(param(c, 1, 0, 1), false), false, key_number);
            return d;
        }
        if (!tilde_key(p0, key, mods)) return d;
        // Three sources of modifiers add up: the table row, the parameter and rxvt's final byte.
        // ESC [ 25 ^ is F3 with SHIFT from the row and CTRL from '^'.
        mods |= mods_from_param(param(c, 1, 0, 1), false);
        if (c.final == '$') mods |= kModShift;
        if (c.final == '^') mods |= kModCtrl;
        if (c.final == '@') mods |= kModShift | kModCtrl;
        d.events.push_back(key_event(key, mods));
        return d;
    }
    // Back-tab has a sequence of its own; it becomes the TAB byte with SHIFT.
    if (c.final == 'Z') {
        d.events.push_back(byte_event(9, kModShift));
        return d;
    }
    // Focus reports carry no parameter. Focus in yields an event that term_job_key turns into a
    // redraw, while focus out is taken off the input without one.
    if ((c.final == 'I' || c.final == 'O') && c.params.size() == 1 && c.params[0][0] < 0) {  // focus in, out
        if (c.final == 'I') {
            TermKeyEvent focus = byte_event(0, 0);
            focus.focus_in = true;
            d.events.push_back(focus);
        }
        return d;
    }
    if (c.final >= 'a' && c.final <= 'd') {  // rxvt: SHIFT with the arrows
        letter_key(static_cast<char>(c.final - 'a' + 'A'), key);
        d.events.push_back(key_event(key, kModShift));
        return d;
    }
    if (!letter_key(c.final, key)) return d;
    const int m = param(c, 1, 0, 1);
    // CSI row;col R is the cursor report; F3 with modifiers is CSI 1;m R.
    if (c.final == 'R' && c.params.size() > 1 && (p0 != 1 || m > 16)) return d;
    d.events.push_back(key_event(key, mods_from_param(m, false)));
    return d;
}

Decoded decode_csi(std::string_view s, KeyboardLayout layout, bool timed_out) {
    // Must come before parse_csi, which would take the second '[' as a final byte and leave the
    // letter behind as a typed character.
    if (s.size() >= 3 && s[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A..E
        if (s.size() < 4) return timed_out ? done(s.size()) : incomplete();
        if (s[3] >= 'A' && s[3] <= 'E')
            return done(4, key_event(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (s[3] - 'A')), 0));
        return done(4);
    }
    Csi c;
    // An unfinished sequence is dropped whole at the timeout, so that its digits and semicolons
    // are not typed into the program.
    if (!parse_csi(s, c)) return timed_out ? done(s.size()) : incomplete();
    if (c.final == 0) return done(c.len);
    return decode_csi_final(c, layout);
}

Decoded decode_ss3(std::string_view s, bool timed_out) {
    std::size_t i = 2;
    int m = 1;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
        // Keeps the last digit, which is where the modifier stands: ESC O 5 P and ESC O 1;5 P both
        // give m = 5, CTRL with F1.
        m = s[i] == ';' ? 1 : (s[i] - '0');
        ++i;
    }
    if (i >= s.size()) return timed_out ? done(s.size()) : incomplete();
    const char f = s[i];
    const std::uint8_t mods = mods_from_param(m, false);
    PcKey key;
    if (const PadKey pad = keypad_ss3_key(f); pad.byte >= 0)
        return done(i + 1, byte_event(static_cast<std::uint8_t>(pad.byte), mods, pad.key_number));
    if (letter_key(f, key)) return done(i + 1, key_event(key, mods));
    // The same letters after CSI mean SHIFT, in decode_csi_final.
    if (f >= 'a' && f <= 'd') {  // rxvt: CTRL with the arrows
        letter_key(static_cast<char>(f - 'a' + 'A'), key);
        return done(i + 1, key_event(key, kModCtrl));
    }
    return done(i + 1);
}

std::size_t utf8_length(std::uint8_t lead) {
    // A byte that can't start a character, such as a stray continuation byte or 0xC0 and 0xC1,
    // counts as length 1, so decode_plain steps over it and goes on.
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

Decoded decode_plain(std::string_view s, KeyboardLayout layout, bool timed_out) {
    const std::uint8_t b = static_cast<std::uint8_t>(s[0]);
    Decoded d = done(1);
    if (b >= 0x20 && b < 0x7F) {
        // One typed byte doesn't tell which keys were held, so SHIFT and the key number are worked
        // out from the character and the keyboard layout.
        push_char(d.events, b, inferred_modifiers(b, layout), inferred_key_number(b, layout));
        return d;
    }
    if (b < 0x80) {
        push_char(d.events, b, 0);
        if (b == 0) d.events.back().mods = kModCtrl;
        return d;
    }
    const std::size_t need = utf8_length(b);
    std::size_t have = 1;
    while (have < need && have < s.size() && (static_cast<std::uint8_t>(s[have]) & 0xC0) == 0x80) ++have;
    // Waits only if the buffer ended inside the character. When a byte that is no continuation
    // follows, the character is broken for good: it becomes U+FFFD, and that byte is left to start
    // the next key.
    if (have < need && have == s.size() && !timed_out) return incomplete();
    int len = 1;
    const char32_t cp = have < need ? U'\uFFFD' : utf8_decode(s.substr(0, have), len);
    d.used = have;
    push_char(d.events, cp, 0);
    return d;
}

Decoded decode_sequence(std::string_view s, const TermKeyTable& table, KeyboardLayout layout, bool timed_out) {
    // Strings from terminfo go before the built-in forms, as a terminal may give a sequence a
    // meaning of its own. The table is sorted longest first, so the first match is also the
    // longest. The caller has made sure that s holds ESC, '[' or 'O', and at least one byte more.
    bool prefix_of_entry = false;
    for (const TermKeyString& k : table.strings) {
        if (s.substr(0, k.bytes.size()) == k.bytes) return done(k.bytes.size(), key_event(k.key, k.mods));
        if (k.bytes.size() > s.size() && std::string_view(k.bytes).substr(0, s.size()) == s) prefix_of_entry = true;
    }
    Decoded d = s[1] == '[' ? decode_csi(s, layout, timed_out) : decode_ss3(s, timed_out);
    // The built-in decoder would drop all the bytes here without a key, yet they may be the start
    // of a longer table string. Waiting keeps them until the rest arrives or the timeout passes.
    if (d.status == DecodeStatus::Done && d.used == s.size() && d.events.empty() && prefix_of_entry && !timed_out)
        return incomplete();
    return d;
}

// ESC + something: a sequence, ALT with a key, or the ESC key.
Decoded decode_escape(std::string_view s, const TermKeyTable& table, KeyboardLayout layout, bool timed_out) {
    // An ESC by itself may be the ESC key or the first byte of a sequence; only the timeout
    // settles it.
    if (s.size() == 1) return timed_out ? done(1, byte_event(kEsc, 0)) : incomplete();
    const std::uint8_t next = static_cast<std::uint8_t>(s[1]);
    if (next == '[' || next == 'O') {
        if (s.size() == 2 && !timed_out) return incomplete();
        if (s.size() == 2) return done(2, byte_event(next, inferred_modifiers(next, layout) | kModGrph));  // ALT+[, ALT+O
        return decode_sequence(s, table, layout, timed_out);
    }
    Decoded inner;
    if (next == kEsc) {
        // At the timeout one ESC is given out and the other stays for the next round. With a third
        // byte of '[' or 'O' the second ESC opens a sequence, and the recursion decodes it: ESC
        // ESC [ A is ALT with cursor up.
        if (s.size() == 2) return timed_out ? done(1, byte_event(kEsc, 0)) : incomplete();
        if (s[2] != '[' && s[2] != 'O') return done(1, byte_event(kEsc, 0));  // ESC typed twice
        inner = decode_escape(s.substr(1), table, layout, timed_out);
    } else {
        inner = decode_plain(s.substr(1), layout, timed_out);
    }
    if (inner.status == DecodeStatus::Incomplete) return inner;
    // inner was decoded from the byte after this ESC, so one is added to count it: 3 bytes for ESC
    // [ A become 4 in all.
    inner.used += 1;
    for (TermKeyEvent& e : inner.events) e.mods |= kModGrph;
    return inner;
}

// Terminals keep SHIFT+PageUp/PageDown for their scrollback, so CTRL with
// them is the second way to SHIFT+ROLL DOWN and SHIFT+ROLL UP.
void apply_second_ways(std::vector<TermKeyEvent>& events) {
    // Runs after decoding, so keys found in the terminfo table are covered too. The test is for
    // CTRL alone; CTRL with SHIFT or GRPH stays as it came.
    for (TermKeyEvent& e : events)
        if (e.is_key && (e.key == PcKey::RollUp || e.key == PcKey::RollDown) && e.mods == kModCtrl) e.mods = kModShift;
}

}  // namespace

KeyboardLayout keyboard_layout_for_locale(std::string_view locale) {
    // Two letters decide, so "ja" and "ja_JP.UTF-8" are JIS, while an empty name and "C" are US.
    return locale.substr(0, 2) == "ja" ? KeyboardLayout::Jis : KeyboardLayout::Us;
}

std::uint8_t inferred_modifiers(std::uint8_t ch, KeyboardLayout layout) {
    static constexpr std::string_view kUsShifted = "~!@#$%^&()_{}|:\"<>?";
    static constexpr std::string_view kJisShifted = "!\"#$%&'()~|`{}<>?_";
    // A character that the ten-key pad types as well gets no SHIFT, since the byte doesn't show
    // which key it came from. For the rest the layout matters: '@' needs SHIFT on US but not on
    // JIS, and the single quote the other way round.
    if (pad_key_number(static_cast<char>(ch)) != kKeyUnknown) return 0;
    if (ch >= 'A' && ch <= 'Z') return kModShift;
    const std::string_view shifted = layout == KeyboardLayout::Jis ? kJisShifted : kUsShifted;
    return shifted.find(static_cast<char>(ch)) != std::string_view::npos ? kModShift : 0;
}

std::uint8_t inferred_key_number(std::uint8_t ch, KeyboardLayout layout) {
    // The characters of the digit row with SHIFT, from the 1 key to the 0 key.
    static constexpr std::string_view kUsRow = "!@#$%^&*()";
    if (ch == '*') return kKeyUnknown;  // US SHIFT+8 or the ten-key's *
    const std::string_view row = layout == KeyboardLayout::Jis ? kJisShiftedDigitRow : kUsRow;
    const std::size_t at = row.find(static_cast<char>(ch));
    // The row runs from 1 to 9 and then 0: on US '&' at index 6 is digit 7, and ')' at index 9
    // gives 10 % 10 = 0.
    if (ch != 0 && at != std::string_view::npos) return main_digit_key(static_cast<int>((at + 1) % 10));
    // A character of the JIS digit row that this layout types on another key
    // (the US quote key's ') is no digit key: it must not be taken for one.
    const bool jis_row = ch != 0 && kJisShiftedDigitRow.find(static_cast<char>(ch)) != std::string_view::npos;
    return jis_row ? kKeyOther : kKeyUnknown;
}

TermKeyTable build_key_table(const char* (*lookup)(const char* capname), bool rxvt_function_keys) {
    TermKeyTable t;
    auto add = [&](const char* cap, PcKey key, std::uint8_t mods) {
        const char* s = lookup(cap);
        // Capabilities that are missing or don't begin with ESC and another byte are left out:
        // decode_sequence, which searches the table, sees input beginning with ESC [ or ESC O.
        if (s && s[0] == '\x1b' && s[1] != 0) t.strings.push_back({s, key, mods});
    };
    for (int n = 1; n <= 10; ++n) {
        // The cast needs F1 to F10 to have the values 1 to 10 in PcKey. SHIFT+F1 is looked up as
        // kf13, or as kf11 where the terminal counts its function keys the rxvt way.
        const PcKey f = static_cast<PcKey>(n);
        add(("kf" + std::to_string(n)).c_str(), f, 0);
        add(("kf" + std::to_string(n + (rxvt_function_keys ? 10 : 12))).c_str(), f, kModShift);
    }
    struct Cap { const char* plain; const char* shifted; const char* ext; PcKey key; };
    static constexpr Cap kCaps[] = {
        {"kcuu1", "kri", "kUP", PcKey::Up},       {"kcud1", "kind", "kDN", PcKey::Down},
        {"kcub1", "kLFT", "kLFT", PcKey::Left},   {"kcuf1", "kRIT", "kRIT", PcKey::Right},
        {"khome", "kHOM", "kHOM", PcKey::Home},   {"kend", "kEND", "kEND", PcKey::Help},
        {"kich1", "kIC", "kIC", PcKey::Ins},      {"kdch1", "kDC", "kDC", PcKey::Del},
        {"kpp", "kPRV", "kPRV", PcKey::RollDown}, {"knp", "kNXT", "kNXT", PcKey::RollUp},
    };
    for (const Cap& c : kCaps) {
        add(c.plain, c.key, 0);
        add(c.shifted, c.key, kModShift);
        // The suffix has the same meaning as xterm's modifier parameter, so mods_from_param reads
        // it: kLFT5 is CTRL with cursor left. Suffix 2, SHIFT, is covered by the shifted column.
        for (int m = 3; m <= 8; ++m)  // ncurses' extended names: kUP3 is ALT+UP, kUP5 CTRL+UP ...
            add((std::string(c.ext) + std::to_string(m)).c_str(), c.key, mods_from_param(m, false));
    }
    // decode_sequence takes the first match, so longer strings must stand before their own
    // prefixes. The stable sort keeps equal lengths in the order added; if two capabilities share
    // a string, the one added first wins.
    std::stable_sort(t.strings.begin(), t.strings.end(),
                     [](const TermKeyString& a, const TermKeyString& b) { return a.bytes.size() > b.bytes.size(); });
    return t;
}

DecodeResult decode_term_key(std::string_view bytes, const TermKeyTable& table, KeyboardLayout layout,
                             bool timed_out) {
    // Reads the first byte at once, so bytes must not be empty; the loop in decode_term_input sees
    // to that.
    Decoded d = static_cast<std::uint8_t>(bytes[0]) == kEsc ? decode_escape(bytes, table, layout, timed_out)
                                                            : decode_plain(bytes, layout, timed_out);
    apply_second_ways(d.events);
    return {d.status, d.used, std::move(d.events)};
}

std::vector<TermKeyEvent> decode_term_input(std::string& bytes, const TermKeyTable& table, KeyboardLayout layout,
                                            bool timed_out) {
    std::vector<TermKeyEvent> out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // timed_out holds for the whole buffer. When it is set no decoder answers Incomplete, so
        // the buffer ends up empty; otherwise the loop stops at the first unfinished key and the
        // erase below leaves it in place.
        DecodeResult r = decode_term_key(std::string_view(bytes).substr(pos), table, layout, timed_out);
        if (r.status == DecodeStatus::Incomplete) break;
        // Moving on by at least one byte guarantees that the loop ends.
        pos += std::max<std::size_t>(r.used, 1);
        out.insert(out.end(), r.events.begin(), r.events.end());
    }
    bytes.erase(0, pos);
    return out;
}

TermJobKey term_job_key(const TermKeyEvent& e) {
    // The focus event has byte 0 and no modifiers, so it has to be recognised before the CTRL
    // test. With GRPH held too, Ctrl+C, Ctrl+Z and Ctrl+L are ordinary keys for the program.
    if (e.focus_in) return TermJobKey::Redraw;
    if (e.is_key || !(e.mods & kModCtrl) || (e.mods & kModGrph)) return TermJobKey::None;
    if (e.byte == 0x03) return TermJobKey::Interrupt;
    if (e.byte == 0x1A) return TermJobKey::Suspend;
    if (e.byte == 0x0C) return TermJobKey::Redraw;
    return TermJobKey::None;
}

std::string terminal_keys_help() {
    // This text restates the mappings of the tables above and of term_job_key, so a change to a
    // key there needs one here.
    return "Keys in the terminal:\n"
           "  F1..F10, SHIFT+F1..F10   function keys\n"
           "  PageDown / PageUp        ROLL UP / ROLL DOWN\n"
           "  Ctrl+PageDown / Ctrl+PageUp  SHIFT+ROLL UP / SHIFT+ROLL DOWN (terminals often keep\n"
           "                           Shift+PageUp/PageDown for their scrollback)\n"
           "  Insert / Delete          INS / DEL\n"
           "  Home / End               HOME/CLR / HELP\n"
           "  arrows                   cursor keys\n"
           "  Ctrl+C                   ends the program, as an interrupt does\n"
           "  Ctrl+Z                   gives the terminal back and stops; fg goes on\n"
           "                           (these two no longer type ROLL UP and SHIFT+ROLL UP:\n"
           "                           PageDown or Shift+Down, and Ctrl+PageDown, type them)\n"
           "  Ctrl+L                   draws the whole screen again (after another program wrote\n"
           "                           over it); so does the terminal's focus coming back\n"
           "  Shift, Ctrl, Alt         SHIFT, CTRL, GRPH\n"
           "  --keyboard jis|us        the keyboard layout by which SHIFT and the key are told from\n"
           "                           the typed character (default: the layout jp or us that the\n"
           "                           system keyboard setting, /etc/default/keyboard, names,\n"
           "                           else jis in a Japanese locale, else us)\n"
           "\n"
           "Keys a terminal may keep for itself, and what always reaches Kegwise:\n"
           "  F10                      VTE terminals (GNOME Terminal, xfce4-terminal ...) open\n"
           "                           their menu: q is Quit\n"
           "  F1                       xfce4-terminal opens its help: on every screen the\n"
           "  (and any function key)   capital letter of a label types its command (Player,\n"
           "                           conFig, Graph, Change, NewData, Delete, Sort, Help, Quit;\n"
           "                           Load, Account on the player screen)\n"
           "  Ctrl+PageUp/PageDown     lxterminal switches tabs: Shift+PageUp/PageDown type\n"
           "                           SHIFT+ROLL DOWN/UP where the terminal lets them through\n"
           "\n"
           "Balls in the terminal:\n"
           "  SHIFT+4..SHIFT+8         on the main keyboard: a split of 4..8, whatever the layout\n"
           "                           types there (US $ % ^ &, JIS $ % & ' (); or = and the count\n"
           "  SHIFT + ten-key 4..8     a split in terminals that report keys (kitty keyboard\n"
           "                           protocol) and in the window; xterm and most X terminals\n"
           "                           send Shift+keypad as cursor keys: there use the main\n"
           "                           keyboard or =\n"
           "  * x X                    a strike; on US, Shift+8 types * and is the strike, so a\n"
           "                           split of 8 is = 8 (or SHIFT + ten-key 8)\n"
           "  g G - 0                  a gutter (G with SHIFT or Caps Lock too)\n";
}

void take_probe_replies(std::string& bytes, int probe_row, TermProbeReplies& out) {
    // Whatever isn't an answer is collected here in its order, so keys typed while the queries
    // were out are not lost.
    std::string keep;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            keep += bytes[i++];
            continue;
        }
        Csi c;
        // The answer may still be arriving. The unfinished tail is kept, so that a later call with
        // more bytes appended can read it from its ESC.
        if (!parse_csi(std::string_view(bytes).substr(i), c)) {
            keep += bytes.substr(i);
            break;
        }
        // A cursor report counts just for the row that was asked about: with probe_row 5, ESC [
        // 5;3R sets cursor_col to 3, while a report for another row stays in the input.
        const bool reply = (c.prefix == '?' && (c.final == 'u' || c.final == 'c')) ||
                           (c.prefix == 0 && c.final == 'R' && param(c, 0, 0, 0) == probe_row);
        if (c.prefix == '?' && c.final == 'u') out.kitty = true;
        if (c.prefix == '?' && c.final == 'c') out.attributes = true;
        if (c.prefix == 0 && c.final == 'R' && param(c, 0, 0, 0) == probe_row) out.cursor_col = param(c, 1, 0, 0);
        if (!reply) keep += bytes.substr(i, c.len);
        i += std::max<std::size_t>(c.len, 1);
    }
    bytes = keep;
}
