/*
 * Computes MD5 and SHA-256 digests through OpenSSL as lowercase hexadecimal, converts bytes to and
 * from that form, and builds and compares the digest a submission carries.
 */
#include "server/submit_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace leaderboard {

namespace {

// Throws when OpenSSL fails or yields a length other than size, so a caller never gets a short or
// partial digest.
std::string DigestHex(std::string_view text, const EVP_MD* kind, unsigned int size, const char* name) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, kind, nullptr) != 1 || length != size) {
    throw std::runtime_error(std::string(name) + " is not available");
  }
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

}  // namespace

std::string ToHex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // High nibble first: the byte 0xA7 becomes "a7".
    hex += kHex[b >> 4];
    hex += kHex[b & 0x0f];
  }
  return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
  // Only lowercase digits are accepted: "a7" decodes to one byte, while "A7" or an odd length such
  // as "a" gives none.
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

std::string Md5Hex(std::string_view text) { return DigestHex(text, EVP_md5(), 16, "MD5"); }

std::string Sha256Hex(std::string_view bytes) { return DigestHex(bytes, EVP_sha256(), 32, "SHA-256"); }

std::string SubmitDigest(std::string_view driver, std::string_view track, std::string_view time,
                         std::string_view word) {
  std::string text;
  text.reserve(driver.size() + track.size() + time.size() + word.size());
  // The fields are joined with no separator between them.
  text.append(driver).append(track).append(time).append(word);
  return Md5Hex(text);
}

bool DigestMatches(std::string_view received, std::string_view expected) {
  // The lowercased received digest is compared with expected as it stands, so only a lowercase
  // expected value can match. Differing lengths are refused before any byte is compared.
  if (received.size() != expected.size()) return false;
  std::string lower(received);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return CRYPTO_memcmp(lower.data(), expected.data(), expected.size()) == 0;
}

}  // namespace leaderboard
