// The editor's palette: its order, pages, choice and names, with a mouse of
// the test's own.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "tests/support/headless_window.h"
#include "view/editor_palette.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;

// Clicks waiting per button; asking takes them, as the real mouse does.
struct FakeClicks {
  std::map<int, int> pending;
  std::function<int(int)> Hit() {
    return [this](int button) { return std::exchange(pending[button], 0); };
  }
};

// A tile set of bare names: Track_1.png .. Track_<tracks>.png and
// Object_1.png .. Object_<objects>.png.
TTileSet Named(int tracks, int objects) {
  TTileSet set;
  const auto add = [](std::vector<TTile>& tiles, const std::string& prefix, int count) {
    for (int i = 1; i <= count; ++i) {
      TTile tile;
      tile.id = i - 1;
      tile.name = prefix + std::to_string(i) + ".png";
      tiles.push_back(tile);
    }
  };
  add(set.tracktile_array, "Track_", tracks);
  add(set.objecttile_array, "Object_", objects);
  return set;
}

int SlotY(int slot) { return kPaletteSlot + slot * kPaletteSlot + 5; }

TEST(EditorPalette, GridAndStartTilesLeadThePalette) {
  const TTileSet set = Named(21, 16);
  // The three grid tiles (indices 9..11) and the start line (8) first.
  const std::vector<int> order = PaletteOrder(set, 2);
  ASSERT_EQ(order.size(), 21u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), (std::vector<int>{9, 10, 11, 8, 0, 1}));
  EXPECT_EQ(order.back(), 20);
  const std::vector<int> pads = PaletteOrder(set, 3);
  EXPECT_EQ(pads.front(), 0);
  EXPECT_EQ(pads.back(), 15);
  EXPECT_TRUE(PaletteOrder(set, 5).empty());
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(PaletteEntryAt(set, 2, 0, 770, SlotY(slot), kScreenW, kScreenH), order[static_cast<size_t>(slot)]);
  }
}

TEST(EditorPalette, TurnsPagesAndChoosesTiles) {
  const TTileSet set = Named(21, 16);
  EditorPalette palette;
  EXPECT_EQ(TilesPerPageFor(600), 8);
  EXPECT_EQ(TilesPerPageFor(1080), 15);
  EXPECT_EQ(TilesPerPageFor(100), 1);  // never zero slots
  EXPECT_EQ(PalettePages(21, 8), 3);
  EXPECT_EQ(PalettePages(16, 8), 3);
  FakeClicks mouse;
  const auto update = [&](int layer, int x, int y) {
    HandlePaletteMouse(palette, set, layer, x, y, kScreenW, kScreenH, mouse.Hit());
  };

  // 21 tiles: pages 0, 1, 2, then back to 0; a left click on the top slot turns too.
  for (int expected : {1, 2, 0}) {
    mouse.pending[2] = 1;
    update(2, 770, 300);
    EXPECT_EQ(palette.page, expected);
  }
  mouse.pending[1] = 1;
  update(2, 770, 10);
  EXPECT_EQ(palette.page, 1);
  EXPECT_EQ(mouse.pending[1], 0);

  // Slot 2 of page 1 is the 11th entry shown: index 10 - 4 + 4 ... the order decides.
  mouse.pending[1] = 1;
  update(2, 770, SlotY(2));
  EXPECT_EQ(palette.selected, PaletteOrder(set, 2)[10]);

  // Page 2 holds entries 16..20: slot 6 is empty and chooses nothing.
  mouse.pending[2] = 1;
  update(2, 770, 300);
  ASSERT_EQ(palette.page, 2);
  const int chosen = palette.selected;
  mouse.pending[1] = 1;
  update(2, 770, SlotY(6));
  EXPECT_EQ(palette.selected, chosen);
  EXPECT_EQ(mouse.pending[1], 0);

  // Clicks away from the palette column stay for the editor.
  mouse.pending[1] = 1;
  mouse.pending[2] = 1;
  update(2, 700, 10);
  EXPECT_EQ(mouse.pending[1], 1);
  EXPECT_EQ(mouse.pending[2], 1);
  EXPECT_EQ(palette.page, 2);
  mouse.pending.clear();

  // 16 objects: pages 0, 1 and an empty 2.
  palette.page = 0;
  for (int expected : {1, 2, 0}) {
    mouse.pending[2] = 1;
    update(3, 799, 599);
    EXPECT_EQ(palette.page, expected);
  }
  // A layer without a palette: the right click turns 0 to 1 and straight back.
  mouse.pending[2] = 1;
  update(5, 770, 300);
  EXPECT_EQ(palette.page, 0);
  EXPECT_EQ(mouse.pending[2], 0);
}

// Every entry of the game's own palettes has a name a player can read, and
// the small starting-grid and start tiles carry a mark.
TEST(EditorPalette, StockEntriesHaveNamesAndMarks) {
  testsupport::HeadlessWindow window(800, 600);
  ASSERT_TRUE(window.Ok());
  const auto set = TTileSet::Create();
  for (int layer : {2, 3}) {
    for (const int tile : PaletteOrder(*set, layer)) {
      const std::string name = PaletteItemName(*set, layer, tile);
      EXPECT_FALSE(name.empty()) << tile;
      EXPECT_EQ(name.find(".png"), std::string::npos) << name;
    }
  }
  const std::vector<int> order = PaletteOrder(*set, 2);
  ASSERT_GE(order.size(), 4u);
  std::vector<std::string> marks;
  for (size_t i = 0; i < 4; ++i) marks.push_back(PaletteSlotMark(*set, 2, order[i]));
  EXPECT_EQ(marks, (std::vector<std::string>{"1-4", "5-8", "9-12", "Start"}));
  EXPECT_EQ(PaletteItemName(*set, 2, order[0]), "Starting grid 1-4");
  EXPECT_EQ(PaletteSlotMark(*set, 2, 0), "");
  EXPECT_EQ(PaletteItemName(*set, 3, 0), "Boost pad");
}

}  // namespace
