#include "platform/dos/fd_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <set>

namespace {

int syncs_held = 0;                   // nested holds of the directory syncs
std::set<std::string> dirs_to_sync;   // noted while held

void sync_now(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool fd_write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

int open_replace_temp(const std::string& target, mode_t mode, gid_t group, std::string& temp) {
    temp = target + kTempMark + std::string(kTempRandomLen, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A group the process is not in is refused (EPERM): the file keeps the
    // usual one. The mode comes after, since a change of group may clear
    // the set-group-id bit.
    if (group != static_cast<gid_t>(-1)) (void)!::fchown(fd, static_cast<uid_t>(-1), group);
    ::fchmod(fd, mode);
    return fd;
}

std::string directory_of(const std::string& file) {
    std::size_t cut = file.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : file.substr(0, cut);
}

void sync_directory(const std::string& file) {
    if (syncs_held > 0) dirs_to_sync.insert(directory_of(file));
    else sync_now(directory_of(file));
}

void hold_directory_syncs() { ++syncs_held; }

void release_directory_syncs() {
    if (syncs_held == 0 || --syncs_held > 0) return;
    for (const std::string& dir : dirs_to_sync) sync_now(dir);
    dirs_to_sync.clear();
}
