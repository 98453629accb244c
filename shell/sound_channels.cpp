/*
 * Defines the sound channel globals. InitAudio picks OpenAL or else FreeAudio and allocates the
 * four effect channels; PlayGuiSound plays GUI event sounds on chn_Effect4.
 */
#include "shell/sound_channels.h"

#include "gui/gui.h"
#include "shell/log.h"
#include "shell/startup_media.h"

plat::ChannelPtr chn_Music;
plat::ChannelPtr chn_Effect1;
plat::ChannelPtr chn_Effect2;
plat::ChannelPtr chn_Effect3;
plat::ChannelPtr chn_Effect4;

void InitAudio() {
  if (plat::SetAudioDriver("OpenAL")) {
    LogWrite("AudioDriver: OpenAL");
  } else {
    plat::SetAudioDriver("FreeAudio");
    LogWrite("AudioDriver: FreeAudio");
  }
  chn_Effect1 = plat::AllocChannel();
  chn_Effect2 = plat::AllocChannel();
  chn_Effect3 = plat::AllocChannel();
  chn_Effect4 = plat::AllocChannel();
}

void PlayGuiSound(int eventKind) {
  plat::SoundPtr sound;
  if (eventKind == gui::kEventPopupOpened || eventKind == gui::kEventPopupClosed) sound = snd_Open;
  if (eventKind == gui::kEventSelect) sound = snd_Click;
  // Other event kinds leave sound null. A busy channel drops the new sound rather than cutting off
  // the one that is playing.
  if (!sound || !chn_Effect4 || chn_Effect4->Playing()) return;
  chn_Effect4->Play(sound);
}
