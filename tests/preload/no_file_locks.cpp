// Preloaded into a run of the program by the tests (LD_PRELOAD): a file
// system that takes no flock, as some network file systems are. flock fails
// with ENOLCK; with KEGWISE_TEST_NO_RECORD_LOCKS=1 the record locks of fcntl
// fail so too (a file system that takes no locks at all). Every other call
// goes to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace {

bool no_record_locks() {
    const char* v = std::getenv("KEGWISE_TEST_NO_RECORD_LOCKS");
    return v != nullptr && v[0] == '1';
}

bool is_record_lock(int cmd) {
    return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW ||
           cmd == F_OFD_GETLK;
}

using FcntlCall = int (*)(int, int, ...);

int forward(const char* name, int fd, int cmd, void* arg) {
    static FcntlCall real_fcntl = reinterpret_cast<FcntlCall>(::dlsym(RTLD_NEXT, "fcntl"));
    static FcntlCall real_fcntl64 = reinterpret_cast<FcntlCall>(::dlsym(RTLD_NEXT, "fcntl64"));
    FcntlCall call = name[5] == '6' && real_fcntl64 ? real_fcntl64 : real_fcntl;
    return call(fd, cmd, arg);
}

int shim(const char* name, int fd, int cmd, void* arg) {
    if (is_record_lock(cmd) && no_record_locks()) {
        errno = ENOLCK;
        return -1;
    }
    return forward(name, fd, cmd, arg);
}

}  // namespace

extern "C" {

int flock(int, int) {
    errno = ENOLCK;
    return -1;
}

int fcntl(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    return shim("fcntl", fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    return shim("fcntl64", fd, cmd, arg);
}

}  // extern "C"
