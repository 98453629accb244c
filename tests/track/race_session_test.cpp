// The race session while a race runs: the countdown, pausing and the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fx/screen_message.h"
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "progress/ship_stats.h"
#include "progress/sql_values.h"
#include "race/race_step.h"
#include "session/play_mode.h"
#include "session/race_engine_hook.h"
#include "session/race_session.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "tests/shell/recording_channel.h"
#include "tests/support/gui_driver.h"
#include "tests/support/headless_window.h"
#include "tests/support/input_events.h"
#include "tests/track/session_fixture.h"
#include "view/track_view.h"

namespace {

// Windows-style virtual key codes for Escape and Ctrl.
constexpr int kEscape = 27;
constexpr int kCtrl = 17;

// The texts of the screen messages, in the order they are listed.
std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const TScreenMessage& m : l_ScreenMessages) texts.push_back(m.message);
  return texts;
}

// One race update ending at a game-clock time, as the race engine runs it:
// the step, the game's answer to its events, a frame.
void UpdateAt(int clock) {
  // The clock is set one update step back because the step advances it by one step (50000 becomes
  // 50016 below), so the update ends at clock.
  g_Race.clock = clock - g_UpdateStep;
  PlayRaceEvents(g_Race, StepRace({}));
  DrawRaceInfo();
}

// Pressing, releasing and then polling leaves a key hit for the next CheckRaceKeys.
void Tap(const testsupport::InputEvents& input, int vk) {
  input.Key(vk, true);
  input.Key(vk, false);
  plat::PollSystem();
}

// The race engine installed for a test: it records the track as a race
// starts and returns at once.
struct EngineSpy {
  // The installed function keeps a pointer to this spy, so the spy must outlive every StartRace
  // call; it records the play mode, status and lap count the engine sees at its start.
  EngineSpy() {
    SetRaceEngine([this] {
      ++runs;
      mode = g_PlayMode;
      racestatus = g_Race.racestatus;
      totallaps = g_Race.totallaps;
    });
  }
  // Uninstalls the engine so later tests do not reach a destroyed spy.
  ~EngineSpy() { SetRaceEngine(nullptr); }
  int runs = 0, racestatus = -1, totallaps = -1;
  TPlayMode mode = TPlayMode::kNone;
};

// Each race tune fades out the one before, a frame at a time until its
// volume is down: on a fake clock every frame moves the clock on.
struct MusicOnFakeClock {
  explicit MusicOnFakeClock(testsupport::FakeClock& clock) {
    // Each fade frame moves the fake clock on by 20 ms, so a fade finishes without real waiting;
    // the clock must outlive this object.
    SetMusicFadeFrame([&clock] { clock.Advance(20); });
  }
  ~MusicOnFakeClock() {
    SetMusicFadeFrame(nullptr);
    // Drops the music channel the races opened.
    chn_Music.reset();
  }
};

}  // namespace

TEST_F(SessionTest, CountdownFromGameClock100000) {
  testsupport::HeadlessWindow window(800, 600);
  LoadVoiceSounds();
  ASSERT_TRUE(snd_Voice3 && snd_Voice2 && snd_Voice1 && snd_VoiceGo);
  const auto music = std::make_shared<RecordingChannel>();
  // Starts paused so the start signal can be seen to unpause it.
  music->paused = true;
  const plat::ChannelPtr savedMusic = chn_Music;
  chn_Music = music;
  const TCarPtr human = AddShip(1, "Ranger", 1);

  struct Step {
    int clock;
    std::vector<std::string> messages;
    int racestatus;
  };
  const std::string go = TLocale::getText("GO!");
  // Each count shows only strictly after its second: "3" after +3000, "2" after +4000, "1" after
  // +5000 and "GO!" after +6000, with racestatus turning 1 at that update.
  const std::vector<Step> steps = {
      {100000, {}, 0},                   // the first update starts the pre-start
      {103000, {}, 0},                   // not yet past +3000
      {103001, {"3"}, 0},
      {104000, {"3"}, 0},
      {104001, {"3", "2"}, 0},
      {105001, {"3", "2", "1"}, 0},
      {106000, {"3", "2", "1"}, 0},      // not yet past +6000
      {106017, {"3", "2", "1", go}, 1},  // the start signal
      {106033, {"3", "2", "1", go}, 1},  // and only once
  };
  for (const Step& step : steps) {
    UpdateAt(step.clock);
    EXPECT_EQ(MessageTexts(), step.messages) << step.clock;
    EXPECT_EQ(g_Race.racestatus, step.racestatus) << step.clock;
  }
  // The grid start is the clock of the first update.
  EXPECT_EQ(g_Race.gridstarttime, 100000);
  EXPECT_EQ(g_Race.racestarttime, 106017) << "the clock of the update that gave the signal";
  // One voice per message, in the same order.
  EXPECT_EQ(g_VoiceQueue, (std::deque<plat::SoundPtr>{snd_Voice3, snd_Voice2, snd_Voice1, snd_VoiceGo}));
  for (const TScreenMessage& m : l_ScreenMessages) {
    // x is half the 800-wide window.
    EXPECT_EQ(m.x, 400);
    EXPECT_EQ(m.y, 200);
    EXPECT_EQ(m.delaytime, 750);
    EXPECT_FLOAT_EQ(m.scl, 2.0f);
  }
  EXPECT_FALSE(music->paused) << "the race tune starts with the signal";
  // The countdown is back at 3 for the next race.
  EXPECT_EQ(g_Race.countdown, 3) << "ready for the next race";
  EXPECT_FLOAT_EQ(g_BannerAlpha, 10.0f);
  EXPECT_GT(human->shieldalpha, 0.9f) << "the player's ship glows on the grid";
  // The saved channel is put back for the tests that follow.
  chn_Music = savedMusic;
}

