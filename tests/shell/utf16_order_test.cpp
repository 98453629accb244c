/*
 * Checks Utf16Less, a comparison of UTF-8 byte strings, against encoding the same code points as
 * UTF-16 and comparing the code units. The local helpers encode code points both ways. A seeded
 * random test covers the ranges where the two orders differ. A second test checks that malformed
 * bytes still give a strict order in which distinct strings never tie.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shell/utf16_order.h"

namespace {

// Plain UTF-8 by code point range: one byte below 0x80, two below 0x800, three below 0x10000,
// otherwise four.
std::string Utf8(const std::vector<char32_t>& cps) {
  std::string s;
  for (const char32_t c : cps) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

// Code points above U+FFFF become surrogate pairs; U+1F600 gives 0xD800 + 0x3D and 0xDC00 + 0x200,
// i.e. D83D DE00.
std::u16string Utf16(const std::vector<char32_t>& cps) {
  std::u16string s;
  for (const char32_t c : cps) {
    if (c < 0x10000) {
      s += static_cast<char16_t>(c);
    } else {
      s += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      s += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return s;
}

// Random strings drawn from the ranges where byte order and UTF-16 order
// disagree, checked against an independent UTF-16 encoding.
TEST(Utf16Order, AgreesWithUtf16CodeUnitComparison) {
  std::mt19937 rng(1234);
  // The pool sits at the encoding boundaries. U+E000 to U+FFFF come after supplementary code
  // points in UTF-16, because surrogates are below 0xE000, but before them in UTF-8 bytes.
  const char32_t pool[] = {U'a', U'B', U'\u00e9', U'\u07ff', U'\u0800', U'\ud7ff', U'\ue000', U'\uff5e',
                           U'\uffff', U'\U00010000', U'\U0001f600', U'\U0010ffff'};
  std::uniform_int_distribution<size_t> pick(0, std::size(pool) - 1);
  // Lengths from 0 also test empty strings and prefixes.
  std::uniform_int_distribution<int> length(0, 4);
  const Utf16Less less;
  for (int i = 0; i < 5000; ++i) {
    std::vector<char32_t> a(length(rng)), b(length(rng));
    for (auto& c : a) c = pool[pick(rng)];
    for (auto& c : b) c = pool[pick(rng)];
    ASSERT_EQ(less(Utf8(a), Utf8(b)), Utf16(a) < Utf16(b)) << Utf8(a) << " vs " << Utf8(b);
  }
}

TEST(Utf16Order, MalformedBytesStillGiveAStrictOrder) {
  const Utf16Less less;
  // "a" and "a\x80" cover a valid prefix of an invalid string.
  const std::string bad[] = {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "a\x80", "a"};
  for (const std::string& x : bad) {
    EXPECT_FALSE(less(x, x));
    for (const std::string& y : bad) {
      if (x == y) continue;
      EXPECT_NE(less(x, y), less(y, x)) << "distinct strings must not tie";
    }
  }
}

}  // namespace
