#pragma once
// The program's environment as MS-DOS gives it.

// An environment variable's value, or null when it is not set.
const char* dos_getenv(const char* name);

// The program's own path, its argument 0: always "C:\KWZ.EXE".
const char* dos_program_path();
