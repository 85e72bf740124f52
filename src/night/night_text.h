#pragma once
// Names cut to the room the night's screens and files give them.
#include <cstddef>
#include <string>

// The first `bytes` bytes of Shift-JIS text, never half a character.
std::string cut_sjis(const std::string& sjis, std::size_t bytes);

// UTF-8 text in Shift-JIS cut to `cells` columns, never through a character.
std::string cut_cells(const std::string& utf8, std::size_t cells);
