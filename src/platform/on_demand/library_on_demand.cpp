/*
 * Finds a function by name in a shared library loaded at run time. One lookup hands failure back
 * with the linker's reason; the other builds on it and ends the process instead, so its result is
 * never null.
 */
#include "platform/on_demand/library_on_demand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void say(const char* text) {
    // A write may take only part of the text, so the rest is sent again.
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

[[noreturn]] void cannot_load(const char* soname, const char* why) {
    say("kegwise: error while loading shared libraries: ");
    say(soname);
    say(": ");
    say(why != nullptr ? why : "unknown error");
    say("\n");
    // Skips exit handlers and static destructors.
    std::_Exit(127);
}

}  // namespace

void* library_function_if_any(const char* soname, const char* name, const char*& why) {
    // Kept to the end of the process; a second dlopen of a loaded library
    // only counts it again.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    void* function = library != nullptr ? ::dlsym(library, name) : nullptr;
    // Read straight after the failure, before another dl call can replace the message.
    why = function == nullptr ? ::dlerror() : nullptr;
    return function;
}

void* library_function(const char* soname, const char* name) {
    const char* why = nullptr;
    void* function = library_function_if_any(soname, name, why);
    if (function == nullptr) cannot_load(soname, why);
    return function;
}
