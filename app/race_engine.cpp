#include "app/race_engine.h"

#include "app/fixed_step.h"
#include "app/frame_counter.h"
#include "app/screenshot.h"
#include "common/camera.h"
#include "common/draw.h"
#include "fx/particle.h"
#include "fx/screen_message.h"
#include "fx/star_field.h"
#include "gui/gui.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/car.h"
#include "race/ghost_lap.h"
#include "race/weapon.h"
#include "session/play_mode.h"
#include "session/race_session.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/voice_queue.h"
#include "track/track.h"
#include "ui/editor_update.h"
#include "ui/gui_events.h"
#include "view/ship_view.h"
#include "view/track_view.h"

namespace {

enum ControlSlot { kLeft = 0, kRight = 1, kThrust = 2, kBrake = 3, kFire = 6 };

// The player's controls as the bound keys, buttons and sticks are held now.
TShipControls HeldControls() {
  TShipControls c;
  c.left = ControlDown(kLeft) != 0;
  c.right = ControlDown(kRight) != 0;
  c.thrust = ControlDown(kThrust) != 0;
  c.brake = ControlDown(kBrake) != 0;
  c.fire = ControlDown(kFire) != 0;
  return c;
}

TPlayMode TrackMode() { return g_CurrentTrack ? g_PlayMode : TPlayMode::kNone; }

int RaceUpdate() {
  const TPlayMode mode = TrackMode();
  // The editor's states are the editor's work.
  if (mode != TPlayMode::kNone && g_EditingTrack) EditorUpdate();
  if (mode == TPlayMode::kRacing) {
    PlayRaceEvents(g_Race, StepRace(HeldControls()));
    UpdateGhostLap(g_Race);
    TParticle::UpdateParticlesAll();
  } else if (mode != TPlayMode::kPaused) {
    // Outside a race (the editor) messages still fade with the clock.
    g_GameClock += g_UpdateStep;
  }
  // The view follows the race as this update left it.
  if (mode != TPlayMode::kNone && !g_EditingTrack) UpdateTrackView();
  if (ProcessGUIEvents() != 0) return 1;
  if (g_CurrentTrack) CheckRaceKeys(*g_CurrentTrack);
  UpdateVoiceQueue();
  return 0;
}

// The GUI over a paused race or the editor's menu.
void DrawGui() {
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  gui::Refresh();
}

}  // namespace

void RaceEngine() {
  LogWrite("RaceEngine");
  // Loading the track and ships left freed memory behind.
  plat::ReleaseFreedMemory();
  RunFixedStepLoop(RaceUpdate, DrawRaceFrame);
  LogWrite("RaceEngine Finished");
}

void DrawRaceFrame(float tween) {
  SampleFrameRate();
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  TTrack* track = g_CurrentTrack.get();
  switch (TrackMode()) {
    case TPlayMode::kEditing:
      DrawTrack(*track, tween);
      DrawEditor((1 - tween) * g_PrevCameraX + tween * g_CameraX, (1 - tween) * g_PrevCameraY + tween * g_CameraY);
      DrawMiniMap(*track, 0);
      break;
    case TPlayMode::kEditorMenu:
      DrawTrack(*track, tween);
      DrawGui();
      break;
    case TPlayMode::kRacing:
      // A small negative multiplier: the deep layers drift slowly against the
      // track and the near ones faster, so the stars sit behind it.
      if (g_Detail != 0 && g_StarField) g_StarField->draw(g_CameraX, g_CameraY, -0.01);
      DrawTrack(*track, tween);
      TParticle::DrawParticlesAll(tween);
      DrawGhostLap(tween);
      DrawShips(g_Race, tween);
      DrawWeapons(g_Race, tween);
      DrawMiniMap(*track, 0);
      DrawRaceInfo();
      break;
    case TPlayMode::kPaused:
      DrawTrack(*track, 1);
      DrawGhostLap(1);
      DrawShips(g_Race, 1);
      DrawMiniMap(*track, 0);
      DrawRaceInfo();
      DrawGui();
      break;
    case TPlayMode::kNone:
      break;
  }
  TScreenMessage::DrawAll();
  if (g_Debug != 0) DrawRaceDebugInfo();
  ++g_FrameCount;
  // The frame is read before it is shown: afterwards the window's buffer is
  // undefined. A press is seen the frame after it, which nobody can tell.
  TakeScreenshotOnF5();
  plat::Flip(true);
  // Every mode pumps the window system's events once a frame: the ships'
  // controls, the session's keys and the GUI all read their input from them.
  plat::PollSystem();
}
