/*
 * Shortens text to a byte limit by stepping over whole Shift-JIS characters, so a two-byte
 * character that would cross the limit is dropped entirely.
 */
#include "night/night_text.h"

#include <cstdint>

#include "platform/dos/sjis.h"

std::string cut_sjis(const std::string& sjis, std::size_t bytes) {
    std::size_t n = 0;
    while (n < sjis.size()) {
        const std::size_t step = sjis_is_lead(static_cast<std::uint8_t>(sjis[n])) ? 2 : 1;
        if (n + step > bytes) break;
        n += step;
    }
    return sjis.substr(0, n);
}

std::string cut_cells(const std::string& utf8, std::size_t cells) { return cut_sjis(utf8_to_sjis(utf8), cells); }
