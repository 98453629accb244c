#include "app/front_end.h"

#include <string>

#include "app/frame_counter.h"
#include "app/globals.h"
#include "app/music.h"
#include "app/sound_channels.h"
#include "common/draw.h"
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/gui_events.h"

float g_StarScroll = 0;

void MainLoop() {
  gui::SwitchScreen("screen_start");
  PlayMusic(-1);
  do {
    if (chn_Music) chn_Music->SetVolume(g_MusicVolume);
    DrawFrontEnd(0, 1);
  } while (ProcessGUIEvents() != 1);
}

void DrawFrontEnd(int /*fireworks*/, int drawGui) {
  g_GameClock = plat::Millisecs() - g_PauseOffset;
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  g_StarScroll += 0.005f;
  if (g_StarScroll > 99) g_StarScroll = -99;

  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  if (drawGui != 0) {
    gui::Refresh();
  }

  SampleFrameRate();
  ++g_FrameCount;
  if (g_Debug != 0) DrawMenuDebugInfo();
  plat::Flip(true);
  plat::PollSystem();
}
