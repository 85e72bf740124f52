/*
 * Makes the server's token and keeps it in a file between runs. token_from_file first tries to
 * open an existing file and lets read_token check its owner, mode and content. Only when no file
 * is there does it call new_token and store the result in a file it creates itself. Any other
 * trouble ends in false with a reason, and an existing file is never rewritten.
 */
#include "platform/http/web_token.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/fd_io.h"

namespace {

bool is_token(const std::string& text) {
    return text.size() == kTokenHexDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool read_token(int fd, const std::string& path, std::string& token, std::string& failure) {
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = path + " is not a regular file";
        return false;
    }
    // Mode 0600 leaves nothing under 077; 0640 leaves 040 and is refused.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        failure = path + " may be read or written by others (give it mode 0600: chmod 600 '" + path + "')";
        return false;
    }
    // One byte more than 32 digits and a line feed, so a longer file shows up as too long.
    char buf[kTokenHexDigits + 2] = {};
    const ssize_t n = ::read(fd, buf, sizeof buf);
    std::string text(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!is_token(text)) {
        failure = path + " holds no token (32 hex digits); remove it for a new one";
        return false;
    }
    token = text;
    return true;
}

}  // namespace

bool new_token(std::string& token, std::string& failure) {
    unsigned char bytes[kTokenHexDigits / 2];
    std::size_t got = 0;
    // getrandom may be interrupted or give fewer bytes than asked, so the rest is requested again.
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = std::string("no random bytes: ") + std::strerror(errno);
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    static const char kHex[] = "0123456789abcdef";
    token.clear();
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return true;
}

bool token_from_file(const std::string& path, std::string& token, std::string& failure) {
    {
        // O_NONBLOCK keeps a FIFO from hanging the open, and O_NOFOLLOW refuses a symbolic link.
        const Fd existing(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (existing.get() >= 0) return read_token(existing.get(), path, token, failure);
        if (errno != ENOENT) {
            failure = "can't read " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!new_token(token, failure)) return false;
    // With O_EXCL, a file that appeared in the meantime is an error and is not overwritten.
    const Fd made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (made.get() < 0) {
        failure = "can't make " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string line = token + "\n";
    if (!fd_write_all(made.get(), line.data(), line.size()) || ::fsync(made.get()) != 0) {
        // The reason is built before unlink, which may change errno.
        failure = "can't write " + path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}
