/*
 * Binds the terminal front-end to the machine's own screen, plane and console key functions.
 */
#include "platform/terminal/frontend_terminal.h"

std::unique_ptr<Frontend> make_terminal_frontend(const TerminalOptions& options, std::string& error) {
    return make_terminal_frontend_for(options, text_screen, graphics, TermKeySink{console_push_byte, console_push_key},
                                      error);
}
