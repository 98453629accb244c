#include "app/race_engine.h"

#include "app/fixed_step.h"
#include "app/frame_counter.h"
#include "app/globals.h"
#include "app/log.h"
#include "app/screenshot.h"
#include "app/voice_queue.h"
#include "common/draw.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "ui/gui_events.h"

namespace {

int RaceUpdate() {
  if (ProcessGUIEvents() != 0) return 1;
  UpdateVoiceQueue();
  return 0;
}

}  // namespace

void RaceEngine() {
  LogWrite("RaceEngine");
  RunFixedStepLoop(RaceUpdate, DrawRaceFrame);
  LogWrite("RaceEngine Finished");
}

void DrawRaceFrame(float /*tween*/) {
  SampleFrameRate();
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  if (g_Debug != 0) DrawRaceDebugInfo();
  ++g_FrameCount;
  plat::Flip(true);
  TakeScreenshotOnF5();
}
