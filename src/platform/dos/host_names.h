#pragma once
// A DOS name and the names a host directory holds for it. A name the program
// writes is UTF-8 on the host; a file copied from an old disk (a raw copy of
// its FAT, an LHA or zip archive) may carry the Shift-JIS bytes themselves.
// Both forms name the same DOS file.
#include <string>
#include <string_view>

// Whether two Shift-JIS names are the same when single-byte ASCII letters are
// compared without case. The second byte of a two-byte character is compared
// exactly: 0x41 there is part of a kanji, not the letter A.
bool same_sjis_without_case(std::string_view a, std::string_view b);

// The DOS (Shift-JIS) form of a host file name: its UTF-8 turned into
// Shift-JIS when it is valid UTF-8 that Shift-JIS holds whole, else its bytes
// as they are when they are valid Shift-JIS; empty when it is neither.
std::string dos_form_of_host_name(const std::string& host_name);

// Whether the host name is the DOS name `sjis_name` in one of its two forms
// (the UTF-8 form compared without case, the Shift-JIS bytes likewise).
bool host_name_is(const std::string& host_name, std::string_view sjis_name);
