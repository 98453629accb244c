#pragma once
// The digest a submission carries: MD5 of driver + track + time + the word
// that the game and the service share, as 32 lowercase hexadecimal digits.
#include <optional>
#include <string>
#include <string_view>

namespace leaderboard {

// MD5 (RFC 1321) of the bytes of text, lowercase hexadecimal.
std::string Md5Hex(std::string_view text);
// SHA-256 of the bytes, lowercase hexadecimal: what names a run file.
std::string Sha256Hex(std::string_view bytes);
// Bytes as lowercase hexadecimal, and back (none for text that is not).
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

// The digest the game sends for these fields as they arrived (time in the
// decimal text it was sent as).
std::string SubmitDigest(std::string_view driver, std::string_view track, std::string_view time,
                         std::string_view word);

// Compares a received digest with the expected one in time that does not
// depend on where they differ; letter case of the received one is ignored.
bool DigestMatches(std::string_view received, std::string_view expected);

}  // namespace leaderboard
