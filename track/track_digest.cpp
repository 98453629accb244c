/*
 * Hashes the bytes that WriteTrackFile produces with SHA-256, and writes a digest out as
 * hexadecimal text.
 */
#include "track/track_digest.h"

#include <openssl/evp.h>

#include "track/track_file.h"

TTrackDigest TrackDigest(const TTrack& track) {
  const std::vector<uint8_t> bytes = WriteTrackFile(track);
  TTrackDigest digest{};
  unsigned int size = 0;
  // The one-shot call keeps no context of its own: nothing to release.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
      size != digest.size()) {
    // A failed call or an unexpected length gives a default-filled array.
    return {};
  }
  return digest;
}

std::string DigestHex(const TTrackDigest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const uint8_t b : digest) {
    // High nibble first, so byte 0xA5 becomes 'a' then '5'.
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}
