#pragma once
// The program's environment as MS-DOS gives it.

// An environment variable's value, or null when it is not set.
const char* dos_getenv(const char* name);

// The program's own path, its argument 0: always "C:\KWZ.EXE".
const char* dos_program_path();

#include <string_view>

// The standard streams of the program's own messages and reports: Shift-JIS
// text, written in UTF-8. Failures are not reported.
void dos_write_stdout(std::string_view sjis);
void dos_write_stderr(std::string_view sjis);
