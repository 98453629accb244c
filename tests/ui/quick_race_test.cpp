// The quick race's music: the race tune is cued silent over the countdown,
// sounds from "GO!" and the title tune returns with the start screen.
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
    bool soundingOnTheGrid = true;
    bool soundingAfterGo = false;
    SetRaceEngine([&] {
      tuneInRace = g_MusicHistory[0];
      soundingOnTheGrid = chn_Music && chn_Music->Playing();
      // The countdown's frames, from the first one to the start signal.
      const int start = g_GameClock + 1000;  // a grid start time of 0 reads as "not yet"
      for (const int after : {0, 3001, 4001, 5001, 6001}) {
        g_GameClock = start + after;
        g_CurrentTrack->DrawInfo();
      }
      soundingAfterGo = chn_Music && chn_Music->Playing();
    });
    ASSERT_TRUE(StartQuickRace()) << "race " << race;
    EXPECT_GE(tuneInRace, 1) << "race " << race;
    EXPECT_FALSE(soundingOnTheGrid) << "race " << race << ": silent over the countdown";
    EXPECT_TRUE(soundingAfterGo) << "race " << race << ": the race tune starts with GO!";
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
