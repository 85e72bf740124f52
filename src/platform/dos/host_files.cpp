#include "platform/dos/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/dos/fd_io.h"

bool host_read_file(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    content = s.str();
    // An empty file sets the fail state of s, not of in, so it still counts as read.
    return !in.bad();
}

bool host_stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

namespace {

// The first failure of a write to the standard output (0: none so far).
int stdout_error = 0;

void note_stdout(bool written) {
    if (!written && stdout_error == 0) stdout_error = errno != 0 ? errno : EIO;
}

// Where a page to `path` goes: a path that is a link names the file it
// leads to (the link stays, as a save's does); a path that is there and is
// no regular file (a pipe, a terminal, a device) is written as it is, never
// replaced by a file. Empty `direct`: a file made or replaced whole.
struct OutputTarget {
    std::string file;  // the file to make or replace whole
    bool direct = false;
};

OutputTarget output_target(const std::string& path) {
    OutputTarget t{path, false};
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return t;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) return t;  // a link that leads nowhere is replaced, as a missing file is made
        t.file = real;
        std::free(real);
        if (::stat(t.file.c_str(), &st) != 0) return t;
    }
    t.direct = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    return t;
}

int open_direct(const std::string& path) {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

void host_write_stdout(std::string_view bytes) {
    errno = 0;
    note_stdout(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size());
    note_stdout(std::fflush(stdout) == 0);
}

bool host_stdout_failed(std::string& failure) {
    if (stdout_error == 0) return false;
    failure = std::strerror(stdout_error);
    return true;
}

void host_write_stderr(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

HostInput::HostInput(const std::string& path) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        failure_ = std::strerror(errno);
        return;
    }
    // Standard input never gets here, so the destructor leaves it open.
    owned_ = true;
    struct stat st {};
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        failure_ = std::strerror(EISDIR);
        ::close(fd_);
        fd_ = -1;
    }
}

HostInput::~HostInput() {
    if (owned_ && fd_ >= 0) ::close(fd_);
}

long HostInput::read(char* buf, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd_, buf, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        failure_ = std::strerror(errno);
        return -1;
    }
}

HostOutput::HostOutput(const std::string& path) : path_(path) {
    if (path_.empty()) return;
    ignore_file_size_signal();
    const OutputTarget target = output_target(path_);
    path_ = target.file;
    if (target.direct) {
        fd_ = open_direct(path_);
        if (fd_ < 0) error_ = errno;
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fd_ = open_replace_temp(path_, 0666 & ~mask, static_cast<gid_t>(-1), temp_);
    if (fd_ < 0) error_ = errno;
}

HostOutput::~HostOutput() {
    if (fd_ < 0) return;
    ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void HostOutput::write(std::string_view bytes) {
    if (path_.empty()) {
        errno = 0;
        note_stdout(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size());
        return;
    }
    if (error_ == 0 && !fd_write_all(fd_, bytes.data(), bytes.size())) error_ = errno;
}

bool HostOutput::finish(std::string& failure) {
    if (path_.empty()) {
        errno = 0;
        note_stdout(std::fflush(stdout) == 0);
        return true;  // a failure is told once, at the program's end
    }
    if (temp_.empty()) {  // written as it is: a pipe or a device
        if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
        fd_ = -1;
        if (error_ == 0) return true;
        failure = std::strerror(error_);
        return false;
    }
    if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ == 0 && ::rename(temp_.c_str(), path_.c_str()) == 0) {
        sync_directory(path_);
        return true;
    }
    if (error_ == 0) error_ = errno;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    failure = std::strerror(error_);
    return false;
}

bool host_write_file(const std::string& path, std::string_view bytes, std::string* failure) {
    ignore_file_size_signal();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::string temp;
    auto fail = [failure](int error) {
        if (failure) *failure = std::strerror(error);
        return false;
    };
    const OutputTarget target = output_target(path);
    if (target.direct) {
        const int fd = open_direct(target.file);
        if (fd < 0) return fail(errno);
        const bool ok = fd_write_all(fd, bytes.data(), bytes.size());
        const int error = ok ? 0 : errno;
        ::close(fd);
        return ok || fail(error);
    }
    const int fd = open_replace_temp(target.file, 0666 & ~mask, static_cast<gid_t>(-1), temp);
    if (fd < 0) return fail(errno);
    bool ok = fd_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.file.c_str()) == 0) {
        sync_directory(target.file);
        return true;
    }
    if (ok) error = errno;
    ::unlink(temp.c_str());
    return fail(error);
}
