#include "platform/dos/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    return !in.bad();
}

bool host_stdout_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void host_write_stdout(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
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
    owned_ = true;
    struct stat st {};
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fd_ = open_replace_temp(path_, 0666 & ~mask, static_cast<gid_t>(-1), temp_);
    if (fd_ < 0) error_ = errno;
}

HostOutput::~HostOutput() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

void HostOutput::write(std::string_view bytes) {
    if (path_.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return;
    }
    if (error_ == 0 && !fd_write_all(fd_, bytes.data(), bytes.size())) error_ = errno;
}

bool HostOutput::finish(std::string& failure) {
    if (path_.empty()) {
        std::fflush(stdout);
        return true;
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
    const int fd = open_replace_temp(path, 0666 & ~mask, static_cast<gid_t>(-1), temp);
    if (fd < 0) return fail(errno);
    bool ok = fd_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        sync_directory(path);
        return true;
    }
    if (ok) error = errno;
    ::unlink(temp.c_str());
    return fail(error);
}
