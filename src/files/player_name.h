#pragma once
// Player names: 1 to 8 bytes of Shift-JIS, upper case. A name is the base
// name of the player's files, so it must be a name DOS accepts for a file.
#include <cstddef>
#include <string>

#include "platform/dos/dos_files.h"

constexpr int kMaxNameBytes = 8;

// Upper-cases in place: ASCII a..z, and full-width a..z (0x8281..0x829A
// become 0x8260..0x8279); other bytes stay. Returns text.
char* upcase_name(char* text);
// True when the first byte is a space, a line feed or the terminator.
bool is_empty_name(const char* text);
// True when the name can be a player's file name: not empty, 1..8 bytes,
// whole Shift-JIS characters, and no byte DOS refuses in a file name
// (control bytes, space, " * + , . / : ; < = > ? [ \ ] |).
bool is_acceptable_name(const char* name);
// A player name given in UTF-8 (a command line, an address): the Shift-JIS
// name, upper-cased, or false when the name rules refuse it.
bool player_name_from_utf8(const char* utf8, std::string& name);
// The player whose game file a directory search found: the base name, when
// the name rules take it; empty for a directory or another name.
std::string player_of_found_file(const DosFindData& found);
// Path with the text after its last "." replaced by extension, or "." and
// extension appended when it has none; at most size - 1 bytes. Returns output.
char* replace_extension(const char* path, const char* extension, char* output, std::size_t size);
