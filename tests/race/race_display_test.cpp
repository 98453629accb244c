// The player's race display: what each race type shows, that it stays on the
// screen and off the corner map at small and large sizes, and the ladder's
// sliding rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/font.h"
#include "platform/graphics.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/media.h"
#include "shell/startup_media.h"
#include "shell/view_options.h"
#include "tests/race/race_fixture.h"
#include "tests/support/headless_window.h"
#include "tests/support/screen_pixels.h"
#include "view/race_display.h"
#include "view/race_display_layout.h"
#include "view/track_view.h"

namespace {

using testsupport::FindLit;

class RaceDisplayTest : public RaceTest {
protected:
  void SetUp() override {
    RaceTest::SetUp();
    savedW_ = g_ScreenW;
    savedH_ = g_ScreenH;
    savedFont_ = plat::GetFont();
    ForgetRaceDisplay();
  }
  void TearDown() override {
    plat::SetFont(savedFont_);
    g_ScreenW = savedW_;
    g_ScreenH = savedH_;
    g_ShowMiniMap = 1;
    ForgetRaceDisplay();
    RaceTest::TearDown();
  }
  // Media need a window to be drawn into; loaded once one is open.
  static void LoadMedia() {
    plat::SetFont(LoadMediaFont("incbin::Inc/goodtime.ttf", 32, 4));
    LoadShieldImage();
    LoadWeaponMedia();
  }
  // Twelve ships in ranking order; the player's is the last.
  TCarPtr Field() {
    TCarPtr human;
    for (int id = 1; id <= 12; ++id) {
      const TCarPtr car = AddCar(id, id == 12 ? 1 : 0);
      human = car;
    }
    return human;
  }
  static plat::PixmapPtr DisplayFrame(TCar& human) {
    plat::Cls();
    DrawRaceDisplay(human);
    return testsupport::GrabWholeScreen();
  }

private:
  int savedW_ = 0, savedH_ = 0;
  plat::FontPtr savedFont_;
};

TEST_F(RaceDisplayTest, StaysOnTheScreenAndOffTheMap) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{800, 600}, Screen{1024, 768}, Screen{1280, 720}, Screen{1920, 1080}}) {
    for (const int mapCells : {30, 12}) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << ", map " << mapCells << " cells wide");
      testsupport::HeadlessWindow window(s.w, s.h);
      ASSERT_TRUE(window.Ok());
      LoadMedia();
      g_ScreenW = s.w;
      g_ScreenH = s.h;
      world_.cars.clear();
      const TCarPtr human = Field();
      // The widest of everything: lap 98 of 98, an hour's lap, 12th.
      g_GameClock = 5000000;
      world_.totallaps = 98;
      human->lapscomplete = 97;
      human->lapstarttime = g_GameClock - 3599999;
      world_.laprecord = 3599999;
      human->position = 12;
      human->weapon = 10;
      human->damage = 99;
      track_->actualtrackw = (mapCells - 1) * 16;
      track_->actualtrackh = 23 * 16;
      const MiniMapArea map = RaceMiniMapArea(*track_);
      ASSERT_GT(map.w, 0);

      world_.racestatus = 0;  // the ladder's rows in place
      DisplayFrame(*human);
      world_.racestatus = 1;
      const plat::PixmapPtr screen = DisplayFrame(*human);
      EXPECT_GT(FindLit(*screen, 0).count, 2000);
      EXPECT_EQ(FindLit(*screen, map.x, map.y, map.w, map.h, 0).count, 0) << "over the map";
      // Anything touching the edge is likely cut by it.
      EXPECT_EQ(FindLit(*screen, 0, 0, s.w, 2, 0).count, 0) << "top";
      EXPECT_EQ(FindLit(*screen, s.w - 2, 0, 2, s.h, 0).count, 0) << "right";
      EXPECT_EQ(FindLit(*screen, 0, s.h - 2, s.w, 2, 0).count, 0) << "bottom";
      // The lap time's glyphs grow with the screen's height.
      const RaceDisplayLayout l = LayoutRaceDisplay(s.w, s.h, map, 0);
      const auto timeLine = FindLit(*screen, static_cast<int>(l.textX), static_cast<int>(l.timeY), s.w,
                                    static_cast<int>(l.recordY - l.timeY), 0);
      EXPECT_GE(timeLine.maxY - timeLine.minY, s.h / 40) << "tall enough to read at a glance";
    }
  }
}