TEST_F(SessionTest, DebugOneStartsAtOnceAndPausedCountdownWaits) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::InputEvents input;
  input.ReleaseAllKeys();
  AddShip(1, "Ranger", 1);
  UpdateAt(100000);

  // Paused, the countdown holds even though the engine runs on.
  g_PlayMode = TPlayMode::kPaused;
  // Racing, 105500 would already have shown "3" and "2".
  UpdateAt(105500);
  EXPECT_TRUE(l_ScreenMessages.empty());
  EXPECT_EQ(g_Race.countdown, 3);
  g_PlayMode = TPlayMode::kRacing;

  Tap(input, '1');
  CheckRaceKeys(Track());
  // Without debug the key does nothing, even at an update after the tap.
  UpdateAt(100500);
  EXPECT_EQ(g_Race.racestatus, 0) << "1 starts a race only with debug on";
  g_Debug = 1;
  Tap(input, '1');
  CheckRaceKeys(Track());
  // With debug on, the race starts at the next update's clock and shows only "GO!", skipping "3",
  // "2" and "1".
  UpdateAt(100600);
  EXPECT_EQ(g_Race.racestatus, 1);
  EXPECT_EQ(g_Race.racestarttime, 100600);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{TLocale::getText("GO!")});
}

TEST_F(SessionTest, APauseStopsTheRaceClock) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  g_Race.clock = 50000;
  g_Race.racestatus = 1;

  PauseRace();
  EXPECT_EQ(g_PlayMode, TPlayMode::kPaused);
  EXPECT_EQ(gui::CurrentScreenName(), "screen_racepaused");
  // Seven seconds of the race engine's updates while the pause screen shows.
  for (int i = 0; i < 7 * 62; ++i) EXPECT_TRUE(StepRace({}).empty());
  EXPECT_EQ(g_Race.clock, 50000);
  PauseRace();
  EXPECT_EQ(g_PlayMode, TPlayMode::kRacing);
  StepRace({});
  // The first step after resuming moves the clock on by exactly one step, 16 ms.
  EXPECT_EQ(g_GameClock, 50016) << "and runs on from there, one step an update";
}

TEST_F(SessionTest, PauseAndResumeKeys) {
  testsupport::HeadlessWindow window(800, 600);
  testsupport::GuiDriver driver;
  testsupport::InputEvents input;
  input.ReleaseAllKeys();
  const TCarPtr human = AddShip(1, "Ranger", 1);

  struct Case {
    const char* what;
    TPlayMode mode;
    const char* screen;  // shown before the key, when paused
    bool raceOver;
    TPlayMode modeAfter;
  };
  constexpr TPlayMode kRacing = TPlayMode::kRacing, kPaused = TPlayMode::kPaused;
  // Escape toggles the pause only from the pause screen or the race itself; an options screen over
  // the pause keeps it, and once the player's ship is wrecked Escape does not pause.
  for (const Case& c : {Case{"Escape pauses", kRacing, "", false, kPaused},
                        Case{"Escape resumes", kPaused, "screen_racepaused", false, kRacing},
                        Case{"options over the pause screen keep Escape", kPaused, "screen_options", false, kPaused},
                        Case{"no pause once the player's race is over", kRacing, "", true, kRacing}}) {
    g_PlayMode = c.mode;
    if (*c.screen != '\0') gui::SwitchScreen(c.screen);
    human->damage = c.raceOver ? 100 : 0;
    Tap(input, kEscape);
    CheckRaceKeys(Track());
    EXPECT_EQ(g_PlayMode, c.modeAfter) << c.what;
    // A second check with no new tap must not toggle again, so a hit is used up once read.
    CheckRaceKeys(Track());
    EXPECT_EQ(g_PlayMode, c.modeAfter) << c.what << ": one key, one toggle";
  }
}

