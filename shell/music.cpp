/*
 * Plays the title tune or one of eight race tunes on chn_Music, fading out what played before. It
 * keeps the last four tunes asked for, so a random pick avoids repeats. PlayMusic fades, allocates
 * a fresh channel, picks and records the tune, loads it, sets g_MusicTitle and cues it. Only the
 * title tune is unpaused there; race tunes wait for StartRaceTune. FadeMusic lowers the volume in
 * 0.01 steps on a 16 ms clock while it draws the hook's frame.
 */
#include "shell/music.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/quit_signal.h"
#include "platform/random.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/media.h"
#include "shell/sound_channels.h"

std::string g_MusicTitle;
std::array<int, 4> g_MusicHistory = {0, 0, 0, 0};

namespace {

struct Tune {
  const char* file;
  const char* title;
};

// Index 0 is the title tune (-1), 1..8 the race tunes.
constexpr std::array<Tune, 9> kTunes = {{
    {"incbin::Inc/Music/Searching_For_M.ogg", "Searching For M"},
    {"incbin::Inc/Music/Call_To_Ancestors.ogg", "Call To Ancestors"},
    {"incbin::Inc/Music/Freespace.ogg", "Freespace"},
    {"incbin::Inc/Music/Fusion_Drive.ogg", "Fusion Drive"},
    {"incbin::Inc/Music/8th_Day.ogg", "8th Day"},
    {"incbin::Inc/Music/Ripple_Wire.ogg", "Ripple Wire"},
    {"incbin::Inc/Music/Life_In_A_Tube.ogg", "Life In A Tube"},
    {"incbin::Inc/Music/Trailblazer.ogg", "Trailblazer"},
    {"incbin::Inc/Music/Bass_Culture.ogg", "Bass Culture"},
}};

constexpr const char* kComposer = "Quorbit Synth Ensemble";

std::function<void()>& FadeFrame() {
  static std::function<void()> frame;
  return frame;
}

int ChooseRaceTune() {
  int tune = 0;
  do {
    tune = plat::FxRandom().Rand(1, 8);
  } while (std::find(g_MusicHistory.begin(), g_MusicHistory.end(), tune) != g_MusicHistory.end());
  return tune;
}

}  // namespace

float ClampedVolume(float volume) {
  // A comparison with NaN is false, so NaN falls into this branch too.
  if (!(volume > 0)) return 0;  // also NaN
  return std::min(volume, 1.0f);
}

void PlayMusic(int tune) {
  // An out-of-range tune is ignored before anything is faded.
  if (tune < -1 || tune > 8) return;
  if (chn_Music) FadeMusic();
  chn_Music = plat::AllocChannel();
  if (tune == 0) tune = ChooseRaceTune();
  // Shifts the history one place toward the end, dropping the oldest; {3,5,0,0} becomes {0,3,5,0}
  // and then {tune,3,5,0}.
  std::rotate(g_MusicHistory.rbegin(), g_MusicHistory.rbegin() + 1, g_MusicHistory.rend());
  g_MusicHistory[0] = tune;

  const Tune& entry = kTunes[static_cast<size_t>(tune == -1 ? 0 : tune)];
  const plat::SoundPtr sound = LoadMediaSound(entry.file, 1);
  g_MusicTitle = std::string(entry.title) + " : " + kComposer;
  LogWrite(g_MusicTitle);
  // Without a channel, the title is still set and logged, but nothing plays.
  if (!chn_Music) return;
  chn_Music->SetVolume(ClampedVolume(g_MusicVolume));
  if (sound) chn_Music->Cue(sound);
  if (tune == -1) chn_Music->SetPaused(false);
}

void FadeMusic() {
  LogWrite("FadeMusic");
  // A damaged stored volume (1e30, NaN) must not make the fade endless:
  // at most 100 steps of 0.01.
  float volume = ClampedVolume(g_MusicVolume);
  int lastStep = plat::Millisecs();
  do {
    // A step is taken only after more than 16 ms, so a full volume of 1.0 takes about 100 steps,
    // and 0.5 about 50.
    if (plat::Millisecs() > lastStep + 16) {
      volume -= 0.01f;
      lastStep = plat::Millisecs();
    }
    // Clamped so the last step never sets a negative volume.
    if (chn_Music) chn_Music->SetVolume(std::max(volume, 0.0f));
    if (FadeFrame()) FadeFrame()();
  } while (volume > 0 && !plat::QuitRequested());
  if (chn_Music) chn_Music->Stop();
}

void StartRaceTune() {
  if (chn_Music) chn_Music->SetPaused(false);
}

void SetMusicFadeFrame(std::function<void()> frame) { FadeFrame() = std::move(frame); }
