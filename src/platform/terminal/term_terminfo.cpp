#include "platform/terminal/term_terminfo.h"

#include <cstdlib>

// term.h defines a macro for every capability name; it comes last and
// nothing below uses such names.
#include <curses.h>
#include <term.h>

namespace {
bool g_loaded = false;
}

bool terminfo_load(int fd, std::string& error) {
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == 0) {
        error = "TERM is not set: the terminal's kind is not known";
        return false;
    }
    int err = 0;
    if (setupterm(nullptr, fd, &err) != OK) {
        error = std::string("the terminal kind TERM=") + name + " is not in the terminfo database";
        return false;
    }
    g_loaded = true;
    return true;
}

const char* terminfo_string(const char* capname) {
    if (!g_loaded) return nullptr;
    char* s = tigetstr(capname);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

int terminfo_number(const char* capname) {
    if (!g_loaded) return -1;
    const int n = tigetnum(capname);
    return n < 0 ? -1 : n;
}
