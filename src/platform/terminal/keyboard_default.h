#pragma once
// The keyboard layout the terminal front-end assumes when --keyboard is not
// given: a Japanese keyboard named in the system's keyboard setting, else the
// locale's.
#include <optional>
#include <string_view>

#include "platform/terminal/term_input.h"

// Debian's keyboard setting (also read by the console and X).
constexpr const char* kSystemKeyboardSetting = "/etc/default/keyboard";

// The layout the text of a keyboard setting names, shell assignments as in
// /etc/default/keyboard: JIS when the first layout of XKBLAYOUT (a comma
// list) is "jp"; none for any other keyboard or none named.
std::optional<KeyboardLayout> keyboard_layout_for_setting(std::string_view text);

// The default from the setting's text and the locale's name (LC_ALL,
// LC_CTYPE or LANG): a Japanese keyboard in the setting, else by the locale.
KeyboardLayout default_keyboard_layout(std::string_view setting_text, std::string_view locale);

// The same from the setting file at `setting_path` (missing or unreadable:
// no keyboard named) and this process's locale variables.
KeyboardLayout system_keyboard_layout(const char* setting_path = kSystemKeyboardSetting);
