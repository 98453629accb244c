// The quick race's music: the race tune sounds from the start (there is no
// countdown yet) and the title tune returns with the start screen.
#include "ui/quick_race.h"

#include <gtest/gtest.h>

#include "gui/gui.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/seeded_random.h"
#include "track/race_engine_hook.h"
#include "track/track.h"

TEST(QuickRace, RaceTuneFromTheStartTitleTuneAfter) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  testsupport::SeededRandom random;
  InitAudio();  // OpenAL's silent output in the tests
  g_MusicVolume = 0;  // fades end after one frame
  g_MusicHistory = {0, 0, 0, 0};
  g_CurrentTrack = TTrack::Create();
  for (int i = 1; i <= 12; ++i) TCar::Create(0, i);
  PlayMusic(-1);
  ASSERT_TRUE(chn_Music);
  ASSERT_TRUE(chn_Music->Playing());

  for (int race = 1; race <= 2; ++race) {
    int tuneInRace = 0;
    bool soundingInRace = false;
    SetRaceEngine([&] {
      tuneInRace = g_MusicHistory[0];
      soundingInRace = chn_Music && chn_Music->Playing();
    });
    ASSERT_TRUE(StartQuickRace()) << "race " << race;
    EXPECT_GE(tuneInRace, 1) << "race " << race;
    EXPECT_TRUE(soundingInRace) << "race " << race << ": the race tune sounds from the start";
    EXPECT_EQ(g_MusicHistory[0], -1) << "race " << race << ": the title tune is back";
    ASSERT_TRUE(chn_Music);
    EXPECT_TRUE(chn_Music->Playing()) << "race " << race;
    EXPECT_EQ(gui::CurrentScreenName(), "screen_start");
  }

  SetRaceEngine(nullptr);
  chn_Music.reset();
  chn_Effect1.reset();
  chn_Effect2.reset();
  chn_Effect3.reset();
  chn_Effect4.reset();
  g_CurrentTrack.reset();
  l_Cars.reset();
  g_MusicVolume = 1;
}
