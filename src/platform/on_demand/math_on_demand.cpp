// The C library's mathematics (libm) that the program and its C++ runtime
// call, loaded by the first call (library_on_demand.h): every one the program
// calls in any build type (an unoptimised build calls floor and ceil where an
// optimised one computes them in place; `nm -D --undefined-only kegwise`
// lists what the program takes from libraries). Built with
// -fno-builtin (CMakeLists.txt): the compiler's own declarations of these
// functions would not take a hidden definition.
#include <fenv.h>
#include <gnu/lib-names.h>  // LIBM_SO, the C library's name for libm
#include <math.h>

#include "platform/on_demand/library_on_demand.h"

#define MATH_STUB(type, name, params, args) KEGWISE_ON_DEMAND(LIBM_SO, type, name, params, args, noexcept)

MATH_STUB(double, pow, (double x, double y), (x, y))
MATH_STUB(double, log10, (double x), (x))
MATH_STUB(double, round, (double x), (x))
MATH_STUB(double, floor, (double x), (x))
MATH_STUB(double, ceil, (double x), (x))
MATH_STUB(long long, llround, (double x), (x))
MATH_STUB(int, fegetround, (), ())
MATH_STUB(int, fesetround, (int mode), (mode))
