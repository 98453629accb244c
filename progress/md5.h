#pragma once
// MD5 digests (RFC 1321) through OpenSSL, for the leaderboard's submissions.
#include <string>
#include <string_view>

// The digest of the bytes as 32 lower-case hexadecimal digits; "" when
// OpenSSL cannot make one.
std::string Md5Hex(std::string_view bytes);
