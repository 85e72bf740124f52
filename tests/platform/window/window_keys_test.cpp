// The window's keyboard through injected SDL events: the console's bytes,
// modifier state and key numbers.
#include <gtest/gtest.h>

#include "platform/dos/exit.h"
#include "window_fixture.h"

namespace {

using Events = std::vector<SDL_Event>;

Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class WindowKeys : public WindowFixture {
protected:
    // The key number defaults to kKeyUnknown, which is what control bytes such as ESC and text
    // from an input method must report, so a row names a key only where the byte belongs to one.
    static Typed b(int byte, std::uint8_t mods = 0, std::uint8_t key = kKeyUnknown) { return {byte, mods, key}; }
    // A key that makes no character arrives as two bytes, 127 and then its number, and both must
    // carry the same modifiers: pc(25, kModCtrl) expects 127 and 25, each with CTRL.
    static std::vector<Typed> pc(int number, std::uint8_t mods = 0) { return {b(127, mods), b(number, mods)}; }
};

// Lists are compared as text so that a failure prints each byte with its modifiers after "m" and
// its key number after "k". An empty list gives an empty string, which is how a row expects
// nothing to be typed.
std::string show(const std::vector<WindowFixture::Typed>& typed) {
    std::string s;
    for (const auto& t : typed)
        s += "(" + std::to_string(t.byte) + " m" + std::to_string(t.mods) + " k" + std::to_string(t.key) + ")";
    return s;
}

TEST_F(WindowKeys, ConsoleKeysWithTheirModifiers) {
    struct Case {
        const char* what;
        Events events;
        std::vector<Typed> want;
    };
    // SHIFT adds 10 to a function key's number, F1 going from 1 to 11, and turns Home's 29 into
    // 31, while arrows and roll keys keep their numbers; the SHIFT bit is reported either way.
    // CTRL with a roll key is reported as SHIFT instead of CTRL, but when SHIFT is held as well
    // both bits stay.
    const Case cases[] = {
        {"F1", press(SDL_SCANCODE_F1), pc(1)},
        {"F10", press(SDL_SCANCODE_F10), pc(10)},
        {"SHIFT+F1", press(SDL_SCANCODE_F1, KMOD_LSHIFT), pc(11, kModShift)},
        {"SHIFT+F10", press(SDL_SCANCODE_F10, KMOD_RSHIFT), pc(20, kModShift)},
        {"PageDown is ROLL UP", press(SDL_SCANCODE_PAGEDOWN), pc(21)},
        {"PageUp is ROLL DOWN", press(SDL_SCANCODE_PAGEUP), pc(22)},
        {"SHIFT+PageUp", press(SDL_SCANCODE_PAGEUP, KMOD_LSHIFT), pc(22, kModShift)},
        {"CTRL+PageDown is SHIFT+ROLL UP, as in the terminal", press(SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL), pc(21, kModShift)},
        {"CTRL+PageUp is SHIFT+ROLL DOWN", press(SDL_SCANCODE_PAGEUP, KMOD_RCTRL), pc(22, kModShift)},
        {"SHIFT+CTRL+PageUp keeps both", press(SDL_SCANCODE_PAGEUP, KMOD_LCTRL | KMOD_LSHIFT), pc(22, kModShift | kModCtrl)},
        {"Insert", press(SDL_SCANCODE_INSERT), pc(23)},
        {"Delete", press(SDL_SCANCODE_DELETE), pc(24)},
        {"Up", press(SDL_SCANCODE_UP), pc(25)},
        {"Left", press(SDL_SCANCODE_LEFT), pc(26)},
        {"Right", press(SDL_SCANCODE_RIGHT), pc(27)},
        {"Down", press(SDL_SCANCODE_DOWN), pc(28)},
        {"Home is HOME/CLR", press(SDL_SCANCODE_HOME), pc(29)},
        {"End is HELP", press(SDL_SCANCODE_END), pc(30)},
        {"SHIFT+Home", press(SDL_SCANCODE_HOME, KMOD_LSHIFT), pc(31, kModShift)},
        {"CTRL+Up", press(SDL_SCANCODE_UP, KMOD_LCTRL), pc(25, kModCtrl)},
        {"Alt+Up is GRPH+UP", press(SDL_SCANCODE_UP, KMOD_LALT), pc(25, kModGrph)},
        {"SHIFT+CTRL+Left", press(SDL_SCANCODE_LEFT, KMOD_LSHIFT | KMOD_RCTRL), pc(26, kModShift | kModCtrl)},
        {"ESC", press(SDL_SCANCODE_ESCAPE), {b(27)}},
        {"TAB", press(SDL_SCANCODE_TAB), {b(9)}},
        {"BS", press(SDL_SCANCODE_BACKSPACE), {b(8)}},
        {"RETURN", press(SDL_SCANCODE_RETURN), {b(13)}},
        {"keypad Enter is RETURN", press(SDL_SCANCODE_KP_ENTER), {b(13)}},
        {"CTRL+A", press(SDL_SCANCODE_A, KMOD_LCTRL), {b(1, kModCtrl)}},
        {"key repeat types again", Events{key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, 0), key(SDL_KEYDOWN, SDL_SCANCODE_DOWN, 0),
                                          key(SDL_KEYUP, SDL_SCANCODE_DOWN, 0)},
         pc(28)},
        {"modifier keys alone type nothing", press(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT) + press(SDL_SCANCODE_LALT), {}},
    };
    // The rows share one window and one console, so a byte left unread by one row would turn up in
    // the next; deliver reads until the console is empty and no key or text event waits.
    for (const Case& c : cases) {
        std::vector<Typed> want = c.want;
        // The row lists 127, 28 once, but two key-downs before the single key-up must type it
        // twice, making 127, 28, 127, 28. The row is found by its description, so changing that
        // text there means changing it here.
        if (std::string(c.what) == "key repeat types again") want.insert(want.end(), c.want.begin(), c.want.end());
        EXPECT_EQ(show(deliver(c.events)), show(want)) << c.what;
    }
}

