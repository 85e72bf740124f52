#pragma once
// Text from a file or a command line made harmless for a terminal.
#include <string>
#include <string_view>

// The text with each control byte (0x00 to 0x1F and 0x7F: ESC, which starts
// a terminal's control sequences, among them) written as \xNN; every other
// byte as it is. No second byte of a Shift-JIS or UTF-8 character is such a
// byte, so text of either stays whole.
std::string escape_control_bytes(std::string_view text);
