#pragma once
// Whole writes to a host file descriptor, shared by the DOS file services.
#include <cstddef>

// Writes all n bytes at p, going on after interruptions; false when the
// system refuses a part (a full disk, a file-size limit, an I/O error).
bool fd_write_all(int fd, const char* p, std::size_t n);
