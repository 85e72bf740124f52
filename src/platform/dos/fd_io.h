#pragma once
// Host file work shared by the DOS file services: whole writes, the
// temporary file of a whole-file replace, and syncing a file's directory.
#include <sys/types.h>

#include <cstddef>
#include <string>

// A whole-file replace writes NAME.kwtmpXXXXXX beside the file it replaces
// (six of mkstemp's letters and digits); the removal of leftovers knows
// exactly this form.
constexpr const char* kTempMark = ".kwtmp";
constexpr std::size_t kTempMarkLen = 6;
constexpr std::size_t kTempRandomLen = 6;

// Writes all n bytes at p, going on after interruptions; false when the
// system refuses a part (a full disk, a file-size limit, an I/O error).
bool fd_write_all(int fd, const char* p, std::size_t n);

// A size limit (ulimit -f) makes a write fail with EFBIG like a full disk
// instead of ending the program in the middle of a save. Set before every
// written file: nothing else in the program wants that signal.
void ignore_file_size_signal();

// Creates the temporary file of a replace of `target` with `mode` and, when
// the process may give it, `group` ((gid_t)-1: the usual group), held
// locked while it is written (the removal of leftovers passes by a file a
// save under way holds). Its name in `temp`; -1 when it cannot be made.
int open_replace_temp(const std::string& target, mode_t mode, gid_t group, std::string& temp);

// The host directory of a host file path ("." for a bare name).
std::string directory_of(const std::string& file);
// Syncs the directory of `file`, so that a rename or link in it lasts; while
// directory syncs are held, only notes the directory for the release.
void sync_directory(const std::string& file);
// Between these (counted, so they nest) each directory noted by
// sync_directory is synced once, at the last release: a save that replaces
// several files of one directory under its lock syncs the directory once.
void hold_directory_syncs();
void release_directory_syncs();
