/*
 * Checks that an unknown carried name finds nothing and that carried paths need the incbin::
 * prefix.
 */
#include <gtest/gtest.h>

#include "platform/carried.h"

TEST(Carried, UnknownNameFindsNothing) {
  EXPECT_FALSE(plat::CarriedFile("incbin::Inc/NoSuchFile.bin").has_value());
  EXPECT_TRUE(plat::IsCarriedPath("incbin::Inc/QB.db"));
  EXPECT_FALSE(plat::IsCarriedPath("Inc/QB.db"));
}