TEST_F(RaceDisplayTest, RaceTypesHideTheLapCounterAndDamageMeter) {
  testsupport::HeadlessWindow window(800, 600);
  ASSERT_TRUE(window.Ok());
  LoadMedia();
  g_ScreenW = 800;
  g_ScreenH = 600;
  g_ShowMiniMap = 0;
  const TCarPtr human = Field();
  human->lapscomplete = 1;
  human->damage = 40;
  struct Case {
    int raceType, totallaps;
    bool lapCounter, damageMeter;
  };
  // Eliminator and survival race "99 laps"; the eliminator has no damage.
  for (const Case c : {Case{1, 5, true, true}, Case{2, 3, true, true}, Case{3, 99, false, false},
                       Case{4, 99, false, true}}) {
    SCOPED_TRACE(testing::Message() << "race type " << c.raceType);
    world_.type = c.raceType;
    world_.totallaps = c.totallaps;
    const RaceDisplayLayout l = LayoutRaceDisplay(800, 600, {}, 0);
    const plat::PixmapPtr screen = DisplayFrame(*human);
    const int lapLine = FindLit(*screen, static_cast<int>(l.textX), 0, 800, static_cast<int>(l.timeY), 0).count;
    // The meter's lower part: its top is under the weapon container.
    const int meter = FindLit(*screen, static_cast<int>(l.meterX), static_cast<int>(l.weaponY) + 23, 64, 20, 0).count;
    EXPECT_EQ(lapLine > 0, c.lapCounter) << lapLine;
    EXPECT_EQ(meter > 0, c.damageMeter) << meter;
    EXPECT_GT(FindLit(*screen, static_cast<int>(l.textX), static_cast<int>(l.timeY), 800, 60, 0).count, 0)
        << "lap time and record always";
  }
}

TEST_F(RaceDisplayTest, LadderRowsSnapBeforeTheStartThenSlide) {
  testsupport::HeadlessWindow window(800, 600);
  ASSERT_TRUE(window.Ok());
  g_ScreenW = 800;
  g_ScreenH = 600;
  const TCarPtr first = AddCar(1, 0);
  const TCarPtr human = AddCar(2, 1);
  const TCarPtr third = AddCar(3, 0);
  EXPECT_EQ(human->orderposy, 600) << "a new ship's row starts at the screen's foot";
  world_.racestatus = 0;
  DrawRaceDisplay(*human);
  EXPECT_EQ(first->orderposy, 124);
  EXPECT_EQ(human->orderposy, 149);
  EXPECT_EQ(third->orderposy, 174);

  // The player overtakes: one pixel a frame at step factor 1, never past the row.
  world_.racestatus = 1;
  world_.cars = {human, first, third};
  DrawRaceDisplay(*human);
  EXPECT_EQ(human->orderposy, 148);
  EXPECT_EQ(first->orderposy, 125);
  EXPECT_EQ(third->orderposy, 174);
  for (int frame = 2; frame <= 30; ++frame) DrawRaceDisplay(*human);
  EXPECT_EQ(human->orderposy, 124);
  EXPECT_EQ(first->orderposy, 149);

  // Twice the game speed slides twice as fast; on a 1080-line screen rows
  // and slide grow by half.
  g_GameSpeed = 120;
  g_ScreenW = 1920;
  g_ScreenH = 1080;
  world_.cars = {first, human, third};
  DrawRaceDisplay(*human);
  EXPECT_EQ(first->orderposy, 149 + 3);
  EXPECT_EQ(human->orderposy, 124 + 3);
  for (int frame = 0; frame < 40; ++frame) DrawRaceDisplay(*human);
  EXPECT_EQ(first->orderposy, 186);
  EXPECT_EQ(human->orderposy, 223.5f);
  EXPECT_EQ(third->orderposy, 261);
}

}  // namespace
