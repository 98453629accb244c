/*
 * Tests plat::Pixmap, a width-by-height grid of 32-bit values with alpha in the top byte but
 * stored in memory as R, G, B, A bytes, and the PNG and JPEG loading and saving built on it.
 * Gradient makes a deterministic picture with widely varying alpha, so round trips can be compared
 * byte for byte. The tests cover writes and reads outside the grid, the mask colour, compression
 * levels, path separators, picking the format by content, and failed saves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pixmap.h"
#include "tests/support/temp_dir.h"

namespace {

// Built from the source directory defined at build time, so the fixture is found from any working
// directory.
const std::string kJpegFixture = std::string(QUORBIT_SOURCE_DIR) + "/tests/platform/fixtures/halves.jpg";

plat::Pixmap Gradient(int w, int h) {
  plat::Pixmap p(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Alpha is (x*37 + y*11) mod 256, e.g. x=2, y=1 gives 85, so transparency varies across the
      // map and must survive saving exactly.
      const uint32_t a = static_cast<uint32_t>((x * 37 + y * 11) % 256);
      p.WritePixel(x, y, (a << 24) | (uint32_t(x * 8 % 256) << 16) | (uint32_t(y * 16 % 256) << 8) | 0x5A);
    }
  }
  return p;
}

TEST(Pixmap, PixelReadsAndWritesStayInside) {
  plat::Pixmap p(3, 2);
  // A new pixmap starts all zero.
  EXPECT_EQ(p.ReadPixel(0, 0), 0u);
  p.WritePixel(2, 1, 0x80112233);
  EXPECT_EQ(p.ReadPixel(2, 1), 0x80112233u);
  // Memory order is R, G, B, A.
  EXPECT_EQ(p.Rgba()[(1 * 3 + 2) * 4 + 0], 0x11);
  EXPECT_EQ(p.Rgba()[(1 * 3 + 2) * 4 + 3], 0x80);
  // Both writes fall outside the 3x2 grid and are dropped; reads outside give 0, and (0,0) stays
  // 0, so nothing wrapped into it.
  p.WritePixel(3, 0, 0xFFFFFFFF);
  p.WritePixel(-1, 0, 0xFFFFFFFF);
  for (int y = -1; y <= 2; ++y) EXPECT_EQ(p.ReadPixel(3, y), 0u);
  EXPECT_EQ(p.ReadPixel(0, 0), 0u);
}

TEST(Pixmap, MaskColourMakesOnlyThatColourTransparent) {
  plat::Pixmap p(3, 1);
  p.WritePixel(0, 0, 0xFFFF00FF);
  p.WritePixel(1, 0, 0xFF10A020);
  p.WritePixel(2, 0, 0xFFFF00FE);
  p.MaskColour(255, 0, 255);
  // The whole RGB value must match; 0xFF00FE differs by one in blue and keeps full alpha.
  EXPECT_EQ(p.ReadPixel(0, 0) >> 24, 0u);
  // The hidden pixel borrows its neighbour's colour so smoothing shows no magenta.
  EXPECT_EQ(p.ReadPixel(0, 0) & 0xFFFFFF, 0x10A020u);
  EXPECT_EQ(p.ReadPixel(1, 0), 0xFF10A020u);
  EXPECT_EQ(p.ReadPixel(2, 0), 0xFFFF00FEu);
}

TEST(Pixmap, PngWriteRoundTripsEveryPixelAndLevel) {
  testsupport::TempDir dir;
  const plat::Pixmap original = Gradient(37, 23);
  for (int level : {0, 5, 9}) {
    const std::string path = dir.Path() + "shot_" + std::to_string(level) + ".png";
    // Each level is written and reloaded, then compared byte for byte including alpha.
    ASSERT_TRUE(plat::SavePixmapPNG(original, path, level));
    const plat::PixmapPtr back = plat::LoadPixmap(path);
    ASSERT_NE(back, nullptr) << level;
    ASSERT_EQ(back->Width(), 37);
    ASSERT_EQ(back->Height(), 23);
    EXPECT_EQ(back->Rgba(), original.Rgba()) << "level " << level;
  }
  // Higher levels may not grow the file.
  EXPECT_LE(std::filesystem::file_size(dir.Path() + "shot_9.png"), std::filesystem::file_size(dir.Path() + "shot_0.png"));
}

TEST(Pixmap, PngPathsTakeEitherSeparator) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir.Path() + "sub");
  // Saved with a backslash and loaded with a slash: both must name the same file.
  ASSERT_TRUE(plat::SavePixmapPNG(Gradient(4, 4), dir.Path() + "sub\\a.png", 5));
  EXPECT_NE(plat::LoadPixmap(dir.Path() + "sub/a.png"), nullptr);
}

TEST(Pixmap, JpegDecodesByContentWhateverTheName) {
  testsupport::TempDir dir;
  const std::string renamed = dir.Path() + "picture.png";
  // The copy keeps JPEG bytes under a .png name; both loads must succeed, so the decoder is chosen
  // from the content.
  std::filesystem::copy_file(kJpegFixture, renamed);
  for (const std::string& path : {kJpegFixture, renamed}) {
    const plat::PixmapPtr p = plat::LoadPixmap(path);
    ASSERT_NE(p, nullptr) << path;
    ASSERT_EQ(p->Width(), 32);
    ASSERT_EQ(p->Height(), 16);
    // Left half red, right half blue, opaque; JPEG is lossy, so roughly.
    const uint32_t left = p->ReadPixel(4, 8), right = p->ReadPixel(27, 8);
    EXPECT_EQ(left >> 24, 0xFFu);
    EXPECT_GT((left >> 16) & 0xFF, 240u);
    EXPECT_LT(left & 0xFF, 16u);
    EXPECT_GT(right & 0xFF, 240u);
    EXPECT_LT((right >> 16) & 0xFF, 16u);
  }
}

TEST(Pixmap, SaveFailsIntoMissingFolderOrForEmptyMap) {
  testsupport::TempDir dir;
  EXPECT_FALSE(plat::SavePixmapPNG(Gradient(2, 2), dir.Path() + "no/such/folder/a.png", 5));
  // A 0x0 map cannot be saved.
  EXPECT_FALSE(plat::SavePixmapPNG(plat::Pixmap(0, 0), dir.Path() + "empty.png", 5));
}

}  // namespace
