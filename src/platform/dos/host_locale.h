#pragma once
// What the host tells about the language and the place of the running
// program, for the message catalogs.
#include <string>

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as
// the host gives it; null when none is.
const char* host_locale_name();

// The host directory the running program's file is in; empty when the host
// does not say.
std::string host_program_dir();

// Whether the host path names a regular file (a symbolic link to one too).
bool host_is_file(const std::string& path);
