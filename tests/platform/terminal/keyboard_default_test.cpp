/*
 * Checks how the JIS or US keyboard layout is chosen: from the XKBLAYOUT line of a setting, and
 * from the locale where that line gives no answer. The first test hands both in as strings. The
 * second goes through a real file and the process environment, which it saves beforehand and puts
 * back when it ends.
 */
#include "platform/terminal/keyboard_default.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

TEST(KeyboardDefault, JapaneseKeyboardInTheSystemSetting) {
    struct Case {
        const char* setting;
        // Empty where the setting names neither layout, so that the locale has to decide.
        std::optional<KeyboardLayout> layout;
    };
    const Case cases[] = {
        {"XKBMODEL=\"jp106\"\nXKBLAYOUT=\"jp\"\nXKBVARIANT=\"\"\n", KeyboardLayout::Jis},
        {"XKBLAYOUT=jp\n", KeyboardLayout::Jis},
        {"XKBLAYOUT='jp,us'\r\n", KeyboardLayout::Jis},
        {"  export XKBLAYOUT=\"JP\"  # Japanese\n", KeyboardLayout::Jis},
        {"XKBLAYOUT=\"us,jp\"\n", KeyboardLayout::Us},
        {"XKBLAYOUT=\"de\"\n", std::nullopt},
        {"# XKBLAYOUT=\"jp\"\nXKBLAYOUT=\"us\"\n", KeyboardLayout::Us},
        {"XKBLAYOUT=\"jp\"\nXKBLAYOUT=\"us\"\n", KeyboardLayout::Us},  // the last one counts
        {"XKBLAYOUT=\"jpx\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyboard_layout_for_setting(c.setting), c.layout) << c.setting;

    EXPECT_EQ(default_keyboard_layout("XKBLAYOUT=\"jp\"\n", "en_US.UTF-8"), KeyboardLayout::Jis);
    // A US keyboard under a Japanese locale is a US keyboard; a layout that
    // is neither leaves the choice to the locale.
    EXPECT_EQ(default_keyboard_layout("XKBLAYOUT=\"us\"\n", "ja_JP.UTF-8"), KeyboardLayout::Us);
    EXPECT_EQ(default_keyboard_layout("XKBLAYOUT=\"de\"\n", "ja_JP.UTF-8"), KeyboardLayout::Jis);
    EXPECT_EQ(default_keyboard_layout("XKBLAYOUT=\"us\"\n", "en_US.UTF-8"), KeyboardLayout::Us);
    // With neither a setting nor a Japanese locale, US is the fallback.
    EXPECT_EQ(default_keyboard_layout("", "C.UTF-8"), KeyboardLayout::Us);
}

// The setting read from its file, the locale from the environment.
TEST(KeyboardDefault, ReadFromTheSettingFileUnderAnEnglishLocale) {
    // Puts one variable back when the test's scope ends. The value is copied, since a later setenv
    // may overwrite what getenv points to.
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            // Left empty for an unset variable, so the destructor removes it again instead of
            // setting it to "".
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedEnv() {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    } all("LC_ALL"), ctype("LC_CTYPE"), lang("LANG");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    ::setenv("LANG", "en_US.UTF-8", 1);

    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/kegwise-keyboard-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    const std::filesystem::path file = dir / "keyboard";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is read.
    std::ofstream(file) << "XKBMODEL=\"jp106\"\nXKBLAYOUT=\"jp\"\n";
    EXPECT_EQ(system_keyboard_layout(file.c_str()), KeyboardLayout::Jis);
    std::ofstream(file) << "XKBLAYOUT=\"us\"\n";
    EXPECT_EQ(system_keyboard_layout(file.c_str()), KeyboardLayout::Us);
    EXPECT_EQ(system_keyboard_layout((dir / "missing").c_str()), KeyboardLayout::Us);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // LC_ALL goes before LANG, which still says en_US here.
    EXPECT_EQ(system_keyboard_layout((dir / "missing").c_str()), KeyboardLayout::Jis);
    std::filesystem::remove_all(dir);
}

}  // namespace
