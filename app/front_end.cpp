/*
 * Runs the menus. MainLoop builds the twelve-car roster, loads the options, starts the title music
 * and then draws one front-end frame per iteration until the GUI event dispatcher returns 1 or a
 * quit is signalled. Each DrawFrontEnd frame stamps the game clock, scrolls the star field, runs
 * the menu particles on their own 16 ms tick and draws the current screen's GUI with its extras
 * (credits ticker, track mini-map). It then samples the frame rate, draws screen messages and
 * flips. The credits ticker relies on g_GameClock having been set earlier in the same frame.
 */
#include "app/front_end.h"

#include <string>

#include "app/credits.h"
#include "app/frame_counter.h"
#include "common/camera.h"
#include "common/colour.h"
#include "common/draw.h"
#include "fx/particle.h"
#include "fx/screen_message.h"
#include "fx/star_field.h"
#include "gui/gui.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "platform/random.h"
#include "progress/ship_stats.h"
#include "race/car.h"
#include "session/play_mode.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/sound_channels.h"
#include "track/track.h"
#include "ui/gui_events.h"
#include "ui/options.h"
#include "view/track_view.h"

float g_StarScroll = 0;

namespace {

// Menu particles move on a 16 ms tick of their own, whatever the frame rate.
constexpr int kParticleTickMs = 16;
// Game-clock time of the last particle tick, shared across frames.
int lastParticleTick = 0;

// A random point of the screen in world coordinates.
void RandomScreenPoint(int& x, int& y) {
  plat::Random& random = plat::FxRandom();
  // A screen position is turned into world coordinates by subtracting the camera offset.
  x = static_cast<int>(-g_CameraX + static_cast<float>(random.Rand(1, g_ScreenW)));
  y = static_cast<int>(-g_CameraY + static_cast<float>(random.Rand(1, g_ScreenH)));
}

void Celebrate() {
  plat::Random& random = plat::FxRandom();
  // On average, one tick in two starts an explosion.
  if (random.Rand(1, 2) != 1) return;
  int x = 0, y = 0;
  RandomScreenPoint(x, y);
  TParticle::Explosion(x, y, RandomColour(), 2, static_cast<float>(random.RndReal(0.5, 1.5)));
}

void OccasionalFirework() {
  plat::Random& random = plat::FxRandom();
  // On average, one tick in thirty launches a firework: ten pairs of energize bursts plus one
  // trail, all sharing a size s.
  if (random.Rand(1, 30) != 1) return;
  int x = 0, y = 0;
  RandomScreenPoint(x, y);
  const float s = static_cast<float>(random.RndReal(0.75, 2.5));
  const std::string c = RandomColour();
  for (int i = 0; i < 10; ++i) {
    TParticle::Energize(x, y, 1, 16 * s, c, s);
    TParticle::Energize(x, y, 2, 16 * s, c, s);
  }
  TParticle::Trail(x, y, RandomColour(), static_cast<float>(random.Rand(1, 360)),
                   static_cast<float>(random.Rand(2, 6)), 22, s, 16);
}

void MenuParticles(int fireworks) {
  const bool paused = g_CurrentTrack && g_PlayMode == TPlayMode::kPaused;
  // While a race is paused behind the menu, the particles are neither updated nor drawn unless
  // fireworks are forced.
  if (fireworks == 0 && paused) return;
  const int now = plat::Millisecs();
  // Particles advance at most once a frame, and only after more than 16 ms, so their speed does
  // not rise with the frame rate.
  if (now > lastParticleTick + kParticleTickMs) {
    lastParticleTick = now;
    if (fireworks == 1) {
      Celebrate();
    } else {
      OccasionalFirework();
    }
    TParticle::UpdateParticlesAll();
  }
  TParticle::DrawParticlesAll(1);
}

}  // namespace

void MainLoop() {
  gui::SwitchScreen("screen_start");
  // Cars 1 to 12 are created in g_Race, each with its own stats.
  for (int i = 1; i <= 12; ++i) TCar::Create(g_Race, 0, i, ReadShipStats(i));
  LoadOptions();
  PlayMusic(-1);
  do {
    if (chn_Music) chn_Music->SetVolume(ClampedVolume(g_MusicVolume));
    DrawFrontEnd(0, 1);
    // A quit signal also ends the loops nested in the event handling
    // (races, message boxes); it ends this one after them.
  } while (ProcessGUIEvents() != 1 && !plat::QuitRequested());
}

void DrawFrontEnd(int fireworks, int drawGui) {
  // Paused time is subtracted, so the credits ticker's 5 s counts only unpaused time.
  g_GameClock = plat::Millisecs() - g_PauseOffset;
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  g_StarScroll += 0.005f;
  // The scroll wraps from just above 99 back to -99.
  if (g_StarScroll > 99) g_StarScroll = -99;
  if (g_StarField) g_StarField->draw(g_StarScroll, 0, 1);
  MenuParticles(fireworks);

  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  plat::SetScale(1, 1);
  if (drawGui != 0) {
    const std::string screen = gui::CurrentScreenName();
    if (screen == "screen_start") ShowCreditsTicker();
    if (screen == "screen_choosetrack" && g_CurrentTrack) {
      DrawMiniMap(*g_CurrentTrack, 1);
      // The mini-map changes the draw state, so it is reset before the GUI is drawn.
      SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
      plat::SetScale(1, 1);
    }
    gui::Refresh();
  }

  SampleFrameRate();
  ++g_FrameCount;
  if (g_Debug != 0) DrawMenuDebugInfo();
  TScreenMessage::DrawAll();
  plat::Flip(true);
  plat::PollSystem();
}

void ShowCreditsTicker() {
  if (g_GameClock <= g_CreditTime + 5000) return;
  const int count = static_cast<int>(l_Credits.size());
  // An index past the list yields an empty line; with no credits every line is empty.
  const std::string line = g_CreditIndex < count ? l_Credits[static_cast<size_t>(g_CreditIndex)] : std::string();
  ++g_CreditIndex;
  // The index wraps: with 3 lines, index 2 is shown and then becomes 3, which resets it to 0.
  if (g_CreditIndex >= count) g_CreditIndex = 0;
  g_CreditTime = g_GameClock;
  TScreenMessage::Create(g_ScreenW / 2, g_ScreenH - 78, line, 3000, 0.8f);
}
