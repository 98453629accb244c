/*
 * Checks the text formatting of race times and ordinals, colour string parsing and random colour
 * choice.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/colour.h"
#include "common/text_format.h"

TEST(TextFormat, RaceTimes) {
  struct Case {
    int ms, shortForm;
    const char* text;
  };
  // The full form is minutes:seconds:milliseconds and the short form is seconds:hundredths, so
  // 83456 gives 01:23:456 or 23:45; 59999 in short form gives 59:99, truncated rather than
  // rounded.
  for (const Case& c : {Case{0, 0, "--:--:--"}, Case{-5, 1, "--:--:--"}, Case{1, 0, "00:00:001"},
                        Case{83456, 0, "01:23:456"}, Case{83456, 1, "23:45"}, Case{6000000, 0, "100:00:000"},
                        Case{59999, 1, "59:99"}}) {
    EXPECT_EQ(FormatRaceTime(c.ms, c.shortForm), c.text) << c.ms;
  }
}

TEST(TextFormat, Ordinals) {
  EXPECT_EQ(OrdinalText(1), "1st");
  EXPECT_EQ(OrdinalText(2), "2nd");
  EXPECT_EQ(OrdinalText(3), "3rd");
  EXPECT_EQ(OrdinalText(4), "4th");
  EXPECT_EQ(OrdinalText(11), "11th");
  EXPECT_EQ(OrdinalText(12), "12th");
}

TEST(Colour, Strings) {
  struct Case {
    const char* text;
    int r, g, b;
  };
  // 1, 2, 3 mark "unchanged".
  for (const Case& c : {Case{"ff6600", 255, 102, 0}, Case{"$FF00FF00", 0, 255, 0}, Case{"$80FF66FF", 255, 102, 255},
                        Case{"fff", 1, 2, 3}, Case{"", 1, 2, 3}, Case{"$FF0000", 1, 2, 3}}) {
    // A $ form carries a leading byte that is ignored, so $80FF66FF gives 255, 102, 255; too-short
    // strings leave the values untouched.
    int r = 1, g = 2, b = 3;
    ColourToRGB(c.text, r, g, b);
    EXPECT_EQ(r, c.r) << c.text;
    EXPECT_EQ(g, c.g) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
  }
}

TEST(Colour, RandomColourDrawsAllEight) {
  std::set<std::string> seen;
  // With 400 draws, missing any one of eight colours is very unlikely, so the set must equal the
  // full list.
  for (int i = 0; i < 400; ++i) seen.insert(RandomColour());
  const std::set<std::string> expected = {"$FFFF0000", "$FF00FF00", "$FF0066FF", "$FFFFFF00",
                                          "$FF00FFFF", "$FFFF66FF", "$FFFF9900", "$FF6600FF"};
  EXPECT_EQ(seen, expected);
}
