#include "app/resolution_list.h"

#include <gtest/gtest.h>

using plat::DisplayMode;

TEST(ResolutionList, QualifyingAndRepeats) {
  const std::vector<DisplayMode> reported = {
      {1920, 1080, 32, 60}, {1920, 1080, 32, 60},  // the same twice in a row: listed once
      {1920, 1080, 24, 60},                        // depth 24: not listed
      {1280, 720, 32, 59},                         // below 60 Hz
      {640, 480, 32, 60},                          // too small
      {1024, 768, 16, 0},                          // rate 0: the display's default
      {1920, 1080, 32, 60},                        // repeat, but not of the entry just before
  };
  const ResolutionList list = ListResolutions(reported, {1024, 768, 16, 0});
  ASSERT_EQ(list.modes.size(), 3u);
  EXPECT_EQ(ResolutionText(list.modes[0]), "1920 x 1080, 32-bit, 60 Hz");
  EXPECT_EQ(ResolutionText(list.modes[1]), "1024 x 768, 16-bit");
  EXPECT_EQ(list.modes[2], (DisplayMode{1920, 1080, 32, 60}));
  EXPECT_EQ(list.selected, 1);
}

TEST(ResolutionList, StoredModeSelection) {
  const std::vector<DisplayMode> reported = {{800, 600, 32, 50}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
  // Not reported at all: the first entry stays selected.
  EXPECT_EQ(ListResolutions(reported, {1600, 900, 32, 60}).selected, 0);
  // Reported but not listed, before anything was listed: no entry.
  EXPECT_EQ(ListResolutions(reported, {800, 600, 32, 50}).selected, -1);
  EXPECT_EQ(ListResolutions(reported, {1024, 768, 32, 60}).selected, 1);
  EXPECT_TRUE(ListResolutions({}, {800, 600, 32, 60}).modes.empty());
}
