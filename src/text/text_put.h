#pragma once
// Texts written into a buffer the caller made large enough: each writer
// takes the place to write at and moves it past what it wrote. For lines
// built in a buffer of their own and appended to the output whole.
#include <cstddef>
#include <cstring>
#include <string_view>

template <std::size_t N>
void put(char*& at, const char (&text)[N]) {
    std::memcpy(at, text, N - 1);
    at += N - 1;
}

inline void put_text(char*& at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
}
