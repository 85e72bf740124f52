#include "platform/terminal/keyboard_default.h"

#include <cstdlib>
#include <string>

#include "platform/dos/dos_path.h"
#include "platform/dos/host_files.h"

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of a shell assignment: quotes taken off, an unquoted value up
// to a blank or a comment.
std::string_view shell_value(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        const std::size_t close = v.find(v.front(), 1);
        return v.substr(1, close == std::string_view::npos ? v.size() - 1 : close - 1);
    }
    return v.substr(0, v.find_first_of(" \t#"));
}

}  // namespace

std::optional<KeyboardLayout> keyboard_layout_for_setting(std::string_view text) {
    constexpr std::string_view kName = "XKBLAYOUT=";
    std::optional<std::string_view> layouts;  // the last assignment counts, as in the shell
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.substr(0, 7) == "export ") line = trim(line.substr(7));
        if (line.substr(0, kName.size()) == kName) layouts = shell_value(line.substr(kName.size()));
    }
    if (!layouts) return std::nullopt;
    const std::string_view first = trim(layouts->substr(0, layouts->find(',')));
    if (same_without_case(first, "jp")) return KeyboardLayout::Jis;
    // A US keyboard named there is one under a Japanese locale too. Other
    // layouts are neither: the locale decides for them as before.
    if (same_without_case(first, "us")) return KeyboardLayout::Us;
    return std::nullopt;
}

KeyboardLayout default_keyboard_layout(std::string_view setting_text, std::string_view locale) {
    return keyboard_layout_for_setting(setting_text).value_or(keyboard_layout_for_locale(locale));
}

KeyboardLayout system_keyboard_layout(const char* setting_path) {
    std::string text;
    host_read_file(setting_path, text);  // no file: the locale decides
    const char* locale = "";
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    return default_keyboard_layout(text, locale);
}
