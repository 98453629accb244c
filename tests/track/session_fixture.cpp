/*
 * Prepares the shared race globals for session tests and puts them back afterwards. SetUp
 * snapshots the globals it overwrites, opens a fresh starting database and shares one new track
 * between g_CurrentTrack and g_Race.track. TearDown clears the lists and restores the snapshot,
 * and AddShip appends cars to g_Race.
 */
#include "tests/track/session_fixture.h"

#include "fx/screen_message.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_step.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/voice_queue.h"

// Each member's initializer reads its global when the snapshot is made, so the snapshot must be
// created before SetUp changes anything.
struct SessionTest::Saved {
  int clock = g_GameClock, offset = g_PauseOffset, ups = g_UpdatesPerSecond, speed = g_GameSpeed;
  int w = g_ScreenW, h = g_ScreenH, raceType = g_RaceType, debug = g_Debug, step = g_Race.countdown;
  int raceNumber = g_RaceNumber, laps = g_Laps;
  float banner = g_BannerAlpha;
};

void SessionTest::SetUp() {
  saved_ = std::make_shared<Saved>();
  ASSERT_TRUE(InstallStartingDatabase(temp_.Path() + "QB.db"));
  ASSERT_EQ(g_Database.Open(temp_.Path() + "QB.db", 1), 0);
  g_GameClock = 100000;
  // With the fake clock at 1000000 and the game clock at 100000 the offset is 900000, so wall time
  // minus the offset gives back the game clock.
  g_PauseOffset = static_cast<int>(clock_.Now()) - g_GameClock;
  g_UpdatesPerSecond = 60;
  g_GameSpeed = 60;
  g_ScreenW = 800;
  g_ScreenH = 600;
  g_RaceType = 1;
  g_Debug = 0;
  g_Race.countdown = 3;
  g_BannerAlpha = 20.0f;
  g_CurrentTrack = std::make_shared<TTrack>();
  g_Race.track = g_CurrentTrack;
  Track().name = "Lazcon";
  g_PlayMode = TPlayMode::kRacing;
  g_Race.racestatus = 0;
  g_Race.totallaps = 3;
  g_Race.cars.clear();
  l_ScreenMessages.clear();
  g_VoiceQueue.clear();
}

void SessionTest::TearDown() {
  g_Race.cars.clear();
  g_CurrentTrack.reset();
  g_Race.track.reset();
  l_ScreenMessages.clear();
  g_VoiceQueue.clear();
  g_Database.Close();
  const Saved& s = *saved_;
  g_GameClock = s.clock;
  g_PauseOffset = s.offset;
  g_UpdatesPerSecond = s.ups;
  g_GameSpeed = s.speed;
  g_ScreenW = s.w;
  g_ScreenH = s.h;
  g_RaceType = s.raceType;
  g_Debug = s.debug;
  g_Race.countdown = s.step;
  g_RaceNumber = s.raceNumber;
  g_Laps = s.laps;
  g_BannerAlpha = s.banner;
}

TCarPtr SessionTest::AddShip(int id, const std::string& name, int controller) {
  auto car = std::make_shared<TCar>();
  car->id = id;
  car->name = name;
  car->controller = controller;
  car->randno = id;
  // Taken before Add, so the first ship gets position 1 and the third gets position 3.
  car->position = static_cast<int>(g_Race.cars.size()) + 1;
  g_Race.Add(car);
  return car;
}
