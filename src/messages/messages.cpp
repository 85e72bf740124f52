#include "messages/messages.h"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/dos/host_files.h"
#include "platform/dos/host_locale.h"
#include "platform/dos/sjis.h"

#ifndef KEGWISE_LOCALEDIR
#define KEGWISE_LOCALEDIR "/usr/share/locale"
#endif

namespace {

constexpr const char* kDomain = "kegwise";

Language chosen = Language::Japanese;

// A 32-bit word of the catalog at byte `at`, in the catalog's byte order.
std::optional<std::uint32_t> word_at(std::string_view mo, std::uint64_t at, bool big_endian) {
    if (at + 4 > mo.size()) return std::nullopt;
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
        const auto b = static_cast<std::uint8_t>(mo[at + (big_endian ? i : 3 - i)]);
        w = w << 8 | b;
    }
    return w;
}

// String `index` of the table at `table`: its (length, offset) pair, checked
// against the catalog's size.
std::optional<std::string_view> string_at(std::string_view mo, std::uint32_t table, std::uint32_t index,
                                          bool big_endian) {
    const std::uint64_t entry = table + std::uint64_t{8} * index;
    const auto length = word_at(mo, entry, big_endian);
    const auto offset = word_at(mo, entry + 4, big_endian);
    if (!length || !offset || std::uint64_t{*offset} + *length > mo.size()) return std::nullopt;
    return mo.substr(*offset, *length);
}

std::string language_code(Language language) { return language == Language::Japanese ? "ja" : "en"; }

std::string catalog_file(const std::filesystem::path& dir, Language language) {
    return (dir / language_code(language) / "LC_MESSAGES" / (std::string(kDomain) + ".mo")).string();
}

// The catalog of `language` from the first directory that holds it; empty
// when there is none (English needs none).
MessageCatalog load_catalog(Language language) {
    MessageCatalog catalog;
    if (language == Language::English) return catalog;
    const std::string dir = message_catalog_dir();
    std::string bytes;
    if (!dir.empty() && host_read_file(catalog_file(dir, language), bytes)) read_message_catalog(bytes, catalog);
    return catalog;
}

// Each language's catalog, loaded when first asked for and kept for the
// run, so that every text handed out stays valid.
const MessageCatalog& catalog_in_use() {
    static std::map<Language, MessageCatalog> loaded;
    auto found = loaded.find(chosen);
    if (found == loaded.end()) found = loaded.emplace(chosen, load_catalog(chosen)).first;
    return found->second;
}

}  // namespace

Language language_for_locale(std::string_view locale) {
    return locale.substr(0, 2) == "ja" ? Language::Japanese : Language::English;
}

Language system_language() {
    const char* locale = host_locale_name();
    return locale ? language_for_locale(locale) : Language::English;
}

void set_language(Language language) { chosen = language; }
Language current_language() { return chosen; }

const char* tr(const char* english) {
    const MessageCatalog& catalog = catalog_in_use();
    const auto found = catalog.find(std::string_view(english));
    return found == catalog.end() ? english : found->second.c_str();
}

std::string message_catalog_dir() {
    const std::filesystem::path self = host_program_dir();
    std::vector<std::filesystem::path> dirs;
    if (!self.empty()) dirs = {self / "locale", self.parent_path() / "share" / "locale"};
    dirs.emplace_back(KEGWISE_LOCALEDIR);
    for (const std::filesystem::path& dir : dirs)
        if (host_is_file(catalog_file(dir, Language::Japanese))) return dir.string();
    return {};
}

bool read_message_catalog(std::string_view mo, MessageCatalog& out) {
    out.clear();
    const auto magic = word_at(mo, 0, false);
    if (!magic || (*magic != 0x950412DE && *magic != 0xDE120495)) return false;
    const bool big_endian = *magic == 0xDE120495;  // the magic read the wrong way round
    const auto revision = word_at(mo, 4, big_endian);
    const auto count = word_at(mo, 8, big_endian);
    const auto originals = word_at(mo, 12, big_endian);
    const auto translations = word_at(mo, 16, big_endian);
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations) return false;
    MessageCatalog read;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto id = string_at(mo, *originals, i, big_endian);
        const auto text = string_at(mo, *translations, i, big_endian);
        if (!id || !text) return false;
        // The header (an empty key) and plural forms (a key holding NUL) are not texts the program asks for.
        if (id->empty() || id->find('\0') != std::string_view::npos) continue;
        std::string sjis;
        if (!utf8_to_sjis_exact(*text, sjis)) return false;
        read.emplace(std::string(*id), std::move(sjis));
    }
    out = std::move(read);
    return true;
}
