#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "tests/support/env_var.h"
#include "tests/support/fresh_process.h"
#include "tests/support/ogg_maker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_reader.h"

namespace {

using testsupport::Peak;
using testsupport::ScopedEnv;
using testsupport::TempDir;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

plat::SoundPtr Tone(const TempDir& tmp, const std::string& name, double seconds, bool looping, double hz = 441.0) {
  const std::string path = tmp.Path() + name;
  if (!plat::WriteBinaryFile(path, testsupport::ToneOgg(seconds, 1, 22050, hz))) return nullptr;
  return plat::LoadSound(path, looping);
}

// Points OpenAL at its wave writer, writing 16-bit stereo to file.
void UseWaveOutput(const TempDir& tmp, const std::string& file) {
  ASSERT_TRUE(plat::WriteTextFile(tmp.Path() + "alsoft.ini",
                                  "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" + file + "\n"));
  setenv("ALSOFT_CONF", (tmp.Path() + "alsoft.ini").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
}

TEST(AudioDevice, WithoutADeviceEverythingStillWorksSilently) {
  TempDir tmp;
  ScopedEnv sdlDriver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_FALSE(plat::SetAudioDriver("NoSuchBackEnd"));
  EXPECT_FALSE(plat::SetAudioDriver("FreeAudio"));
  EXPECT_EQ(plat::AudioDriver(), "");
  const plat::SoundPtr sound = Tone(tmp, "a.ogg", 0.2, false);
  ASSERT_TRUE(sound);
  const plat::ChannelPtr channel = plat::AllocChannel();
  ASSERT_TRUE(channel);
  channel->SetVolume(0.5f);
  channel->SetRate(0.9f);
  channel->Cue(sound);
  channel->SetPaused(false);
  EXPECT_FALSE(channel->Playing());
  channel->Stop();
  EXPECT_TRUE(plat::PlaySound(sound));
  plat::UpdateAudio();
}

TEST(AudioDevice, OpenAlChannelsPlayPauseAndStop) {
  TempDir tmp;
  ScopedEnv alDriver("ALSOFT_DRIVERS", "null");
  ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
  EXPECT_EQ(plat::AudioDriver(), "OpenAL");
  const plat::SoundPtr once = Tone(tmp, "once.ogg", 0.3, false);
  const plat::SoundPtr loop = Tone(tmp, "loop.ogg", 0.3, true);
  const plat::SoundPtr music = Tone(tmp, "music.ogg", 11.0, false);
  ASSERT_TRUE(once && loop && music);

  const plat::ChannelPtr a = plat::AllocChannel();
  const plat::ChannelPtr b = plat::AllocChannel();
  const plat::ChannelPtr c = plat::AllocChannel();
  a->Play(once);
  b->Play(loop);
  c->Cue(music);
  EXPECT_TRUE(a->Playing());
  EXPECT_TRUE(b->Playing());
  EXPECT_FALSE(c->Playing());  // cued, waiting
  c->SetPaused(false);
  EXPECT_TRUE(c->Playing());
  Sleep(600);
  plat::UpdateAudio();
  EXPECT_FALSE(a->Playing());  // a one-shot ends by itself
  EXPECT_TRUE(b->Playing());   // a looping one does not
  EXPECT_TRUE(c->Playing());
  b->SetPaused(true);
  EXPECT_FALSE(b->Playing());
  b->SetPaused(false);
  EXPECT_TRUE(b->Playing());
  b->Stop();
  c->Stop();
  EXPECT_FALSE(b->Playing());
  EXPECT_FALSE(c->Playing());
  b->SetPaused(false);  // nothing to resume after a stop
  EXPECT_FALSE(b->Playing());

  // Channels outlive their back end harmlessly.
  plat::ShutdownAudio();
  EXPECT_EQ(plat::AudioDriver(), "");
  a->Play(once);
  EXPECT_FALSE(a->Playing());
}

TEST(AudioDevice, OpenAlWaveOutputHasTheSoundAndThenSilence) {
  // OpenAL reads its configuration once per process.
  if (!testsupport::InFreshProcess()) return;
  TempDir tmp;
  const std::string wavPath = tmp.Path() + "out.wav";
  {
    const plat::SoundPtr blip = Tone(tmp, "blip.ogg", 0.2, false, 1000.0);
    const plat::SoundPtr hum = Tone(tmp, "hum.ogg", 0.5, true);
    ASSERT_TRUE(blip && hum);
    UseWaveOutput(tmp, wavPath);
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    plat::PlaySound(blip);  // the channel is dropped: the effect still plays out
    Sleep(400);
    const plat::ChannelPtr channel = plat::AllocChannel();
    channel->SetVolume(0.5f);
    channel->Play(hum);
    Sleep(500);
    channel->Stop();
    Sleep(400);
    plat::ShutdownAudio();  // closes the file

    const auto wav = testsupport::ReadWav(wavPath);
    ASSERT_TRUE(wav);
    ASSERT_GT(wav->samples.size(), static_cast<size_t>(wav->rate * wav->channels));
    // Expected: the blip, a pause, the hum at half its level, silence to the
    // end. Judged by the order of loud and quiet stretches, since a busy
    // machine may shift when each was mixed.
    auto runs = testsupport::LevelRuns(wav->samples, wav->channels, wav->rate, 0.02f);
    if (!runs.empty() && !runs.front().loud) runs.erase(runs.begin());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_NEAR(runs[0].seconds, 0.2, 0.03);  // the blip, played out on its dropped channel
    EXPECT_GT(runs[1].seconds, 0.1);
    EXPECT_GT(runs[2].seconds, 0.3);
    // A centred mono source is spread over both sides, so levels are compared.
    EXPECT_GT(runs[0].peak, 0.2f);
    EXPECT_NEAR(runs[2].peak / runs[0].peak, 0.5f, 0.1f);  // half volume
    EXPECT_GT(runs[3].seconds, 0.1);                         // stopped
  }
}

TEST(AudioDevice, OpenAlMusicStreamsPastItsFirstBuffers) {
  // OpenAL reads its configuration once per process.
  if (!testsupport::InFreshProcess()) return;
  TempDir tmp;
  const std::string wavPath = tmp.Path() + "out.wav";
  {
    UseWaveOutput(tmp, wavPath);
    ASSERT_TRUE(plat::SetAudioDriver("OpenAL"));
    const plat::SoundPtr music = Tone(tmp, "music.ogg", 11.0, false);
    ASSERT_TRUE(music && music->Streamed());
    const plat::ChannelPtr channel = plat::AllocChannel();
    channel->Play(music);
    Sleep(2500);
    EXPECT_TRUE(channel->Playing());
    plat::ShutdownAudio();

    const auto wav = testsupport::ReadWav(wavPath);
    ASSERT_TRUE(wav);
    // About a second is queued at the start; the rest had to be fed while
    // playing, without a gap.
    auto runs = testsupport::LevelRuns(wav->samples, wav->channels, wav->rate, 0.02f);
    if (!runs.empty() && !runs.front().loud) runs.erase(runs.begin());
    ASSERT_FALSE(runs.empty());
    EXPECT_GT(runs[0].seconds, 1.8);
    EXPECT_GT(runs[0].peak, 0.2f);
  }
}

TEST(AudioDevice, FreeAudioMixesIntoSdlsOutput) {
  TempDir tmp;
  const std::string rawPath = tmp.Path() + "out.raw";
  ScopedEnv sdlDriver("SDL_AUDIODRIVER", "disk");
  ScopedEnv sdlFile("SDL_DISKAUDIOFILE", rawPath);
  ASSERT_TRUE(plat::SetAudioDriver("FreeAudio"));
  EXPECT_EQ(plat::AudioDriver(), "FreeAudio");
  const plat::SoundPtr blip = Tone(tmp, "blip.ogg", 0.3, false, 1000.0);
  const plat::SoundPtr music = Tone(tmp, "music.ogg", 11.0, true);
  ASSERT_TRUE(blip && music);
  const plat::ChannelPtr effect = plat::AllocChannel();
  const plat::ChannelPtr tune = plat::AllocChannel();
  effect->Play(blip);
  tune->SetVolume(0.25f);
  tune->Cue(music);
  EXPECT_TRUE(effect->Playing());
  EXPECT_FALSE(tune->Playing());
  Sleep(600);
  EXPECT_FALSE(effect->Playing());
  tune->SetPaused(false);
  EXPECT_TRUE(tune->Playing());
  Sleep(300);
  plat::ShutdownAudio();
  EXPECT_FALSE(tune->Playing());

  const std::vector<float> out = testsupport::ReadRawFloats(rawPath);
  ASSERT_GT(out.size(), 44100u);
  EXPECT_GT(Peak(out, 0, out.size()), 0.3f);
  const float tail = Peak(out, out.size() - 2 * 4410, out.size());
  EXPECT_GT(tail, 0.05f);  // the quiet tune at the end
  EXPECT_LT(tail, 0.2f);
}

}  // namespace
