#pragma once
// The game's sound channels. chn_Music is made anew for every tune; the four
// effect channels live for the whole run:
//   chn_Effect1  laser ricochets
//   chn_Effect2  hit and mine explosions
//   chn_Effect3  the announcer's voice queue
//   chn_Effect4  GUI sounds, message boxes, the large explosion, bomb blasts
#include "platform/audio.h"

extern plat::ChannelPtr chn_Music;
extern plat::ChannelPtr chn_Effect1;
extern plat::ChannelPtr chn_Effect2;
extern plat::ChannelPtr chn_Effect3;
extern plat::ChannelPtr chn_Effect4;

// Picks the audio back end, OpenAL first and "FreeAudio" (SDL audio) second,
// logs the one in use and allocates the four effect channels.
void InitAudio();

// The GUI's sound for an event kind: "Skin/Sounds/Open.ogg" for a pop-up
// opened or closed (13, 14), "Skin/Sounds/Click.ogg" for a click (12), played
// on chn_Effect4 unless it is already playing.
void PlayGuiSound(int eventKind);
