#pragma once
// Decimal numbers in the program's text files.
#include <cstdint>

// Leading white space, an optional sign, then digits up to the first other
// byte; no digits give 0. The low 16 bits of the value, as a signed number.
// Null reads as 0.
std::int16_t decimal_low16(const char* text);

#include <string>

// value in decimal, as "%d" writes it.
void append_decimal(std::string& out, long value);
// value right-aligned in width places, as "%<width>d" writes it, or with
// leading zeros after the sign as "%0<width>d" does when zero_fill is set.
void append_padded(std::string& out, long value, int width, bool zero_fill);

// The next field of a text split at `delimiter` as strtok takes it apart:
// delimiters before it are skipped, the one after it becomes a terminator
// and cursor moves past it. Null, with cursor at the end, when none is left.
char* next_field(char*& cursor, char delimiter);
