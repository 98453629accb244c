/*
 * Loads the crash, explosion and voice sounds once per suite and frees them afterwards. Each test
 * fails at once if any sound did not load. It then sets detail to 1, swaps in recording channels
 * for effects 2 and 4, and empties the voice queue, particles and screen messages. TearDown clears
 * these again and restores detail before the base cleanup.
 */
#include "tests/race/race_sounds.h"

#include <string>
#include <utility>
#include <vector>

#include "fx/particle.h"
#include "fx/screen_message.h"
#include "shell/globals.h"
#include "shell/media.h"
#include "shell/sound_channels.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"

namespace {

// A function-local static pairs each global sound with its file, so loading, checking and freeing
// all walk the same list.
const std::vector<std::pair<plat::SoundPtr*, std::string>>& RaceSounds() {
  static const std::vector<std::pair<plat::SoundPtr*, std::string>> sounds = {
      {&snd_CrashWall, "Media/Sounds/Crash_Wall.ogg"},
      {&snd_CrashShip, "Media/Sounds/Crash_Ship.ogg"},
      {&snd_ExplosionSmall, "Media/Sounds/Explosion_Small.ogg"},
      {&snd_ExplosionMedium, "Media/Sounds/Explosion_Medium.ogg"},
      {&snd_ExplosionLarge, "Media/Sounds/Explosion_Large.ogg"},
      {&snd_VoiceEliminated, "Media/Sounds/Voice/eliminated.ogg"},
      {&snd_VoiceDamageCritical, "Media/Sounds/Voice/damagecritical.ogg"},
      {&snd_VoiceNewRecord, "Media/Sounds/Voice/newrecord.ogg"},
      {&snd_VoiceFinalLap, "Media/Sounds/Voice/finallap.ogg"}};
  return sounds;
}

}  // namespace

void RaceSoundTest::SetUpTestSuite() {
  for (const auto& [sound, path] : RaceSounds()) *sound = LoadMediaSound(path, 0);
}

void RaceSoundTest::TearDownTestSuite() {
  for (const auto& sound : RaceSounds()) sound.first->reset();
}

void RaceSoundTest::SetUp() {
  RaceTest::SetUp();
  // A missing sound stops the test here, naming its path.
  for (const auto& [sound, path] : RaceSounds()) ASSERT_TRUE(*sound) << path;
  savedDetail_ = g_Detail;
  g_Detail = 1;
  effect2_ = std::make_shared<RecordingChannel>();
  effect4_ = std::make_shared<RecordingChannel>();
  chn_Effect2 = effect2_;
  chn_Effect4 = effect4_;
  g_VoiceQueue.clear();
  l_Particles.clear();
  l_ScreenMessages.clear();
}

// Clearing the shared queues here keeps sounds, sparks and messages from one test out of the next.
void RaceSoundTest::TearDown() {
  chn_Effect2.reset();
  chn_Effect4.reset();
  g_VoiceQueue.clear();
  l_Particles.clear();
  l_ScreenMessages.clear();
  g_Detail = savedDetail_;
  RaceTest::TearDown();
}
