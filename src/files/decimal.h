#pragma once
// Decimal numbers in the program's text files.
#include <cstdint>

// Leading white space, an optional sign, then digits up to the first other
// byte; no digits give 0. The low 16 bits of the value, as a signed number.
// Null reads as 0.
std::int16_t decimal_low16(const char* text);
