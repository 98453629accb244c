#pragma once
// The announcer: voice lines wait in g_VoiceQueue (oldest first) and play one
// at a time on chn_Effect3, never over each other.
#include <deque>

#include "platform/audio.h"

extern std::deque<plat::SoundPtr> g_VoiceQueue;

// Called once per fixed update: when chn_Effect3 is free, plays the oldest
// queued line at g_EffectsVolume and rate 0.9 and takes it off the queue.
void UpdateVoiceQueue();