TEST_F(WindowKeys, TenKeyPadWhateverNumLockSays) {
    const Uint16 num = KMOD_NUM;
    struct Case {
        const char* what;
        Events events;
        std::vector<Typed> want;
    };
    // The symbol passed to press, such as SDLK_HOME, is what the system reports when the pad key
    // acts as a movement key. The byte and the pad's key number must come out the same with or
    // without that symbol, and with or without the digit's text.
    const Case cases[] = {
        // NumLock on: the system also makes the digit's text, which is not typed twice.
        {"7, NumLock on", press(SDL_SCANCODE_KP_7, num, "7"), {b('7', 0, pad_digit_key(7))}},
        {"7, NumLock off", press(SDL_SCANCODE_KP_7, KMOD_NONE, "", SDLK_HOME), {b('7', 0, pad_digit_key(7))}},
        {"SHIFT+4, NumLock on (no text)", press(SDL_SCANCODE_KP_4, num | KMOD_LSHIFT, "", SDLK_LEFT),
         {b('4', kModShift, pad_digit_key(4))}},
        {"SHIFT+8, NumLock off (text 8)", press(SDL_SCANCODE_KP_8, KMOD_LSHIFT, "8"),
         {b('8', kModShift, pad_digit_key(8))}},
        {"0", press(SDL_SCANCODE_KP_0, num, "0"), {b('0', 0, pad_digit_key(0))}},
        {"*", press(SDL_SCANCODE_KP_MULTIPLY, num, "*"), {b('*', 0, kKeyPadStar)}},
        {"+", press(SDL_SCANCODE_KP_PLUS, KMOD_NONE, "+"), {b('+', 0, kKeyPadPlus)}},
        {"-", press(SDL_SCANCODE_KP_MINUS, num, "-"), {b('-', 0, kKeyPadMinus)}},
        {"/", press(SDL_SCANCODE_KP_DIVIDE, num, "/"), {b('/', 0, kKeyPadSlash)}},
        {"=", press(SDL_SCANCODE_KP_EQUALS, num, "="), {b('=', 0, kKeyPadEqual)}},
        {",", press(SDL_SCANCODE_KP_COMMA, num, ","), {b(',', 0, kKeyPadComma)}},
        {". NumLock off is no Delete", press(SDL_SCANCODE_KP_PERIOD, KMOD_NONE, "", SDLK_DELETE),
         {b('.', 0, kKeyPadPeriod)}},
    };
    for (const Case& c : cases) EXPECT_EQ(show(deliver(c.events)), show(c.want)) << c.what;
}

