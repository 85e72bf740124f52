/*
 * Feeds byte strings in the forms terminals send to decode_term_input and compares the events that
 * come out with the expected ones. The key table is built by table_of from a terminfo map or left
 * empty, and check decodes the bytes with it and compares both sides as text made by show. The
 * first tests go terminal by terminal, then come layouts and key numbers, then input that is cut
 * off and has to wait for a timeout. The rest cover the help text, the replies to terminal probes
 * and the job keys.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "platform/terminal/term_input.h"

namespace {

TermKeyEvent K(PcKey k, std::uint8_t mods = 0) { return {true, k, 0, mods}; }
// A typed byte. PcKey::F1 only fills the key field, which show does not print when is_key is
// false. A case that gives no key number still checks it: show prints any number other than
// kKeyUnknown, so a number the decoder adds makes the texts differ.
TermKeyEvent B(int b, std::uint8_t mods = 0, std::uint8_t key = kKeyUnknown) {
    return {false, PcKey::F1, static_cast<std::uint8_t>(b), mods, key};
}
// A character Shift-JIS lacks: nothing typed.
TermKeyEvent Refused() {
    // The byte 0 is only a filler, since show looks at refused before it looks at the byte.
    TermKeyEvent e = B(0);
    e.refused = true;
    return e;
}
// The terminal's window got the focus back: nothing typed.
TermKeyEvent FocusIn() {
    TermKeyEvent e = B(0);
    e.focus_in = true;
    return e;
}
// Key numbers tell the two keyboards apart: M(4) is the 4 of the digit row, P(4) the 4 of the
// ten-key pad.
std::uint8_t M(int d) { return main_digit_key(d); }
std::uint8_t P(int d) { return pad_digit_key(d); }
constexpr std::uint8_t S = kModShift, C = kModCtrl, G = kModGrph;

// Makes one line of text of the events, so that a failed comparison can be read: B('a') becomes
// "byte97/m0 ". The order of the tests matters, as focus and refused events carry a filler byte
// that must not be printed. Modifiers are printed for these too, so they are compared as well.
std::string show(const std::vector<TermKeyEvent>& evs) {
    std::ostringstream o;
    for (const TermKeyEvent& e : evs) {
        if (e.focus_in) o << "focus";
        else if (e.refused) o << "refused";
        else if (e.is_key) o << "key" << static_cast<int>(e.key);
        else o << "byte" << static_cast<int>(e.byte);
        o << "/m" << static_cast<int>(e.mods);
        if (e.key_number != kKeyUnknown) o << "/k" << static_cast<int>(e.key_number);
        o << ' ';
    }
    return o.str();
}

// Makes the input readable in failure messages. The number after \x is decimal, so the byte 0x7F
// shows as \x127.
std::string printable(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        if (c == 0x1B) o += "\\e";
        else if (c < 0x20 || c >= 0x7F) o += "\\x" + std::to_string(c);
        else o += static_cast<char>(c);
    }
    return o;
}

struct Case {
    // Read as a C string, so a NUL would end the input early; the test of the NUL byte builds its
    // own buffer for that reason.
    const char* bytes;
    std::vector<TermKeyEvent> want;
};

// Terminfo entries as far as the decoder reads them.
const std::map<std::string, std::string> kXtermInfo = {
    {"kf1", "\x1bOP"},      {"kf2", "\x1bOQ"},      {"kf5", "\x1b[15~"},    {"kf10", "\x1b[21~"},
    {"kf13", "\x1b[1;2P"},  {"kf22", "\x1b[21;2~"}, {"kcuu1", "\x1bOA"},    {"kcud1", "\x1bOB"},
    {"kcub1", "\x1bOD"},    {"kcuf1", "\x1bOC"},    {"khome", "\x1bOH"},    {"kend", "\x1bOF"},
    {"kich1", "\x1b[2~"},   {"kdch1", "\x1b[3~"},   {"kpp", "\x1b[5~"},     {"knp", "\x1b[6~"},
    {"kLFT", "\x1b[1;2D"},  {"kRIT", "\x1b[1;2C"},  {"kri", "\x1b[1;2A"},   {"kind", "\x1b[1;2B"},
    {"kUP5", "\x1b[1;5A"},  {"kNXT5", "\x1b[6;5~"},
};
// GNU screen's entry (also tmux's default TERM): no shifted keys at all.
const std::map<std::string, std::string> kScreenInfo = {
    {"kf1", "\x1bOP"},    {"kf5", "\x1b[15~"},  {"kf10", "\x1b[21~"}, {"kcuu1", "\x1bOA"}, {"kcub1", "\x1bOD"},
    {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"},  {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"}, {"kpp", "\x1b[5~"},
    {"knp", "\x1b[6~"},
};
// The same capability stands for different keys by terminal: here kf13 must come out as SHIFT+F3,
// while in the xterm map it is SHIFT+F1. The rxvt argument of table_of makes the difference.
const std::map<std::string, std::string> kRxvtInfo = {
    {"kf1", "\x1b[11~"}, {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"kf13", "\x1b[25~"},
};

// The lookup function is given nothing but a capability name, so the map it reads has to reach it
// through this pointer. table_of sets it before it builds a table; a lookup before that would go
// through a null pointer.
const std::map<std::string, std::string>* g_info = nullptr;
const char* fake_lookup(const char* cap) {
    auto it = g_info->find(cap);
    // A null pointer stands for a capability the terminal's entry lacks. The other pointers lead
    // into the constant maps above and stay valid while the tests run.
    return it == g_info->end() ? nullptr : it->second.c_str();
}
TermKeyTable table_of(const std::map<std::string, std::string>& info, bool rxvt = false) {
    g_info = &info;
    return build_key_table(fake_lookup, rxvt);
}

// Decodes each case as if the timeout had passed, so nothing may be held back for more bytes and
// the buffer must end empty. That also covers sequences that give no event: they have to be taken
// out whole, not left over or typed as text.
void check(const char* terminal, const TermKeyTable& table, const std::vector<Case>& cases,
           KeyboardLayout layout = KeyboardLayout::Us) {
    for (const Case& c : cases) {
        std::string buf = c.bytes;
        std::vector<TermKeyEvent> got = decode_term_input(buf, table, layout, true);
        EXPECT_EQ(show(got), show(c.want)) << terminal << ": " << printable(c.bytes);
        EXPECT_TRUE(buf.empty()) << terminal << ": left over in " << printable(c.bytes);
    }
}

}  // namespace

// The number before the final letter is one more than the sum of the modifiers: SHIFT 1, ALT 2,
// Ctrl 4, Meta 8. So ESC [1;6A has 6 = 1 + 1 + 4, SHIFT and CTRL with the up arrow, while 3 (ALT)
// and 9 (Meta) both become GRPH. Some keys change their names on the way: End gives HELP, PageDown
// gives ROLL UP and PageUp gives ROLL DOWN.
TEST(TermInput, Xterm) {
    check("xterm", table_of(kXtermInfo),
          {
              {"\x1bOP", {K(PcKey::F1)}},
              {"\x1b[21~", {K(PcKey::F10)}},
              {"\x1b[1;2P", {K(PcKey::F1, S)}},
              {"\x1b[15;2~", {K(PcKey::F5, S)}},
              {"\x1b[21;2~", {K(PcKey::F10, S)}},
              {"\x1b[1;5Q", {K(PcKey::F2, C)}},
              {"\x1bOA\x1bOB\x1bOD\x1bOC", {K(PcKey::Up), K(PcKey::Down), K(PcKey::Left), K(PcKey::Right)}},
              {"\x1b[A", {K(PcKey::Up)}},
              {"\x1b[1;2D", {K(PcKey::Left, S)}},
              {"\x1b[1;5A", {K(PcKey::Up, C)}},
              {"\x1b[1;3A", {K(PcKey::Up, G)}},
              {"\x1b[1;6A", {K(PcKey::Up, S | C)}},
              {"\x1b[1;9B", {K(PcKey::Down, G)}},
              {"\x1b[6~\x1b[5~", {K(PcKey::RollUp), K(PcKey::RollDown)}},
              {"\x1b[6;2~", {K(PcKey::RollUp, S)}},
              {"\x1b[6;5~", {K(PcKey::RollUp, S)}},  // the second way to SHIFT+ROLL UP
              {"\x1b[5;5~", {K(PcKey::RollDown, S)}},
              {"\x1b[2~\x1b[3~", {K(PcKey::Ins), K(PcKey::Del)}},
              {"\x1bOH\x1bOF", {K(PcKey::Home), K(PcKey::Help)}},
              {"\x1b[1;2H", {K(PcKey::Home, S)}},
              {"\x1bOp\x1bOy\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo\x1bOM",
               {B('0', 0, P(0)), B('9', 0, P(9)), B('*', 0, kKeyPadStar), B('+', 0, kKeyPadPlus),
                B('-', 0, kKeyPadMinus), B('.', 0, kKeyPadPeriod), B('/', 0, kKeyPadSlash), B(13)}},
              {"\x1b" "a", {B('a', G)}},
              {"\x1b" "A", {B('A', S | G)}},
              {"\x1b\x1b[A", {K(PcKey::Up, G)}},
              {"\x1b[27;5;49~", {B('1', C)}},
              {"\x1b[27;2;38~", {B('&', S, M(7))}},
              {"\x1b[Z", {B(9, S)}},
          });
}

TEST(TermInput, Vte) {
    // VTE speaks the xterm forms; cursor keys arrive in either mode.
    check("vte", table_of(kXtermInfo),
          {
              {"\x1b[H\x1b[F", {K(PcKey::Home), K(PcKey::Help)}},
              {"\x1b[1;3P", {K(PcKey::F1, G)}},
              {"\x1b[24;2~", {}},  // SHIFT+F12: no PC-98 key
              {"\x1b[1;2B", {K(PcKey::Down, S)}},
              {"\x1b[3;2~", {K(PcKey::Del, S)}},
              {"\x1b[1;5H", {K(PcKey::Home, C)}},
              {"\x1b[I\x1b[O", {FocusIn()}},  // focus reports are no keys; the focus back asks for a repaint
              {"\x1b[2I", {}},
          });
}

// A report is the key's code, its shifted code after a colon, the modifiers, then the text. In ESC
// [52:36;2;36u code 52 is the 4 key, 36 is $ and 2 is SHIFT, which gives $ with the number of the
// digit row's 4. The shifted code is enough when the text is left out. Ctrl with 99 (c) gives byte
// 3, and one character such as hiragana a comes out as two byte events, lead byte first.
TEST(TermInput, KittyProtocol) {
    // The empty table shows that these forms need no terminfo entry.
    check("kitty", TermKeyTable{},
          {
              {"\x1b[97;;97u", {B('a')}},
              {"\x1b[97:65;2;65u", {B('A', S)}},
              {"\x1b[52:36;2;36u", {B('$', S, M(4))}},
              {"\x1b[52:36;2u", {B('$', S, M(4))}},
              {"\x1b[52u", {B('4', 0, M(4))}},
              {"\x1b[57403u", {B('4', 0, P(4))}},  // keypad 4
              {"\x1b[57403;2u", {B('4', S, P(4))}},
              {"\x1b[57411u\x1b[57413u\x1b[57414u", {B('*', 0, kKeyPadStar), B('+', 0, kKeyPadPlus), B(13)}},
              {"\x1b[57421u\x1b[57422u", {K(PcKey::RollDown), K(PcKey::RollUp)}},
              {"\x1b[99;5u", {B(3, C)}},
              {"\x1b[27u", {B(27)}},
              {"\x1b[13u\x1b[9u\x1b[127u", {B(13), B(9), B(8)}},
              {"\x1b[9;2u", {B(9, S)}},
              {"\x1b[97;3u", {B('a', G)}},
              {"\x1b[P\x1b[1;2P\x1b[13~", {K(PcKey::F1), K(PcKey::F1, S), K(PcKey::F3)}},
              {"\x1b[1;2D", {K(PcKey::Left, S)}},
              {"\x1b[57441;2u", {}},      // SHIFT pressed alone
              {"\x1b[97;1:3u", {}},       // a release
              {"\x1b[?29u", {}},          // the reply to the flags query
              {"\x1b[12354;;12354u", {B(0x82), B(0xA0)}},  // hiragana a
          });
}

TEST(TermInput, TmuxAndScreen) {
    // tmux and GNU screen under TERM=screen: the entry names no shifted keys,
    // tmux sends the xterm forms for them.
    const TermKeyTable screen = table_of(kScreenInfo);
    check("tmux", screen,
          {
              {"\x1bOP", {K(PcKey::F1)}},
              {"\x1b[1;2P", {K(PcKey::F1, S)}},
              {"\x1b[1;2R", {K(PcKey::F3, S)}},
              {"\x1b[15;2~", {K(PcKey::F5, S)}},
              {"\x1b[1~\x1b[4~", {K(PcKey::Home), K(PcKey::Help)}},
              {"\x1b[1;2D", {K(PcKey::Left, S)}},
              {"\x1b[1;5A", {K(PcKey::Up, C)}},
              {"\x1b[6;5~", {K(PcKey::RollUp, S)}},
              {"\x1b[99;5u", {B(3, C)}},  // extended-keys in csi-u form
          });
    // A final R can mean two things: ESC [1;2R is SHIFT+F3 in the tmux cases, but the cursor
    // report here must give no event. Only the numbers before the R tell them apart.
    check("screen", screen,
          {
              {"\x1bOA", {K(PcKey::Up)}},
              {"\x1b[5~\x1b[6~", {K(PcKey::RollDown), K(PcKey::RollUp)}},
              {"\x1b[12;30R", {}},  // a cursor report is no key
          });
}

TEST(TermInput, RxvtAndLinuxConsole) {
    // The modifier is in the last character here: $ is SHIFT, ^ is Ctrl, and small letters stand
    // for arrows with SHIFT or Ctrl. Ctrl+PageUp, ESC [5^, becomes SHIFT+ROLL DOWN, as it does on
    // xterm.
    check("rxvt", table_of(kRxvtInfo, true),
          {
              {"\x1b[23~", {K(PcKey::F1, S)}},
              {"\x1b[25~", {K(PcKey::F3, S)}},
              {"\x1b[2$", {K(PcKey::Ins, S)}},
              {"\x1b[5^", {K(PcKey::RollDown, S)}},
              {"\x1bOa", {K(PcKey::Up, C)}},
              {"\x1b[c", {K(PcKey::Right, S)}},
          });
    // The console's function keys have a second [ before their letter. The table is empty, so the
    // decoder has to know this form by itself, and must not end the sequence at that [.
    check("linux", TermKeyTable{}, {{"\x1b[[A\x1b[[E", {K(PcKey::F1), K(PcKey::F5)}}});
}

// A plain byte does not say whether SHIFT was held, so the decoder works it out from the character
// and the layout. A colon needs SHIFT on US and none on JIS. The characters *, + and = are left
// without SHIFT and without a key number on both layouts.
TEST(TermInput, TypedCharactersByLayout) {
    const TermKeyTable none;
    check("us", none,
          {
              // The quote key's ' and " are no SHIFT+7 or SHIFT+2 (as they are on JIS).
              {"a4A#*+=\"", {B('a'), B('4'), B('A', S), B('#', S, M(3)), B('*'), B('+'), B('='), B('"', S, kKeyOther)}},
              {"'@:", {B('\'', 0, kKeyOther), B('@', S, M(2)), B(':', S)}},
              {"\x7f\x08\r\t", {B(8), B(8), B(13), B(9)}},
              {"\x01\x03", {B(1, C), B(3, C)}},
              {"\xe2\x91\xa0", {B(0x87), B(0x40)}},  // circled one
              {"\xef\xbd\xb6", {B(0xB6)}},           // half-width katakana ka
              {"\xe3\x80\x9c\xc2\xa5", {B(0x81), B(0x60), B(0x5C)}},  // wave dash, yen sign
              {"\xe2\x82\xac", {Refused()}},                        // euro sign: no Shift-JIS form
          });
    // The same characters as in the US cases with other keys behind them: ' is now SHIFT+7 and "
    // is SHIFT+2, while @ and : are typed without SHIFT.
    check("jis", none,
          {
              {"'@:\"=+*", {B('\'', S, M(7)), B('@'), B(':'), B('"', S, M(2)), B('='), B('+'), B('*')}},
              {"`_~", {B('`', S), B('_', S), B('~', S)}},
          },
          KeyboardLayout::Jis);
    EXPECT_EQ(keyboard_layout_for_locale("ja_JP.UTF-8"), KeyboardLayout::Jis);
    EXPECT_EQ(keyboard_layout_for_locale("en_US.UTF-8"), KeyboardLayout::Us);
    EXPECT_EQ(keyboard_layout_for_locale(""), KeyboardLayout::Us);
}

// Which key typed a character: the digit row with SHIFT by the layout, the
// ten-key pad where the terminal says so (application keypad, kitty
// protocol); a plain digit may be either keyboard's, a letter has no number.
TEST(TermInput, KeyNumbersOfTheDigitRowAndTheTenKeyPad) {
    const TermKeyTable none;
    // The * stands out in this row: it is SHIFT+8 on the keyboard, yet it must come without SHIFT
    // and without a number.
    check("us, SHIFT with the digit row", none,
          {{"!@#$%^&*()",
            {B('!', S, M(1)), B('@', S, M(2)), B('#', S, M(3)), B('$', S, M(4)), B('%', S, M(5)), B('^', S, M(6)),
             B('&', S, M(7)), B('*'), B('(', S, M(9)), B(')', S, M(0))}},
           {"0123456789", {B('0'), B('1'), B('2'), B('3'), B('4'), B('5'), B('6'), B('7'), B('8'), B('9')}},
           {"gGxX'\"", {B('g'), B('G', S), B('x'), B('X', S), B('\'', 0, kKeyOther), B('"', S, kKeyOther)}}});
    // The row is shifted by one key against US at its end: ( is on 8 and ) on 9, where US has them
    // on 9 and 0.
    check("jis, SHIFT with the digit row", none,
          {{"!\"#$%&'()",
            {B('!', S, M(1)), B('"', S, M(2)), B('#', S, M(3)), B('$', S, M(4)), B('%', S, M(5)), B('&', S, M(6)),
             B('\'', S, M(7)), B('(', S, M(8)), B(')', S, M(9))}},
           {"^*@", {B('^'), B('*'), B('@')}},
           {"gGxX", {B('g'), B('G', S), B('x'), B('X', S)}}},
          KeyboardLayout::Jis);
    // The application keypad: the same on both layouts.
    for (KeyboardLayout layout : {KeyboardLayout::Us, KeyboardLayout::Jis})
        check("application keypad", none,
              {{"\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOX",
                {B('4', 0, P(4)), B('5', 0, P(5)), B('6', 0, P(6)), B('7', 0, P(7)), B('8', 0, P(8)),
                 B('=', 0, kKeyPadEqual)}},
               {"\x1bO2w", {B('7', S, P(7))}}},
              layout);
    // The number follows the key's own code and not the character it typed: code 55 is the 7 key
    // whether the text is & or '. That is why the JIS cases pass here although check is given no
    // layout and uses US. SHIFT comes from the reported modifiers, so an X typed with Caps Lock
    // has none, and * keeps both its SHIFT and its 8 key.
    check("kitty", none,
          {
              {"\x1b[55:38;2;38u", {B('&', S, M(7))}},     // US SHIFT+7
              {"\x1b[54:94;2;94u", {B('^', S, M(6))}},     // US SHIFT+6
              {"\x1b[56:42;2;42u", {B('*', S, M(8))}},     // US SHIFT+8
              {"\x1b[55:39;2;39u", {B('\'', S, M(7))}},    // JIS SHIFT+7
              {"\x1b[39u", {B('\'', 0, kKeyOther)}},      // the US quote key: no 7 key
              {"\x1b[57:41;2;41u", {B(')', S, M(9))}},     // JIS SHIFT+9
              {"\x1b[38:49:49;2;49u", {B('1', S, M(1))}},  // the 1 key of a layout that types '&' there
              {"\x1b[57404;2u", {B('5', S, P(5))}},        // SHIFT with the ten-key 5
              {"\x1b[57415u", {B('=', 0, kKeyPadEqual)}},
              {"\x1b[120;;120u\x1b[120:88;2;88u\x1b[120;;88u", {B('x'), B('X', S), B('X')}},  // X with Caps Lock
              {"\x1b[103:71;2;71u\x1b[103;;71u", {B('G', S), B('G')}},
          });
}

TEST(TermInput, NulIsCtrlAt) {
    // The length has to be given, or the string would end at the NUL and be empty. The byte is
    // complete by itself, so it is decoded without a timeout.
    std::string buf("\0", 1);
    EXPECT_EQ(show(decode_term_input(buf, TermKeyTable{}, KeyboardLayout::Us, false)), show({B(0, C)}));
}

// An Escape may be the key itself or the start of a sequence, and only further bytes or the
// timeout can settle it. Until then the bytes stay in the buffer, for the caller to add to.
TEST(TermInput, LoneEscapeWaitsForTheTimeout) {
    const TermKeyTable xterm = table_of(kXtermInfo);
    struct Step {
        const char* bytes;
        bool timed_out;
        std::vector<TermKeyEvent> want;
        // How many bytes must still be in the buffer afterwards; they belong to a sequence or
        // character that is not yet complete.
        std::size_t left;
    };
    // The same bytes appear with and without the timeout where it changes the result: ESC O waits
    // at first, then becomes O with SHIFT and GRPH. For ESC ESC x no timeout is needed, because
    // the x settles it: the first Escape stands alone and the second makes GRPH+x.
    const Step steps[] = {
        {"\x1b", false, {}, 1},
        {"\x1b", true, {B(27)}, 0},
        {"\x1b[", false, {}, 2},
        {"\x1b[1;2", false, {}, 5},
        {"\x1b[1;2", true, {}, 0},  // cut off: dropped, never typed as text
        {"\x1bO", false, {}, 2},
        {"\x1bO", true, {B('O', S | G)}, 0},
        {"\x1b\x1b", false, {}, 2},
        {"\x1b\x1b", true, {B(27), B(27)}, 0},
        {"\x1b\x1bx", false, {B(27), B('x', G)}, 0},
        {"\xe2\x91", false, {}, 2},
        {"\xe2\x91", true, {Refused()}, 0},  // cut off: no character typed
        {"a\x1b", false, {B('a')}, 1},
    };
    for (const Step& s : steps) {
        std::string buf = s.bytes;
        std::vector<TermKeyEvent> got = decode_term_input(buf, xterm, KeyboardLayout::Us, s.timed_out);
        EXPECT_EQ(show(got), show(s.want)) << printable(s.bytes) << " timed_out " << s.timed_out;
        EXPECT_EQ(buf.size(), s.left) << printable(s.bytes) << " timed_out " << s.timed_out;
    }
}

// Ctrl+PageDown is decoded as SHIFT+ROLL UP in the xterm cases, and the help has to name both for
// the user to find it.
TEST(TermInput, HelpNamesTheSecondWayToShiftRoll) {
    const std::string help = terminal_keys_help();
    EXPECT_NE(help.find("Ctrl+PageDown"), std::string::npos);
    EXPECT_NE(help.find("SHIFT+ROLL UP"), std::string::npos);
}

// The help says how splits are typed where SHIFT with the ten-key cannot
// reach the program, and that SHIFT+8 on US is the strike.
TEST(TermInput, HelpSaysHowSplitsAreTyped) {
    const std::string help = terminal_keys_help();
    // These are searched for as exact pieces of the help, spaces included, so rewording the help
    // or breaking a line inside one of them fails the test.
    for (const char* says : {"SHIFT+4..SHIFT+8", "US $ % ^ &", "JIS $ % & ' (", "or = and the count",
                             "SHIFT + ten-key 4..8", "kitty keyboard", "cursor keys", "Shift+8 types *",
                             "= 8 (or SHIFT + ten-key 8)", "* x X", "/etc/default/keyboard"})
        EXPECT_NE(help.find(says), std::string::npos) << says;
}

TEST(TermInput, ProbeRepliesAreTakenOutKeysStay) {
    struct Case {
        const char* bytes;
        bool kitty;
        int col;
        bool attributes;
        const char* left;
    };
    // The replies may come mixed with typed keys, and the a of the second case must stay in the
    // buffer. In the third the report ESC [1;2R stays too, along with the attributes answer that
    // is cut off; those bytes are also what SHIFT+F3 sends.
    const Case cases[] = {
        {"\x1b[?0u\x1b[2;3R\x1b[?62;22c", true, 3, true, ""},
        {"a\x1b[2;4R\x1b[?1;2c", false, 4, true, "a"},
        {"\x1b[1;2R\x1b[?6", false, 0, false, "\x1b[1;2R\x1b[?6"},
    };
    for (const Case& c : cases) {
        std::string buf = c.bytes;
        TermProbeReplies r;
        // The 2 is the first number of both cursor reports that are taken, and the number after it
        // becomes cursor_col: ESC [2;3R gives 3.
        take_probe_replies(buf, 2, r);
        EXPECT_EQ(r.kitty, c.kitty) << printable(c.bytes);
        EXPECT_EQ(r.cursor_col, c.col) << printable(c.bytes);
        EXPECT_EQ(r.attributes, c.attributes) << printable(c.bytes);
        EXPECT_EQ(buf, c.left) << printable(c.bytes);
    }
}

// The job key is found from the decoded event and not from the raw bytes, so the control byte 0x03
// and the kitty report ESC [99;5u both give Interrupt. With ALT held the same control byte is no
// job key, so GRPH with CTRL stays free for the program.
TEST(TermInput, CtrlCCtrlZAndCtrlLAreTheTerminalsJobKeys) {
    struct JobCase {
        const char* bytes;
        TermJobKey want;
    };
    const JobCase cases[] = {
        {"\x03", TermJobKey::Interrupt},        {"\x1a", TermJobKey::Suspend},
        {"\x1b[99;5u", TermJobKey::Interrupt},  {"\x1b[122;5u", TermJobKey::Suspend},   // kitty reports
        {"\x1b[122;6u", TermJobKey::Suspend},   {"\x1b\x1a", TermJobKey::None},         // Ctrl+Shift+Z; ALT held
        {"\x01", TermJobKey::None},             {"\x1b[6;5~", TermJobKey::None},        // Ctrl+A; Ctrl+PageDown
        {"z", TermJobKey::None},
        {"\x0c", TermJobKey::Redraw},           {"\x1b[108;5u", TermJobKey::Redraw},    // Ctrl+L, kitty's too
        {"\x1b[I", TermJobKey::Redraw},         {"\x1b\x0c", TermJobKey::None},          // the focus back; ALT+Ctrl+L
    };
    for (const JobCase& c : cases) {
        std::string buf = c.bytes;
        const std::vector<TermKeyEvent> got = decode_term_input(buf, TermKeyTable{}, KeyboardLayout::Us, true);
        // Stops here on any other count, since the next line reads the first event.
        ASSERT_EQ(got.size(), 1u) << printable(c.bytes);
        EXPECT_EQ(term_job_key(got[0]), c.want) << printable(c.bytes);
    }
    const std::string help = terminal_keys_help();
    EXPECT_NE(help.find("Ctrl+Z"), std::string::npos);
    EXPECT_NE(help.find("Ctrl+C"), std::string::npos);
    EXPECT_NE(help.find("Ctrl+L"), std::string::npos);
}
