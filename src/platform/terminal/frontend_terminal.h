#pragma once
// The interactive front-end: the machine's screen and keyboard in the
// terminal the program was started from (ncursesw's terminfo, the alternate
// screen, UTF-8).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/console.h"
#include "platform/machine/frontend.h"
#include "platform/machine/graphics.h"
#include "platform/terminal/term_input.h"
#include "platform/machine/text_screen.h"

struct TerminalOptions {
    std::optional<KeyboardLayout> keyboard;  // --keyboard jis|us; none: system_keyboard_layout()
};

// Where decoded keys go.
struct TermKeySink {
    void (*push_byte)(std::uint8_t byte, std::uint8_t mods, std::uint8_t key);
    void (*push_key)(PcKey key, std::uint8_t mods);
};

// The front-end over the machine's text screen and graphics plane, feeding
// the console. Null with a message in `error` when there is no usable
// terminal (not a terminal, TERM unknown).
std::unique_ptr<Frontend> make_terminal_frontend(const TerminalOptions& options, std::string& error);

// The same over any state and key sink (tests, tools).
std::unique_ptr<Frontend> make_terminal_frontend_for(const TerminalOptions& options, const TextScreen& text,
                                                     const GraphicsPlane& plane, TermKeySink sink,
                                                     std::string& error);
