#pragma once
// Music: the title tune in the menus and a random race tune per race, played
// on chn_Music (see shell/sound_channels.h). Tunes are carried files, streamed.
#include <array>
#include <functional>
#include <string>

// Display text of the tune last chosen: title, " : ", composer.
extern std::string g_MusicTitle;
// The last four tunes asked for, newest first (0 at start).
extern std::array<int, 4> g_MusicHistory;

// tune -1 the title tune (starts at once), 1..8 a race tune, 0 a random race
// tune not among the last four asked for. Race tunes are cued paused; the
// race display starts them at the start signal. The tune before is faded out.
void PlayMusic(int tune);
// Unpauses the race tune that PlayMusic cued: called when the race starts.
void StartRaceTune();
// Lowers chn_Music by 0.01 every 16 ms from g_MusicVolume (clamped to 0..1),
// drawing a frame each time round (see SetMusicFadeFrame), then stops it. A
// quit signal stops it at once.
void FadeMusic();
// The frame FadeMusic draws while it waits: the program's top sets it to the
// menu frame without GUI. Unset, the fade draws nothing.
void SetMusicFadeFrame(std::function<void()> frame);
// A stored volume brought into 0..1 (NaN and below 0 give 0).
float ClampedVolume(float volume);
