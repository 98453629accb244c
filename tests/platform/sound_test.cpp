/*
 * Tests loading Ogg data into plat::Sound and playing it through plat::MixerVoice. Short sounds
 * are decoded whole into Pcm. Long ones are marked Streamed, left with empty Pcm and decoded while
 * mixing. MixInto writes interleaved stereo floats for a block of frames at a given device rate.
 * Mix drives it in 1024-frame blocks, and LastAudible and Peak measure where and how loud the
 * output is. Tones come from ToneOgg in test support.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio.h"
#include "platform/carried.h"
#include "platform/files.h"
#include "platform/mixer_voice.h"
#include "platform/sound.h"
#include "tests/support/ogg_maker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_reader.h"

namespace {

using testsupport::Peak;
using testsupport::TempDir;
using testsupport::ToneOgg;

// The copy is passed both as the data and as its shared owner, so the bytes can outlive the
// caller's vector for as long as the sound holds that handle.
plat::SoundPtr FromBytes(const std::vector<uint8_t>& bytes, bool looping = false) {
  auto owned = std::make_shared<const std::vector<uint8_t>>(bytes);
  return plat::Sound::FromBytes(*owned, owned, looping);
}

// Mixes the voice in blocks like the audio callback does.
std::vector<float> Mix(plat::MixerVoice& voice, int frames, int deviceRate = 44100) {
  // Two floats per frame, left then right.
  std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
  // The last block may be short: 44100 frames make 43 full blocks of 1024 and one of 68.
  for (int done = 0; done < frames; done += 1024) {
    voice.MixInto(out.data() + 2 * done, std::min(1024, frames - done), deviceRate);
  }
  return out;
}

// Index of the last sample louder than the threshold, or -1.
long LastAudible(const std::vector<float>& samples, float threshold = 0.01f) {
  // Scans from the end; returns a sample index, so callers divide by 2 to get a frame.
  for (long i = static_cast<long>(samples.size()) - 1; i >= 0; --i) {
    if (std::fabs(samples[i]) > threshold) return i;
  }
  return -1;
}

TEST(Sound, ShortSoundsDecodeLongOnesStream) {
  TempDir tmp;
  ASSERT_TRUE(plat::WriteBinaryFile(tmp.Path() + "short.ogg", ToneOgg(0.5, 2)));
  ASSERT_TRUE(plat::WriteBinaryFile(tmp.Path() + "long.ogg", ToneOgg(11.0)));

  const plat::SoundPtr effect = plat::LoadSound(tmp.Path() + "short.ogg", false);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->Streamed());
  EXPECT_EQ(effect->Channels(), 2);
  EXPECT_EQ(plat::SoundLength(*effect), 500);
  // 0.5 s at 22050 Hz is 11025 frames; with 2 channels that is 22050 samples.
  ASSERT_EQ(effect->Pcm().size(), 2u * 11025);
  EXPECT_GT(*std::max_element(effect->Pcm().begin(), effect->Pcm().end()), 12000);

  // The second argument sets looping; the 11 s sound streams and keeps Pcm empty.
  const plat::SoundPtr music = plat::LoadSound(tmp.Path() + "long.ogg", true);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->Streamed());
  EXPECT_TRUE(music->Pcm().empty());  // never decoded whole
  EXPECT_TRUE(music->Looping());
  EXPECT_EQ(plat::SoundLength(*music), 11000);
}

TEST(Sound, DamagedFilesGiveNoSound) {
  TempDir tmp;
  const std::vector<uint8_t> good = ToneOgg(1.0);
  const std::vector<uint8_t> goodLong = ToneOgg(11.0);
  ASSERT_TRUE(FromBytes(good));
  ASSERT_TRUE(FromBytes(goodLong));

  // Every case is built first and then checked by name, both from memory and from a file.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
  cases.emplace_back("empty", std::vector<uint8_t>{});
  cases.emplace_back("not ogg", std::vector<uint8_t>(1000, 'x'));
  for (const double cut : {0.02, 0.1, 0.5, 0.9, 0.999}) {
    for (const auto* source : {&good, &goodLong}) {
      // Cut at fractions of the size; 0.999 removes only the final bytes.
      cases.emplace_back("truncated at " + std::to_string(cut),
                         std::vector<uint8_t>(source->begin(), source->begin() + static_cast<long>(source->size() * cut)));
    }
  }
  for (const double at : {0.0, 0.01, 0.05, 0.3, 0.6, 0.95}) {
    for (const auto* source : {&good, &goodLong}) {
      std::vector<uint8_t> flipped = *source;
      // Flips one bit at index size*at + 1, e.g. 301 for a 1000-byte source at 0.3; the +1 keeps
      // at=0 off byte 0.
      flipped[static_cast<size_t>(flipped.size() * at) + 1] ^= 0x10;
      cases.emplace_back("bit flipped at " + std::to_string(at), flipped);
    }
  }
  std::vector<uint8_t> trailing = good;
  // One extra zero byte after a valid stream must also be rejected.
  trailing.push_back(0);
  cases.emplace_back("trailing garbage", trailing);

  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(FromBytes(bytes));
    ASSERT_TRUE(plat::WriteBinaryFile(tmp.Path() + "bad.ogg", bytes));
    EXPECT_FALSE(plat::LoadSound(tmp.Path() + "bad.ogg", false));
  }
  EXPECT_FALSE(plat::LoadSound(tmp.Path() + "missing.ogg", false));
  EXPECT_FALSE(plat::LoadSound("incbin::Inc/NoSuch.ogg", true));
}

// The game's own sounds and the carried music load; music is streamed.
TEST(Sound, ShippedSoundsLoad) {
  std::vector<std::string> paths;
  // Collects every .ogg under the working directory except ./Inc/, then each carried .ogg name
  // behind kCarriedPrefix; all are loaded without looping.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    if (entry.path().extension() == ".ogg" && !entry.path().string().starts_with("./Inc/")) {
      paths.push_back(entry.path().string());
    }
  }
  for (const std::string& name : plat::CarriedNames()) {
    if (name.ends_with(".ogg")) paths.push_back(std::string(plat::kCarriedPrefix) + name);
  }
  if (paths.empty()) GTEST_SKIP() << "no sounds in the data folder yet";
  for (const std::string& path : paths) {
    const plat::SoundPtr sound = plat::LoadSound(path, false);
    ASSERT_TRUE(sound) << path;
    // Anything under /Music/ must stream even with looping off.
    if (path.find("/Music/") != std::string::npos) {
      EXPECT_TRUE(sound->Streamed()) << path;
    }
  }
}

TEST(Mixer, PlaysEverySampleOnceThenFinishes) {
  const plat::SoundPtr sound = FromBytes(ToneOgg(0.25, 1, 44100));
  ASSERT_TRUE(sound);
  plat::MixerVoice voice;
  voice.Start(sound, false);
  const std::vector<float> out = Mix(voice, 44100);
  EXPECT_FALSE(voice.Playing());
  // 0.25 s at 44100 Hz ends near frame 11025, within 20 frames.
  EXPECT_NEAR(LastAudible(out) / 2, 44100 / 4, 20);
  // Mono lands on both sides, unchanged in level.
  EXPECT_EQ(out[2000], out[2001]);
  EXPECT_NEAR(Peak(out, 0, out.size()), 0.5f, 0.05f);
}

TEST(Mixer, VolumeRatePauseAndResampling) {
  const plat::SoundPtr sound = FromBytes(ToneOgg(0.5, 2, 22050));
  ASSERT_TRUE(sound);
  struct Case {
    float rate;
    float volume;
    int deviceRate;
    double expectSeconds;
  };
  // Length heard = sound length / rate, whatever the device's own rate.
  const Case cases[] = {{1.0f, 1.0f, 44100, 0.5}, {2.0f, 1.0f, 44100, 0.25}, {0.5f, 0.5f, 48000, 1.0}, {0.9f, 1.0f, 22050, 0.5 / 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    plat::MixerVoice voice;
    voice.SetRate(c.rate);
    voice.SetVolume(c.volume);
    voice.Start(sound, false);
    // Two seconds is longer than the longest case (1.0 s), so every sound ends inside the buffer.
    const std::vector<float> out = Mix(voice, c.deviceRate * 2, c.deviceRate);
    EXPECT_NEAR(LastAudible(out) / 2, c.expectSeconds * c.deviceRate, c.deviceRate * 0.005);
    // Peak follows volume: about 0.5 at full volume and 0.25 at half.
    EXPECT_NEAR(Peak(out, 0, out.size()), 0.5f * c.volume, 0.05f);
  }

  plat::MixerVoice voice;
  // Starting with true leaves the voice paused: silent, with Playing false, until
  // SetPaused(false).
  voice.Start(sound, true);  // cued
  EXPECT_EQ(Peak(Mix(voice, 4410), 0, 8820), 0.0f);
  EXPECT_FALSE(voice.Playing());
  voice.SetPaused(false);
  EXPECT_TRUE(voice.Playing());
  EXPECT_GT(Peak(Mix(voice, 4410), 0, 8820), 0.4f);
  voice.Stop();
  EXPECT_FALSE(voice.Playing());
  EXPECT_EQ(Peak(Mix(voice, 4410), 0, 8820), 0.0f);
}

// Each pass after the loop point repeats the first sample for sample: no
// gap, no doubled or dropped frame at the seam.
void ExpectSeamlessLoop(const plat::SoundPtr& sound, int loops) {
  plat::MixerVoice voice;
  voice.Start(sound, false);
  // The extra 2000 frames leave room to compare the stretch after the last wrap.
  const int frames = static_cast<int>(sound->Frames() * loops + 2000);
  const std::vector<float> out = Mix(voice, frames, sound->Rate());
  EXPECT_TRUE(voice.Playing());
  for (int k = 1; k <= loops; ++k) {
    // Start of pass k+1 in samples: 2 channels × Frames × k; its first 2000 frames must match the
    // opening ones within 1e-4.
    const size_t wrap = 2 * static_cast<size_t>(sound->Frames() * k);
    float worst = 0;
    for (size_t i = 0; i < 2 * 2000; ++i) worst = std::max(worst, std::fabs(out[wrap + i] - out[i]));
    EXPECT_LT(worst, 1e-4f) << "pass " << k;
  }
  // Still loud at the very end, so the voice did not stop after looping.
  EXPECT_GT(Peak(out, out.size() - 2000, out.size()), 0.4f);
}

TEST(Mixer, LoopsWithoutAGap) {
  // 441 Hz at 22050 Hz: exactly 50 frames a period, so the tone itself loops cleanly.
  const plat::SoundPtr effect = FromBytes(ToneOgg(1.0), true);
  ASSERT_TRUE(effect);
  ExpectSeamlessLoop(effect, 3);
}

TEST(Mixer, StreamsPastItsFirstChunksAndLoops) {
  // Two passes of 11 s each make the streamed voice read past its first chunks and wrap twice.
  const plat::SoundPtr music = FromBytes(ToneOgg(11.0), true);
  ASSERT_TRUE(music);
  ASSERT_TRUE(music->Streamed());
  ExpectSeamlessLoop(music, 2);

  const plat::SoundPtr once = FromBytes(ToneOgg(11.0), false);
  plat::MixerVoice voice;
  voice.Start(once, false);
  // Without looping, 12 s of mixing covers the whole sound, which must end near 11 × 22050 =
  // 242550 frames, within 50.
  const std::vector<float> out = Mix(voice, 12 * 22050, 22050);
  EXPECT_FALSE(voice.Playing());
  EXPECT_NEAR(LastAudible(out) / 2, 11 * 22050, 50);
}

}  // namespace
