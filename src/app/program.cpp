#include <cstdio>

int kegwise_main(int, char**) {
    std::puts("Kegwise " KEGWISE_VERSION);
    return 0;
}
