// Zoom and camera, updated once per fixed update.
#include "view/track_view.h"

#include "common/camera.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/graphics_mode.h"
#include "shell/view_options.h"
#include "view/track_view.h"

namespace {

// View options 1 to 5 zoom from 1.5 down to 0.6; any other value gives 1.
float ViewZoom(int view) {
  switch (view) {
    case 1: return 1.5f;
    case 2: return 1.25f;
    case 3: return 1.0f;
    case 4: return 0.8f;
    case 5: return 0.6f;
    default: return 1.0f;
  }
}

// Moves scale by step towards target, only when further away than band.
// The step follows the game speed; the band does not.
void EaseTowards(float& scale, float target, float step, float band) {
  // The band is a dead zone: scale 0.99 against target 1 with band 0.02 is left as it is.
  if (scale < target - band) {
    scale += step;
  } else if (scale > target + band) {
    scale -= step;
  }
}

constexpr int kF1 = 112;

}  // namespace

void UpdateTrackScale() {
  float& scale = g_CameraScale;
  if (g_PlayMode == TPlayMode::kEditing || g_PlayMode == TPlayMode::kEditorMenu) {
    scale = 1.0f;
  } else {
    float target = ViewZoom(g_View);
    const float factor = GameSpeedFactor();
    // Racestatus 0 is the countdown: scale is pinned to 0.2 for its first 500 ms, held at 0.2 up
    // to 2000 ms, then eases towards the view zoom by 0.005 per update.
    if (g_PlayMode == TPlayMode::kRacing && g_Race.racestatus == 0) {
      // The countdown opens far out over the grid and eases in.
      if (g_GameClock < g_Race.gridstarttime + 500) {
        target = 0.2f;
        scale = 0.2f;
      } else if (g_GameClock < g_Race.gridstarttime + 2000) {
        target = 0.2f;
      }
      EaseTowards(scale, target, 0.005f * factor, 0.005f);
    } else {
      // The bomb zoom asks for 0.4 while its time lasts and g_BombZoom is set.
      if (g_GameClock < g_BombZoomUntil && g_BombZoom != 0) target = 0.4f;
      EaseTowards(scale, target, 0.02f * factor, 0.02f);
    }
    // In debug builds holding the key overrides all easing with 0.2.
    if (g_Debug != 0 && plat::KeyDown(kF1)) scale = 0.2f;
  }
  // The camera follows after the scale is set, so it centres with the new zoom.
  UpdateCamera();
}

void UpdateCamera() {
  // Saved first so drawing can blend from the previous offset even when the camera does not move.
  g_PrevCameraX = g_CameraX;
  g_PrevCameraY = g_CameraY;
  if (!g_CurrentTrack) return;
  TTrack& track = *g_CurrentTrack;
  const int w = plat::GraphicsWidth();
  const int h = plat::GraphicsHeight();
  if (g_PlayMode == TPlayMode::kEditing) {
    // Each held key or control scrolls 16 pixels per update.
    if (plat::KeyDown(37) || ControlDown(0)) g_CameraX += 16;
    if (plat::KeyDown(39) || ControlDown(1)) g_CameraX -= 16;
    if (plat::KeyDown(38) || ControlDown(2)) g_CameraY += 16;
    if (plat::KeyDown(40) || ControlDown(3)) g_CameraY -= 16;
  } else if (g_PlayMode == TPlayMode::kRacing || g_PlayMode == TPlayMode::kPaused) {
    const auto human = g_Race.HumanShip();
    const double x = human ? human->x : 0.0;
    const double y = human ? human->y : 0.0;
    // Puts the human ship at mid-screen: w 800, scale 0.5 and x 1000 give 400 - 500 = -100.
    g_CameraX = static_cast<float>(w / 2 - g_CameraScale * x);
    g_CameraY = static_cast<float>(h / 2 - g_CameraScale * y);
  }
  // Offsets may not rise above 0, so the track's top-left corner never moves into the screen.
  if (g_EditingTrack) {
    if (g_CameraX > 0) g_CameraX = 0;
    if (g_CameraY > 0) g_CameraY = 0;
    // The lowest offset that keeps the track's far edge on screen: w 800 and 100 tiles of 64 at
    // scale 1 give -5600.
    const float minX = w - track.trackw * (track.mastertilesize * g_CameraScale);
    const float minY = h - track.trackh * (track.mastertilesize * g_CameraScale);
    if (g_CameraX < minX) g_CameraX = minX;
    if (g_CameraY < minY) g_CameraY = minY;
  }
}

void UpdateTrackView() {
  if (g_PlayMode == TPlayMode::kRacing || g_PlayMode == TPlayMode::kPaused) UpdateTrackScale();
}
