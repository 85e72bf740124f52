#include "platform/terminal/term_terminfo.h"

#include <cstdlib>
#include <type_traits>

#include "platform/on_demand/library_on_demand.h"

// term.h defines a macro for every capability name; it comes last and
// nothing below uses such names.
#include <curses.h>
#include <term.h>

namespace {

// The terminfo library (KEGWISE_TERMINFO_LIBRARY, the name the build's
// library has for the dynamic linker) is loaded by the terminal's runs only,
// as the terminal opens: no other run maps it. It stays loaded to the end of
// the process, which holds the entry read from it.
struct Terminfo {
    decltype(&::setupterm) setupterm = nullptr;
    decltype(&::tigetstr) tigetstr = nullptr;
    decltype(&::tigetnum) tigetnum = nullptr;
    decltype(&::tigetflag) tigetflag = nullptr;
};

Terminfo g_terminfo;
bool g_loaded = false;

bool load_library(std::string& error) {
    const char* why = nullptr;
    const auto take = [&why](auto& function, const char* name) {
        if (why != nullptr) return;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            library_function_if_any(KEGWISE_TERMINFO_LIBRARY, name, why));
    };
    take(g_terminfo.setupterm, "setupterm");
    take(g_terminfo.tigetstr, "tigetstr");
    take(g_terminfo.tigetnum, "tigetnum");
    take(g_terminfo.tigetflag, "tigetflag");
    if (why == nullptr && g_terminfo.setupterm != nullptr && g_terminfo.tigetstr != nullptr &&
        g_terminfo.tigetnum != nullptr && g_terminfo.tigetflag != nullptr)
        return true;
    error = std::string("can't read the terminal's kind: can't load " KEGWISE_TERMINFO_LIBRARY ": ") +
            (why != nullptr ? why : "unknown error");
    return false;
}

}  // namespace

bool terminfo_load(int fd, std::string& error) {
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == 0) {
        error = "TERM is not set: the terminal's kind is not known";
        return false;
    }
    if (!load_library(error)) return false;
    int err = 0;
    if (g_terminfo.setupterm(nullptr, fd, &err) != OK) {
        error = std::string("the terminal kind TERM=") + name + " is not in the terminfo database";
        return false;
    }
    g_loaded = true;
    return true;
}

const char* terminfo_string(const char* capname) {
    if (!g_loaded) return nullptr;
    char* s = g_terminfo.tigetstr(capname);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

int terminfo_number(const char* capname) {
    if (!g_loaded) return -1;
    const int n = g_terminfo.tigetnum(capname);
    return n < 0 ? -1 : n;
}

bool terminfo_flag(const char* capname) {
    if (!g_loaded) return false;
    return g_terminfo.tigetflag(capname) > 0;
}
