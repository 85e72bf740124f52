#pragma once
// The language of the program's own texts and the message catalogs that hold
// them. The texts are written in English in the program; a catalog (GNU
// gettext's compiled form, LANG/LC_MESSAGES/kegwise.mo) gives another
// language's form of each. Japanese, the machine's own language, is in force
// until the program chooses another.
#include <cstdint>
#include <string>
#include <string_view>

enum class Language : std::uint8_t { Japanese, English };

// The language of a locale name: Japanese for "ja" and "ja_JP.UTF-8" and the
// like, English for any other (the C locale and an empty name too).
Language language_for_locale(std::string_view locale);

// The language of this process's locale: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides.
Language system_language();

void set_language(Language language);
Language current_language();

// Marks an English text for the catalogs where it is kept for translating later.
constexpr const char* N_(const char* english) { return english; }

// The text `english` in the current language as Shift-JIS: the catalog's form,
// or `english` itself when the language is English or the catalog has none.
// The pointer stays valid for the rest of the run.
const char* tr(const char* english) __attribute__((format_arg(1)));

// The directory of the catalogs in use (holding ja/LC_MESSAGES/kegwise.mo):
// the first that holds one of <program>/locale (the build tree),
// <program>/../share/locale (an installation under any prefix) and the
// installation's own locale directory; empty when none does.
std::string message_catalog_dir();

#include <map>

// A catalog's texts: the English form to the other language's, as Shift-JIS.
using MessageCatalog = std::map<std::string, std::string, std::less<>>;

// The texts of a compiled catalog (a .mo file of either byte order) whose
// translations are UTF-8; false, with `out` empty, for anything else or a
// file cut short. The catalog's header entry and plural forms are left out.
bool read_message_catalog(std::string_view mo, MessageCatalog& out);