TEST_F(SessionTest, DebugKeys) {
  testsupport::InputEvents input;
  input.ReleaseAllKeys();
  const TCarPtr human = AddShip(1, "Ranger", 1);
  g_Race.racestatus = 1;
  Track().SetTrackColour(8);
  // Ctrl is held through the tap and the check, then released and polled so it does not stay down
  // for the next key.
  const auto withCtrl = [&](int vk) {
    input.Key(kCtrl, true);
    Tap(input, vk);
    CheckRaceKeys(Track());
    input.Key(kCtrl, false);
    plat::PollSystem();
  };

  withCtrl('D');
  EXPECT_EQ(human->damage, 0) << "debug keys need debug on";
  Tap(input, 'M');
  CheckRaceKeys(Track());
  // Only Ctrl+M switches debug on or off.
  EXPECT_EQ(g_Debug, 0) << "M alone";
  withCtrl('M');
  EXPECT_EQ(g_Debug, 1);

  human->damage = 90;
  withCtrl('D');
  // From 90 damage Ctrl+D wrecks the ship; from 100 it repairs it to 0.
  EXPECT_EQ(human->damage, 100);
  withCtrl('D');
  EXPECT_EQ(human->damage, 0);
  withCtrl('C');
  // Ctrl+C moves to the next colour, wrapping from 8 back to 1 and setting the matching colour
  // string.
  EXPECT_EQ(Track().i_Colour, 1) << "colour 8 steps round to 1";
  EXPECT_EQ(Track().s_Colour, "$FFFF0000");
  withCtrl('M');
  EXPECT_EQ(g_Debug, 0);
}

TEST_F(SessionTest, StartRaceLoadsTheTrackAndRunsTheEngine) {
  g_CurrentTrack = TTrack::Create();
  g_Race.track = g_CurrentTrack;
  // Twelve ships, with the first made the player's.
  for (int i = 1; i <= 12; ++i) TCar::Create(g_Race, 0, i, ReadShipStats(i));
  TCar::SetHumanRacer(g_Race, 1);
  EngineSpy engine;
  MusicOnFakeClock music(clock_);

  struct Case {
    int raceType;
    int debug;
    int laps;
  };
  // A debug run may ask for fewer laps (only for races counted in laps).
  std::filesystem::create_directories(temp_.Path() + "Settings");
  // The settings file is read from Settings under the data folder, which is pointed at the
  // temporary folder just below.
  std::ofstream(temp_.Path() + "Settings/Engine.ini") << "debuglaps=1\r\n";
  const std::string savedDataDir = g_DataDir;
  g_DataDir = temp_.Path();
  g_Laps = 7;
  // Types 1 and 2 run g_Laps laps, or the debug setting's 1 with debug on; types 3 and 4 always
  // get 99.
  for (const Case& c : {Case{1, 0, 7}, Case{2, 0, 7}, Case{3, 0, 99}, Case{4, 0, 99}, Case{1, 1, 1},
                        Case{2, 1, 1}, Case{3, 1, 99}}) {
    g_RaceType = c.raceType;
    g_Debug = c.debug;
    g_Race.countdown = 1;  // left mid-count by an earlier race
    ASSERT_TRUE(StartRace("Lazcon"));
    EXPECT_EQ(engine.mode, TPlayMode::kRacing);
    EXPECT_EQ(engine.racestatus, 0);
    EXPECT_EQ(engine.totallaps, c.laps) << c.raceType;
    // The countdown is reset to 3 before every start.
    EXPECT_EQ(g_Race.countdown, 3);
  }
  g_DataDir = savedDataDir;
  // One engine run for each of the seven cases.
  EXPECT_EQ(engine.runs, 7);
  EXPECT_EQ(Track().name, "Lazcon");
  EXPECT_EQ(g_Race.gridstarttime, 0) << "the countdown is timed from the first frame";

  // An unknown track gives false, never reaches the engine and leaves no play mode.
  EXPECT_FALSE(StartRace("No_Such_Track"));
  EXPECT_EQ(engine.runs, 7);
  EXPECT_EQ(g_PlayMode, TPlayMode::kNone);
}
