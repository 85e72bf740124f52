#pragma once
// Files of the host named by host paths (the command line's own files, not the program's DOS files).
#include <string>

// The whole content of the file; false when it cannot be read.
bool host_read_file(const std::string& path, std::string& content);

#include <string_view>

// The bytes as the whole content of the host file at path, which is made
// or replaced: written beside it under a temporary name, synced and renamed
// over it, so that the file is either as before or whole. Made with the
// mode the user's umask gives a new file. False when any step fails.
bool host_write_file(const std::string& path, std::string_view bytes);

// Bytes to the standard output or error stream as they are (UTF-8 reports
// and exports), flushed. Failures are not reported.
void host_write_stdout(std::string_view bytes);
void host_write_stderr(std::string_view bytes);
