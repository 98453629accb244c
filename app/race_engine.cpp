#include "app/race_engine.h"

#include "app/fixed_step.h"
#include "app/frame_counter.h"
#include "app/screenshot.h"
#include "common/draw.h"
#include "fx/particle.h"
#include "fx/screen_message.h"
#include "fx/star_field.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/car.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/voice_queue.h"
#include "track/camera.h"
#include "track/track.h"
#include "ui/gui_events.h"

namespace {

int TrackMode() { return g_CurrentTrack ? g_CurrentTrack->mode : 0; }

int RaceUpdate() {
  const int mode = TrackMode();
  if (mode == 1 || mode == 2 || mode == 3 || mode == 4) g_CurrentTrack->Update();
  if (mode == 2) {
    TCar::UpdateAll();
    TParticle::UpdateParticlesAll();
  }
  if (ProcessGUIEvents() != 0) return 1;
  if (g_CurrentTrack) g_CurrentTrack->CheckInput();
  // Until the race session's pause screen exists, Escape leaves a race.
  if (TrackMode() == 2 && plat::KeyHit(27) > 0) return 1;
  UpdateVoiceQueue();
  return 0;
}

}  // namespace

void RaceEngine() {
  LogWrite("RaceEngine");
  RunFixedStepLoop(RaceUpdate, DrawRaceFrame);
  LogWrite("RaceEngine Finished");
}

void DrawRaceFrame(float tween) {
  SampleFrameRate();
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  if (TrackMode() == 2) {
    // A small negative multiplier: the deep layers drift slowly against the
    // track and the near ones faster, so the stars sit behind it.
    if (g_Detail != 0 && g_StarField) g_StarField->draw(g_CameraX, g_CameraY, -0.01);
    g_CurrentTrack->Draw(tween);
    TParticle::DrawParticlesAll(tween);
    TCar::DrawAll(tween);
    g_CurrentTrack->DrawMiniMap(0);
  }
  TScreenMessage::DrawAll();
  if (g_Debug != 0) DrawRaceDebugInfo();
  ++g_FrameCount;
  // The frame is read before it is shown: afterwards the window's buffer is
  // undefined. A press is seen the frame after it, which nobody can tell.
  TakeScreenshotOnF5();
  plat::Flip(true);
  // While racing nothing else pumps the window system's events, and the
  // ship's controls read the keys and the joystick from them.
  if (TrackMode() == 2) plat::PollSystem();
}
