/*
 * Sorts each SDL key press into one of two routes, so that a keystroke is typed once although SDL
 * may report it twice, as a key event and as a text event. Keys with a fixed meaning are pushed to
 * the console on the key event itself. The others push nothing then: they leave their modifiers
 * and key number in the caller's WindowKeyboard, and the text event that follows is typed with
 * those. Events must therefore be fed in the order SDL delivers them, with the same WindowKeyboard
 * each time.
 */
#include "platform/window/window_keys.h"

#include <string>

#include "platform/dos/sjis.h"

namespace {

struct ConsoleKeyEntry {
    SDL_Scancode scancode;
    PcKey key;
};

// Matched by scancode, the key's physical place, so the user's layout doesn't matter. This table
// is searched before any test of CTRL, and the modifiers travel beside the key.
constexpr ConsoleKeyEntry kConsoleKeys[] = {
    {SDL_SCANCODE_F1, PcKey::F1},         {SDL_SCANCODE_F2, PcKey::F2},        {SDL_SCANCODE_F3, PcKey::F3},
    {SDL_SCANCODE_F4, PcKey::F4},         {SDL_SCANCODE_F5, PcKey::F5},        {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},         {SDL_SCANCODE_F8, PcKey::F8},        {SDL_SCANCODE_F9, PcKey::F9},
    {SDL_SCANCODE_F10, PcKey::F10},       {SDL_SCANCODE_PAGEDOWN, PcKey::RollUp},
    {SDL_SCANCODE_PAGEUP, PcKey::RollDown}, {SDL_SCANCODE_INSERT, PcKey::Ins}, {SDL_SCANCODE_DELETE, PcKey::Del},
    {SDL_SCANCODE_UP, PcKey::Up},         {SDL_SCANCODE_LEFT, PcKey::Left},    {SDL_SCANCODE_RIGHT, PcKey::Right},
    {SDL_SCANCODE_DOWN, PcKey::Down},     {SDL_SCANCODE_HOME, PcKey::Home},    {SDL_SCANCODE_END, PcKey::Help},
};

struct ByteKeyEntry {
    SDL_Scancode scancode;
    std::uint8_t byte;
};

// Keys that type one byte by themselves; the ten-key pad's carry the key
// number of their character.
constexpr ByteKeyEntry kByteKeys[] = {
    {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_RETURN2, 13},     {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_KP_0, '0'},      {SDL_SCANCODE_KP_1, '1'},       {SDL_SCANCODE_KP_2, '2'},
    {SDL_SCANCODE_KP_3, '3'},      {SDL_SCANCODE_KP_4, '4'},       {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, '6'},      {SDL_SCANCODE_KP_7, '7'},       {SDL_SCANCODE_KP_8, '8'},
    {SDL_SCANCODE_KP_9, '9'},      {SDL_SCANCODE_KP_MULTIPLY, '*'}, {SDL_SCANCODE_KP_PLUS, '+'},
    {SDL_SCANCODE_KP_MINUS, '-'},  {SDL_SCANCODE_KP_DIVIDE, '/'},  {SDL_SCANCODE_KP_EQUALS, '='},
    {SDL_SCANCODE_KP_COMMA, ','},  {SDL_SCANCODE_KP_PERIOD, '.'},  {SDL_SCANCODE_KP_DECIMAL, '.'},
};

// The key number of a key whose character comes from the text event.
std::uint8_t text_key_number(SDL_Scancode scancode) {
    // SDL numbers the scancodes 1 to 9 in a row with 0 after 9, so the 5 key gives 4 + 1 = 5,
    // while 0 needs its own line: the same sum would make it 10.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return main_digit_key(scancode - SDL_SCANCODE_1 + 1);
    if (scancode == SDL_SCANCODE_0) return main_digit_key(0);
    return kKeyOther;  // a key of its own: its character decides
}

bool is_modifier(SDL_Scancode scancode) {
    // The range holds the left and right CTRL, SHIFT, ALT and GUI keys, which SDL numbers in a
    // row.
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_CAPSLOCK ||
           scancode == SDL_SCANCODE_NUMLOCKCLEAR || scancode == SDL_SCANCODE_SCROLLLOCK ||
           scancode == SDL_SCANCODE_MODE;
}

// CTRL with PageDown/PageUp is SHIFT+ROLL UP/ROLL DOWN, as in the terminal
// (where SHIFT with them belongs to the scrollback): the same keys in both.
std::uint8_t second_way_mods(const WindowKeyMeaning& m, std::uint8_t mods) {
    const bool roll = m.kind == WindowKeyMeaning::Kind::Console && (m.console == PcKey::RollUp || m.console == PcKey::RollDown);
    // Only CTRL alone is turned into SHIFT; with SHIFT or ALT held as well, the modifiers pass
    // unchanged.
    return roll && mods == kModCtrl ? kModShift : mods;
}

void key_down(WindowKeyboard& kb, const SDL_KeyboardEvent& k) {
    const WindowKeyMeaning m = window_key_meaning(k.keysym.scancode, k.keysym.sym, k.keysym.mod);
    const std::uint8_t mods = second_way_mods(m, window_modifiers(k.keysym.mod));
    // Leaves before kb is written: pressing SHIFT while a letter is held doesn't disturb what is
    // recorded for that letter's text.
    if (m.kind == WindowKeyMeaning::Kind::None) return;
    kb = WindowKeyboard{true, k.keysym.scancode, mods, m.key, m.kind != WindowKeyMeaning::Kind::Text};
    if (m.kind == WindowKeyMeaning::Kind::Byte) console_push_byte(m.byte, mods, m.key);
    if (m.kind == WindowKeyMeaning::Kind::Console) console_push_key(m.console, mods);
}

void text_input(WindowKeyboard& kb, std::string_view text, Uint16 now_mods) {
    // The state stays until the key is released, so further text is swallowed too. Keypad 5 with
    // NumLock on pushes '5' at its key event, and the text "5" that follows stops here.
    if (kb.held && kb.swallow_text) return;  // the key event typed it already
    // Uses the modifiers recorded at the key press, so letting go of SHIFT before the text arrives
    // changes nothing.
    if (kb.held) window_type_text(text, kb.mods, kb.key);
    else window_type_text(text, window_modifiers(now_mods), kKeyUnknown);
}

}  // namespace

