#pragma once
// Ordering of UTF-8 strings by their UTF-16 code units. Language codes and
// text keys are sorted this way, so that the order of lists (the language
// choice, for one) does not depend on how the strings are stored in memory.
// It differs from plain byte order only for characters above U+FFFF, which
// sort before U+E000..U+FFFF.
#include <string_view>

struct Utf16Less {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};
