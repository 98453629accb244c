#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/quit_signal.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "tests/shell/recording_channel.h"
#include "tests/support/headless_window.h"
#include "tests/support/ogg_maker.h"
#include "tests/support/seeded_random.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes a short tone as an Ogg file in the temporary folder and loads it; a failed write is
// reported, and the caller asserts that the load gave a sound.
plat::SoundPtr Tone(const testsupport::TempDir& dir, const std::string& name) {
  const std::string path = dir.Path() + name;
  EXPECT_TRUE(plat::WriteBinaryFile(path, testsupport::ToneOgg(0.05)));
  return plat::LoadSound(path, false);
}

}  // namespace

TEST(VoiceQueue, LinesPlayOneAfterAnotherInOrder) {
  testsupport::TempDir dir;
  const auto channel = std::make_shared<RecordingChannel>();
  chn_Effect3 = channel;
  g_EffectsVolume = 0.7f;
  const plat::SoundPtr a = Tone(dir, "a.ogg"), b = Tone(dir, "b.ogg"), c = Tone(dir, "c.ogg");
  ASSERT_TRUE(a && b && c);
  // The null entry must never reach Play: the played list below only ever holds a, b and c.
  g_VoiceQueue = {a, nullptr, b, c};  // a line whose file was missing is skipped

  UpdateVoiceQueue();
  EXPECT_EQ(channel->played, std::vector<plat::SoundPtr>{a});
  // Voice lines are expected at rate 0.9 and at the effects volume set above, given once per line.
  EXPECT_FLOAT_EQ(channel->rate, 0.9f);
  EXPECT_EQ(channel->volumes, std::vector<float>{0.7f});
  for (int update = 0; update < 5; ++update) UpdateVoiceQueue();  // a still speaking
  EXPECT_EQ(channel->played.size(), 1u);

  // Clearing playing stands for the sound running out, since RecordingChannel never finishes by
  // itself.
  channel->playing = false;
  UpdateVoiceQueue();
  UpdateVoiceQueue();  // one line per update at most, and b is now speaking
  EXPECT_EQ(channel->played, (std::vector<plat::SoundPtr>{a, b}));
  channel->playing = false;
  UpdateVoiceQueue();
  channel->playing = false;
  UpdateVoiceQueue();
  EXPECT_EQ(channel->played, (std::vector<plat::SoundPtr>{a, b, c}));
  // The queue is empty only after the last line has been started and has finished.
  EXPECT_TRUE(g_VoiceQueue.empty());
  chn_Effect3.reset();
}

TEST(GuiSounds, PlayOnTheFourthChannelWhenItIsFree) {
  testsupport::TempDir dir;
  const auto channel = std::make_shared<RecordingChannel>();
  chn_Effect4 = channel;
  snd_Click = Tone(dir, "click.ogg");
  snd_Open = Tone(dir, "open.ogg");
  // The expected list shows the mapping: a popup opening or closing plays snd_Open, a select plays
  // snd_Click, and a mouse-over plays nothing.
  PlayGuiSound(gui::kEventPopupOpened);
  PlayGuiSound(gui::kEventSelect);  // busy: not played
  channel->playing = false;
  PlayGuiSound(gui::kEventSelect);
  channel->playing = false;
  PlayGuiSound(gui::kEventPopupClosed);
  channel->playing = false;
  PlayGuiSound(gui::kEventMouseOver);
  EXPECT_EQ(channel->played, (std::vector<plat::SoundPtr>{snd_Open, snd_Click, snd_Open}));
  chn_Effect4.reset();
  snd_Click.reset();
  snd_Open.reset();
}

class MusicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every read of the clock moves it on, so fades end without waiting.
    plat::SetClockSource([this] { return now_ += tick_; });
    g_MusicVolume = 0;  // fades then stop after one frame
    g_MusicHistory = {0, 0, 0, 0};
    chn_Music.reset();
  }
  void TearDown() override {
    plat::SetClockSource({});
    chn_Music.reset();
  }

  testsupport::HeadlessWindow window_{80, 60};
  testsupport::SeededRandom random_;
  int64_t now_ = 0;
  int64_t tick_ = 1;
};

TEST_F(MusicTest, RaceTunesAvoidTheLastFourAskedFor) {
  std::vector<int> tunes;
  for (int race = 0; race < 24; ++race) {
    // PlayMusic(0) asks for a race tune; the chosen tune is recorded newest first in
    // g_MusicHistory[0].
    PlayMusic(0);
    const int tune = g_MusicHistory[0];
    ASSERT_GE(tune, 1);
    ASSERT_LE(tune, 8);
    for (size_t back = 1; back <= 4 && back <= tunes.size(); ++back) {
      EXPECT_NE(tune, tunes[tunes.size() - back]) << "race " << race;
    }
    tunes.push_back(tune);
  }
  // Nothing more is excluded: over the races the fifth back repeats sometimes.
  int repeats = 0;
  // With the seeded random source, 24 races of tunes 1 to 8 give at least one tune equal to the
  // one five races back.
  for (size_t i = 5; i < tunes.size(); ++i) repeats += tunes[i] == tunes[i - 5];
  EXPECT_GT(repeats, 0);
}

