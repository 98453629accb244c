#include "server/submit_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace leaderboard {

std::string Md5Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16) {
    throw std::runtime_error("MD5 is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

std::string SubmitDigest(std::string_view driver, std::string_view track, std::string_view time,
                         std::string_view word) {
  std::string text;
  text.reserve(driver.size() + track.size() + time.size() + word.size());
  text.append(driver).append(track).append(time).append(word);
  return Md5Hex(text);
}

bool DigestMatches(std::string_view received, std::string_view expected) {
  if (received.size() != expected.size()) return false;
  std::string lower(received);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return CRYPTO_memcmp(lower.data(), expected.data(), expected.size()) == 0;
}

}  // namespace leaderboard
