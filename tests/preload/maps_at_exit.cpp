// Preloaded into a run of the program by the tests (LD_PRELOAD): as the
// process ends normally, copies /proc/self/maps (every file it has mapped,
// libraries loaded at run time included) to the file named by
// KEGWISE_TEST_MAPS_OUT. Plain system calls only: it runs after the
// program's own objects are gone.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((destructor)) void copy_maps_at_exit() {
    const char* out_path = std::getenv("KEGWISE_TEST_MAPS_OUT");
    if (out_path == nullptr || *out_path == 0) return;
    const int in = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    const int out = ::open(out_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    char buf[65536];
    ssize_t n;
    while (in >= 0 && out >= 0 && (n = ::read(in, buf, sizeof buf)) > 0)
        if (::write(out, buf, static_cast<std::size_t>(n)) != n) break;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
}

}  // namespace
