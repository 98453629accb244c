#include "shell/voice_queue.h"

#include "shell/globals.h"
#include "shell/sound_channels.h"

std::deque<plat::SoundPtr> g_VoiceQueue;

void UpdateVoiceQueue() {
  // A line whose file was missing is dropped rather than blocking the queue.
  while (!g_VoiceQueue.empty() && !g_VoiceQueue.front()) g_VoiceQueue.pop_front();
  if (g_VoiceQueue.empty() || !chn_Effect3 || chn_Effect3->Playing()) return;
  chn_Effect3->SetVolume(g_EffectsVolume);
  // Slightly slower and lower than recorded.
  chn_Effect3->SetRate(0.9f);
  chn_Effect3->Play(g_VoiceQueue.front());
  g_VoiceQueue.pop_front();
}
