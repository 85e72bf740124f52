#pragma once
// The server's token: what a client shows to be let in.
#include <string>

constexpr std::size_t kTokenHexDigits = 32;  // 128 bits

// A new token, 16 bytes of the system's random source as lower-case hex
// digits; false with the reason when the source gives none.
bool new_token(std::string& token, std::string& failure);

// The token kept in the host file `path`: read when the file is there (a
// regular file of this user's that no one else may read or write, holding one
// token and maybe a line feed); else a new token written to a new file of
// mode 0600. False with the reason otherwise: the file is refused, not
// mended.
bool token_from_file(const std::string& path, std::string& token, std::string& failure);
