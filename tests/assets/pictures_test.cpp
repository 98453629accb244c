// The generated pictures as the game will load them: present, decodable,
// of the sizes the drawing code relies on, and with terrain patterns the
// ship physics can read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "tests/support/stock_catalogue.h"
#include "trackbuild/tile_catalogue.h"

namespace {

// Tiles as the tile set picks them from a folder listing.
std::vector<std::string> TileNames(const std::string& folder) {
  // Keeps the .png names that contain neither "Pat" nor "Mini", in ListDir's order. The tile-index
  // tests below depend on that order.
  std::vector<std::string> names;
  for (const std::string& n : plat::ListDir(folder)) {
    if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".png") == 0 && n.find("Pat") == std::string::npos &&
        n.find("Mini") == std::string::npos)
      names.push_back(n);
  }
  return names;
}

TEST(Pictures, EveryLoadedPictureDecodes) {
  struct Case {
    std::string path;
    int width, height;  // 0: any size
  };
  // Each path is used as written, with the incbin:: prefix and the backslashes, so every picture
  // is checked in the form the game loads it.
  std::vector<Case> cases = {
      {"incbin::Inc/Splash1.jpg", 800, 600},
      {"incbin::Inc/Flare.png", 0, 0},
      {"incbin::Inc/glowing_dot.png", 0, 0},
      {"Media\\Weapons\\Shield.png", 0, 0},
      {"Media\\Interface\\Star.png", 0, 0},
      {"Media/Weapons/Container.png", 0, 0},
      {"Media/Weapons/DamageMeter.png", 64, 26},  // the damage bar is filled at (7, 13), 50 x 6
      {"Media/Weapons/Flare.png", 0, 0},
      {"Media/Weapons/Spark.png", 0, 0},
      {"Media/Weapons/Bits.png", 16, 4},  // four 4 x 4 frames
      {"Skin/Graphics/Buttons/LogoQB.png", 0, 0},
      {"Skin/Graphics/Buttons/QuitSmall.png", 16, 16},
  };
  for (const char* w : {"Laser", "Plasma", "Mine", "Missile", "Cannon", "Bomb", "Plasma3", "Laser3", "Turbo",
                        "WeaponShield"})
    cases.push_back({std::string("Media/Weapons/") + w + ".png", 0, 0});
  for (const char* m : {"Super", "Gold", "Silver", "Bronze", "PadLock"})
    cases.push_back({std::string("Media/Interface/") + m + ".png", 0, 0});
  // The twelve ship pictures, each 40 x 40.
  for (int id = 1; id <= 12; ++id) cases.push_back({"Media/Cars/Car_" + std::to_string(id) + ".png", 40, 40});
  for (const char* c : {"normal", "mouseover", "mousedown", "caret"})
    cases.push_back({std::string("Skin/graphics/cursors/") + c + ".png", 32, 32});
  // One flag picture for each of the four language codes, each 60 x 40.
  for (const char* code : {"en", "de", "fr", "es"})
    cases.push_back({std::string("Media/Nations/NationIm_") + code + ".png", 60, 40});

  for (const Case& c : cases) {
    const plat::PixmapPtr pix = plat::LoadPixmap(c.path);
    // A missing picture stops the test at once. Size mismatches use EXPECT, so every one of them
    // is reported.
    ASSERT_NE(pix, nullptr) << c.path;
    if (c.width > 0) {
      EXPECT_EQ(pix->Width(), c.width) << c.path;
      EXPECT_EQ(pix->Height(), c.height) << c.path;
    }
  }
}

TEST(Pictures, TrackFolderListsTheCatalogueInIndexOrder) {
  // Track files store tile indices, so the listing must give every tile the
  // index of its catalogue entry: the grid tiles 9, 10 and 11.
  const std::vector<std::string> names = TileNames("Media/Tiles/Track/");
  const auto& tiles = testsupport::StockCatalogue().tiles;
  // The counts must match first, so that every catalogue index can be looked up in names.
  ASSERT_EQ(names.size(), tiles.size());
  for (const auto& tile : tiles) {
    ASSERT_LT(tile.Index(), static_cast<int>(names.size()));
    EXPECT_EQ(names[tile.Index()], tile.FileName());
  }
  // Indices run one below the file number, for example Track_10 at 9 and Track_18 at 17.
  EXPECT_EQ(names[9], "Track_10.png");
  EXPECT_EQ(names[10], "Track_11.png");
  EXPECT_EQ(names[11], "Track_12.png");
  EXPECT_EQ(names[17], "Track_18.png");
}

TEST(Pictures, TileCompanionsHaveTheTileLayout) {
  for (const auto& tile : testsupport::StockCatalogue().tiles) {
    const std::string dir = "Media/Tiles/Track/";
    // The tile picture and its pattern share the pixel size taken from the catalogue cell. The
    // minimap picture is 16 pixels per cell, so a 2-cell tile gives 32 x 32.
    const int size = tile.SizePixels(testsupport::StockCatalogue().cell);
    const auto img = plat::LoadPixmap(dir + tile.FileName());
    const auto pat = plat::LoadPixmap(dir + "Pat" + tile.FileName());
    const auto mini = plat::LoadPixmap(dir + "Mini" + tile.FileName());
    ASSERT_TRUE(img && pat && mini) << tile.FileName();
    EXPECT_EQ(img->Width(), size);
    EXPECT_EQ(img->Height(), size);
    EXPECT_EQ(pat->Width(), size);
    EXPECT_EQ(pat->Height(), size);
    EXPECT_EQ(mini->Width(), tile.cells * 16);
    EXPECT_EQ(mini->Height(), tile.cells * 16);
  }
}

