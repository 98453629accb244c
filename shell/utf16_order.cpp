/*
 * Compares two UTF-8 strings by decoding both into UTF-16 code units side by side. The first unit
 * that differs decides the order, and a string that runs out first is the smaller.
 */
#include "shell/utf16_order.h"

#include <cstdint>

namespace {

// Walks a UTF-8 string one UTF-16 code unit at a time. A byte that does not
// start a well-formed sequence stands for itself as a lone low surrogate,
// so malformed input still orders consistently.
class Utf16Units {
public:
  explicit Utf16Units(std::string_view s) : s_(s) {}

  bool Next(uint16_t& unit) {
    // pending_ is 0 when nothing is held. A low surrogate is never 0, so a held unit cannot be
    // mistaken for an empty slot.
    if (pending_ != 0) {
      unit = pending_;
      pending_ = 0;
      return true;
    }
    if (pos_ >= s_.size()) return false;
    const uint32_t cp = DecodeOne();
    // Example: U+1F600 gives v = 0xF600, so this call returns 0xD83D and keeps 0xDE00 in pending_
    // for the next call.
    if (cp >= 0x10000) {
      const uint32_t v = cp - 0x10000;
      unit = static_cast<uint16_t>(0xD800 + (v >> 10));
      pending_ = static_cast<uint16_t>(0xDC00 + (v & 0x3FF));
    } else {
      unit = static_cast<uint16_t>(cp);
    }
    return true;
  }

private:
  uint32_t DecodeOne() {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s_[i]); };
    const uint8_t lead = byte(pos_);
    size_t extra = 0;
    uint32_t cp = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
      ++pos_;
      return lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      // Every error path moves past the lead byte only, so the bytes after it are decoded afresh
      // as new sequences.
      ++pos_;
      return 0xDC00 + lead;
    }
    // The last byte the sequence needs is at pos_ + extra, so it must be below size().
    if (pos_ + extra >= s_.size()) {  // truncated sequence
      ++pos_;
      return 0xDC00 + lead;
    }
    for (size_t i = 1; i <= extra; ++i) {
      const uint8_t b = byte(pos_ + i);
      if ((b & 0xC0) != 0x80) {
        ++pos_;
        return 0xDC00 + lead;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (below min), values past U+10FFFF and encoded surrogates. For
    // example, C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      ++pos_;
      return 0xDC00 + lead;
    }
    pos_ += extra + 1;
    return cp;
  }

  std::string_view s_;
  size_t pos_ = 0;
  uint16_t pending_ = 0;
};

}  // namespace

bool Utf16Less::operator()(std::string_view a, std::string_view b) const {
  Utf16Units ua(a);
  Utf16Units ub(b);
  for (;;) {
    uint16_t x = 0;
    uint16_t y = 0;
    const bool hasA = ua.Next(x);
    const bool hasB = ub.Next(y);
    // Both strings ended gives false, because they are equal. If only a ended, a is a prefix of b
    // and so the smaller.
    if (!hasA || !hasB) return !hasA && hasB;
    if (x != y) return x < y;
  }
}