TEST_F(WindowKeys, TextFromTheLayoutTiedToItsKey) {
    struct Case {
        const char* what;
        Events events;
        std::vector<Typed> want;
    };
    // The byte follows the text and the key number follows the key held: SHIFT with main 4 gives
    // "$" on key 4. Both bytes of a full-width character carry the key, U+FF21 becoming 0x82,
    // 0x60, while half-width U+FF71 is the single byte 0xB1. Text still being composed types
    // nothing, and text arriving with no key down has kKeyUnknown. A held key that makes no text,
    // as with SHIFT and main 0, types nothing.
    const Case cases[] = {
        {"a", press(SDL_SCANCODE_A, KMOD_NONE, "a"), {b('a', 0, kKeyOther)}},
        {"SHIFT+a", press(SDL_SCANCODE_A, KMOD_LSHIFT, "A"), {b('A', kModShift, kKeyOther)}},
        {"Alt+x is GRPH", press(SDL_SCANCODE_X, KMOD_LALT, "x"), {b('x', kModGrph, kKeyOther)}},
        {"main 4", press(SDL_SCANCODE_4, KMOD_NONE, "4"), {b('4', 0, main_digit_key(4))}},
        {"SHIFT + main 4 makes $ on its key", press(SDL_SCANCODE_4, KMOD_LSHIFT, "$"),
         {b('$', kModShift, main_digit_key(4))}},
        {"SHIFT + main 0 on a JIS layout", press(SDL_SCANCODE_0, KMOD_RSHIFT, ""), {}},
        {"an AZERTY 1 key types &", press(SDL_SCANCODE_1, KMOD_NONE, "&"), {b('&', 0, main_digit_key(1))}},
        {"space", press(SDL_SCANCODE_SPACE, KMOD_NONE, " "), {b(' ', 0, kKeyOther)}},
        {"the US quote key is no 7 key", press(SDL_SCANCODE_APOSTROPHE, KMOD_NONE, "'"), {b('\'', 0, kKeyOther)}},
        {"half-width katakana", press(SDL_SCANCODE_A, KMOD_NONE, "\uFF71"), {b(0xB1, 0, kKeyOther)}},
        {"a full-width character", press(SDL_SCANCODE_A, KMOD_NONE, "\uFF21"), {b(0x82, 0, kKeyOther), b(0x60, 0, kKeyOther)}},
        {"an input method's text, no key", Events{text("\u304B\u3093", SDL_TEXTEDITING), text("\u6F22\u5B57")},
         {b(0x8A), b(0xBF), b(0x8E), b(0x9A)}},
        {"〜 and ¥ by the forms input methods mean", Events{text("\u301C\u00A5")}, {b(0x81), b(0x60), b(0x5C)}},
        {"a character without Shift-JIS form is dropped alone", Events{text("a\U0001F600b")}, {b('a'), b('b')}},
        {"after the key is up, text is the input method's",
         press(SDL_SCANCODE_4, KMOD_LSHIFT, "") + Events{text("x")}, {b('x')}},
    };
    for (const Case& c : cases) EXPECT_EQ(show(deliver(c.events)), show(c.want)) << c.what;
}

TEST_F(WindowKeys, ClosingTheWindowEndsTheProgramWithStatusZero) {
    // Kind 0 is the window's own close event and kind 1 is SDL's request to quit; both must end
    // the program alike.
    for (Uint8 kind : {Uint8{0}, Uint8{1}}) {
        SDL_Event e{};
        if (kind == 0) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
        } else {
            e.type = SDL_QUIT;
        }
        SDL_PushEvent(&e);
        // No key is queued, so the exit caused by the event is what ends this read, and
        // run_catching_exit turns that exit into the status compared below.
        const int status = run_catching_exit([&] { console_read_byte(true); });
        EXPECT_EQ(status, 0) << (kind == 0 ? "window closed" : "quit asked");
    }
}

}  // namespace