std::uint8_t window_modifiers(Uint16 sdl_mod) {
    std::uint8_t m = 0;
    if (sdl_mod & KMOD_SHIFT) m |= kModShift;
    if (sdl_mod & KMOD_CTRL) m |= kModCtrl;
    if (sdl_mod & KMOD_ALT) m |= kModGrph;
    return m;
}

WindowKeyMeaning window_key_meaning(SDL_Scancode scancode, SDL_Keycode sym, Uint16 sdl_mod) {
    WindowKeyMeaning m;
    if (is_modifier(scancode)) return m;
    for (const ConsoleKeyEntry& e : kConsoleKeys) {
        if (e.scancode != scancode) continue;
        m.kind = WindowKeyMeaning::Kind::Console;
        m.console = e.key;
        return m;
    }
    for (const ByteKeyEntry& e : kByteKeys) {
        if (e.scancode != scancode) continue;
        m.kind = WindowKeyMeaning::Kind::Byte;
        m.byte = e.byte;
        m.key = pad_key_number(static_cast<char>(e.byte));
        return m;
    }
    // CTRL + a letter of the layout: the system gives no text for it.
    if ((sdl_mod & KMOD_CTRL) && !(sdl_mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
        m.kind = WindowKeyMeaning::Kind::Byte;
        // CTRL+Z gives 25 + 1 = 26. The key number stays kKeyUnknown. With ALT down too, the key
        // goes on to Text instead.
        m.byte = static_cast<std::uint8_t>(sym - SDLK_a + 1);
        return m;
    }
    // Also reached by keys that produce no text, such as F11: they are recorded as held, but
    // nothing is typed unless text arrives.
    m.kind = WindowKeyMeaning::Kind::Text;
    m.key = text_key_number(scancode);
    return m;
}

void window_type_text(std::string_view utf8, std::uint8_t mods, std::uint8_t key) {
    while (!utf8.empty()) {
        int len = 1;
        const char32_t cp = utf8_decode(utf8, len);
        // The loop moves on by len alone, so len must be at least 1 and no more than the bytes
        // left.
        utf8.remove_prefix(static_cast<std::size_t>(len));
        const std::uint16_t code = cp == 0 ? 0 : unicode_to_sjis_code(cp);
        if (code == 0) continue;  // no Shift-JIS form: this character alone is dropped
        // Both bytes of a two-byte character carry the same modifiers and key number.
        for_each_sjis_byte(code, [mods, key](std::uint8_t b) { console_push_byte(b, mods, key); });
    }
}

void window_feed_event(WindowKeyboard& kb, const SDL_Event& e, Uint16 now_mods) {
    switch (e.type) {
    // Auto-repeat arrives as further SDL_KEYDOWN events and isn't filtered, so a held key types
    // again at each one.
    case SDL_KEYDOWN: key_down(kb, e.key); break;
    case SDL_KEYUP:
        // Only the latest key's release clears the state. In fast typing, A down, B down, A up
        // leaves B recorded, and B's text still finds its key.
        if (kb.held && kb.scancode == e.key.keysym.scancode) kb = WindowKeyboard{};
        break;
    case SDL_TEXTINPUT: text_input(kb, e.text.text, now_mods); break;
    default: break;
    }
}