TEST(Pictures, PatternsUseOnlyTerrainColours) {
  // The four opaque colours a pattern may hold. road counts every pixel that is not black, so each
  // pattern must have at least one.
  const std::set<uint32_t> allowed = {0xFF000000, 0xFF808080, 0xFFFF0000, 0xFF00FF00};
  for (const auto& tile : testsupport::StockCatalogue().tiles) {
    const auto pat = plat::LoadPixmap("Media/Tiles/Track/Pat" + tile.FileName());
    ASSERT_NE(pat, nullptr) << tile.FileName();
    int stray = 0, road = 0;
    for (int y = 0; y < pat->Height(); ++y)
      for (int x = 0; x < pat->Width(); ++x) {
        const uint32_t p = pat->ReadPixel(x, y);
        stray += allowed.count(p) == 0;
        road += p != 0xFF000000;
      }
    EXPECT_EQ(stray, 0) << tile.FileName();
    EXPECT_GT(road, 0) << tile.FileName();
  }
}

TEST(Pictures, GridSlotsLieOnTarmac) {
  // The whole ship circle (radius 13.5) of each slot must be on tarmac, or a
  // ship would start on the scraping border.
  for (const auto& tile : testsupport::StockCatalogue().tiles) {
    // Only tiles with a starting grid (gridfirst not zero) have slots to check.
    if (tile.gridfirst == 0) continue;
    const auto pat = plat::LoadPixmap("Media/Tiles/Track/Pat" + tile.FileName());
    ASSERT_NE(pat, nullptr) << tile.FileName();
    for (const auto& slot : tile.slots) {
      // k = -1 checks the slot centre (r = 0). k = 0..15 checks 16 points on the circle, 22.5
      // degrees apart.
      for (int k = -1; k < 16; ++k) {
        const double a = k * 3.14159265358979 / 8;
        const double r = k < 0 ? 0 : 13.5;
        const int x = static_cast<int>(slot.x + r * std::cos(a));
        const int y = static_cast<int>(slot.y + r * std::sin(a));
        const uint32_t p = pat->ReadPixel(std::max(0, x), y);  // the last slot's circle reaches the border
        // Either of the two accepted colours counts as tarmac here; black or green fails.
        EXPECT_TRUE(p == 0xFF808080 || p == 0xFFFF0000) << tile.FileName() << " at " << x << "," << y;
      }
    }
  }
}

TEST(Pictures, PitLaneTileIsGreenAndOthersAreNot) {
  for (const auto& tile : testsupport::StockCatalogue().tiles) {
    const auto pat = plat::LoadPixmap("Media/Tiles/Track/Pat" + tile.FileName());
    ASSERT_NE(pat, nullptr);
    // Only the middle column is scanned. A green pixel there is expected only on the tile with
    // index 17, the pit lane.
    const int mid = pat->Width() / 2;
    bool green = false;
    for (int y = 0; y < pat->Height(); ++y) green = green || pat->ReadPixel(mid, y) == 0xFF00FF00;
    EXPECT_EQ(green, tile.Index() == 17) << tile.FileName();
  }
}

TEST(Pictures, ObjectFolderStartsWithBoostAndWeaponPads) {
  // The listing order gives the object index, so the first two names fix indices 0 and 1.
  const std::vector<std::string> names = TileNames("Media/Tiles/Objects/");
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Object_1.png");  // index 0: boost pad
  EXPECT_EQ(names[1], "Object_2.png");  // index 1: weapon pad
  for (const auto& n : names) EXPECT_NE(plat::LoadPixmap("Media/Tiles/Objects/" + n), nullptr) << n;
}

}  // namespace

namespace {

TEST(Pictures, NoPictureHasHolesOfTheMaskColour) {
  // Pictures are loaded with magenta (255, 0, 255) as the see-through
  // colour; a drawn pixel of exactly that colour would become a hole.
  int checked = 0;
  for (const char* root : {"Media", "Skin", "Inc"}) {
    // A missing root is skipped, but more than 100 pictures must be checked in all, so an empty
    // tree still fails.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string path = entry.path().generic_string();
      // generic_string gives '/' separators, so the extension test and the messages look the same
      // on every platform.
      if (!entry.is_regular_file() || (path.ends_with(".png") == false && path.ends_with(".jpg") == false)) continue;
      const auto pix = plat::LoadPixmap(path);
      ASSERT_NE(pix, nullptr) << path;
      int holes = 0;
      for (int y = 0; y < pix->Height(); ++y)
        for (int x = 0; x < pix->Width(); ++x) {
          const uint32_t p = pix->ReadPixel(x, y);
          // Only pixels with a non-zero alpha count; a magenta pixel with alpha 0 is see-through
          // already.
          holes += (p >> 24) != 0 && (p & 0xFFFFFF) == 0xFF00FF;
        }
      EXPECT_EQ(holes, 0) << path;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