TEST_F(MusicTest, TitleTuneCountsInTheHistory) {
  std::vector<int> raceTunes;
  for (int round = 0; round < 12; ++round) {
    PlayMusic(0);
    raceTunes.push_back(g_MusicHistory[0]);
    // The title tune is stored as -1. After race r(i) and a title, the history is {-1, r(i), -1,
    // r(i-1)}, so only the last two race tunes are excluded next time.
    PlayMusic(-1);
    EXPECT_EQ(g_MusicHistory[0], -1);
    EXPECT_EQ(g_MusicTitle, "Searching For M : Quorbit Synth Ensemble");
  }
  for (size_t i = 2; i < raceTunes.size(); ++i) {
    EXPECT_NE(raceTunes[i], raceTunes[i - 1]);
    EXPECT_NE(raceTunes[i], raceTunes[i - 2]);
  }
}

TEST_F(MusicTest, TitleTunePlaysAtOnceRaceTunesWaitForTheStart) {
  PlayMusic(-1);
  ASSERT_TRUE(chn_Music);
  const plat::ChannelPtr title = chn_Music;
  PlayMusic(3);
  EXPECT_NE(chn_Music, title) << "every tune gets a new channel";
  EXPECT_FALSE(title->Playing()) << "the tune before is stopped";
  EXPECT_EQ(g_MusicTitle, "Fusion Drive : Quorbit Synth Ensemble");
  // The new entry shifts the older ones along: {-1, 0, 0, 0} becomes {3, -1, 0, 0}.
  EXPECT_EQ(g_MusicHistory, (std::array<int, 4>{3, -1, 0, 0}));
}

TEST_F(MusicTest, FadeLowersTheVolumeToZeroThenStops) {
  const auto channel = std::make_shared<RecordingChannel>();
  channel->playing = true;
  chn_Music = channel;
  g_MusicVolume = 1;
  tick_ = 9;  // a step every frame or two: the frames are flipped in real time
  FadeMusic();
  ASSERT_FALSE(channel->volumes.empty());
  // Checking the reversed list is sorted ascending means the volumes never rise from one step to
  // the next.
  EXPECT_TRUE(std::is_sorted(channel->volumes.rbegin(), channel->volumes.rend())) << "never gets louder";
  EXPECT_FLOAT_EQ(channel->volumes.back(), 0);
  const std::set<float> steps(channel->volumes.begin(), channel->volumes.end());
  // Starting from 1, falling about 0.01 a step gives about 100 distinct volumes, the last of them
  // 0.
  EXPECT_GE(steps.size(), 100u);  // about 0.01 every 16 ms
  EXPECT_LE(steps.size(), 102u);
  EXPECT_EQ(channel->stops, 1);
  EXPECT_FALSE(channel->Playing());

  const auto silent = std::make_shared<RecordingChannel>();
  chn_Music = silent;
  g_MusicVolume = 0;
  FadeMusic();
  // At zero volume the fade sets the volume once and stops the channel once.
  EXPECT_EQ(silent->volumes.size(), 1u) << "music off: one frame, then stop";
  EXPECT_EQ(silent->stops, 1);
}

// A damaged stored volume must not make the fade endless: the steps start
// from at most full volume, and NaN or a negative volume stop at once.
TEST_F(MusicTest, FadeFromADamagedVolumeStillEnds) {
  // Huge, infinite, NaN and negative volumes: each fade must stay within 102 steps, give only
  // volumes in [0, 1] and stop once.
  for (const float damaged : {1e30f, std::numeric_limits<float>::infinity(), std::nanf(""), -5.0f}) {
    const auto channel = std::make_shared<RecordingChannel>();
    channel->playing = true;
    chn_Music = channel;
    g_MusicVolume = damaged;
    tick_ = 17;  // one step every frame
    FadeMusic();
    EXPECT_LE(channel->volumes.size(), 102u) << damaged;
    for (const float v : channel->volumes) EXPECT_TRUE(v >= 0 && v <= 1) << damaged << ": " << v;
    EXPECT_EQ(channel->stops, 1) << damaged;
  }
  EXPECT_FLOAT_EQ(ClampedVolume(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(ClampedVolume(3), 1);
}

TEST_F(MusicTest, QuitSignalStopsTheFadeAtOnce) {
  const auto channel = std::make_shared<RecordingChannel>();
  channel->playing = true;
  chn_Music = channel;
  g_MusicVolume = 1;
  tick_ = 17;
  plat::InstallQuitSignals();
  // The raised SIGINT is caught by the installed quit handler, so FadeMusic starts with the quit
  // already signalled.
  raise(SIGINT);
  FadeMusic();
  // The default handlers and the cleared quit state are put back so later tests do not see a
  // pending quit.
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
  plat::ResetQuitSignal();
  EXPECT_EQ(channel->volumes.size(), 1u);
  EXPECT_EQ(channel->stops, 1);
}

TEST_F(MusicTest, RaceTuneStartsWhenTheRaceDoes) {
  PlayMusic(0);
  ASSERT_TRUE(chn_Music);
  const auto raceTune = std::make_shared<RecordingChannel>();
  raceTune->playing = true;
  raceTune->paused = true;  // cued
  chn_Music = raceTune;
  // StartRaceTune must leave the cued channel both playing and unpaused for Playing() to be true.
  StartRaceTune();
  EXPECT_TRUE(raceTune->Playing());
}
