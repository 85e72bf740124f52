#pragma once
// Files of the host named by host paths (the command line's own files, not the program's DOS files).
#include <string>

// The whole content of the file; false when it cannot be read.
bool host_read_file(const std::string& path, std::string& content);

#include <string_view>

// Bytes to the standard output or error stream as they are (UTF-8 reports
// and exports), flushed. Failures are not reported.
void host_write_stdout(std::string_view bytes);
void host_write_stderr(std::string_view bytes);
