#pragma once
// Files of the host named by host paths (the command line's own files, not the program's DOS files).
#include <string>

// The whole content of the file; false when it cannot be read.
bool host_read_file(const std::string& path, std::string& content);
