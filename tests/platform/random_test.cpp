#include <gtest/gtest.h>

#include "platform/random.h"

namespace {

// Skipping n draws leaves the stream where n draws of any kind leave it.
TEST(Random, SkipLandsWhereTheDrawsWould) {
  for (const int n : {0, 1, 4, 160, 1000}) {
    plat::Random drawn(99), skipped(99);
    for (int i = 0; i < n; ++i) {
      if (i % 3 == 0) drawn.Rand(1, 360);
      if (i % 3 == 1) drawn.RndReal(6, 16);
      if (i % 3 == 2) drawn.Next();
    }
    skipped.Skip(static_cast<uint64_t>(n));
    EXPECT_EQ(skipped.Next(), drawn.Next()) << n;
  }
}

}  // namespace
