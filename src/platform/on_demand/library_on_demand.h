#pragma once
// Libraries that only some runs use are loaded by the first call into them,
// not by every start: libpng (PNG pictures), zlib (the compressed fonts) and
// libm (the report chart's scale, the C++ runtime's reading of decimals).
// The program defines their functions itself (png_on_demand.cpp,
// zlib_on_demand.cpp, math_on_demand.cpp, hidden from the names it exports),
// each a stub that
// loads the library by its SONAME once and calls on; the libraries are not
// linked. A function of theirs newly called must get its stub there (the
// link says which is missing).
//
// A library that can't be loaded ends the process as the dynamic linker
// ends one that lacks a library at its start: the reason on standard error,
// exit status 127.

// The function `name` of the library `soname`, loaded where it is not yet.
void* library_function(const char* soname, const char* name);
// The same for a caller that goes on without it: null, with the dynamic
// linker's reason in `why`, where the library or the function is missing.
void* library_function_if_any(const char* soname, const char* name, const char*& why);

#define KEGWISE_ON_DEMAND_NAME_(name) #name
#define KEGWISE_ON_DEMAND_NAME(name) KEGWISE_ON_DEMAND_NAME_(name)

// Defines the stub `name` (a function the library's header declares) with
// the header's parameters, the arguments that pass them on and what else the
// header's declaration says (noexcept).
#define KEGWISE_ON_DEMAND(soname, type, name, params, args, ...)                                         \
    extern "C" __attribute__((visibility("hidden"))) type name params __VA_ARGS__ {                       \
        static const auto call = reinterpret_cast<type(*) params __VA_ARGS__>(                           \
            library_function(soname, KEGWISE_ON_DEMAND_NAME(name)));                                      \
        return call args;                                                                                 \
    }
