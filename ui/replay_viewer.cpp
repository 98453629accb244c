/*
 * Plays the recorded race back in a loop of its own. Each pass feeds a TReplayPlayer the
 * milliseconds since the last pass, turns key and control hits into follow, speed and pause
 * changes, and draws the frame at the player's cursor. Ships are drawn through Puppet copies, so
 * DrawShip shows replay positions while the live cars keep their state. The race camera, including
 * its previous position used for tweening, is saved before the loop and put back afterwards, and
 * the key buffer is flushed on both sides.
 */
#include "ui/replay_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/camera.h"
#include "common/draw.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/quit_signal.h"
#include "race/race_world.h"
#include "race/replay.h"
#include "race/replay_player.h"
#include "shell/controls.h"
#include "shell/globals.h"
#include "shell/locale.h"
#include "shell/log.h"
#include "track/track.h"
#include "view/ship_view.h"
#include "view/track_view.h"

namespace {

constexpr int kEscape = 27, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Stand-ins drawn by the ships' own drawing, one per ship, placed at the
// replay's frames; the real ships stay where the race left them.
struct Puppet {
  // The live ship this puppet stands for; it is matched by pointer against each replay ship.
  TCarPtr car;
  // A separate TCar that only Place changes each frame, given the real ship's id and colour once
  // at the start.
  TCar look;
};

// Copies the replay ship's previous and current positions so DrawShip can tween between them; the
// destroyed flag shows as damage 100, and each shield flag as half alpha.
void Place(TCar& look, const TReplayShip& ship) {
  look.oldx = ship.before.x;
  look.oldy = ship.before.y;
  look.x = ship.now.x;
  look.y = ship.now.y;
  look.direction = ship.now.Direction();
  look.damage = ship.now.Has(kReplayDestroyed) ? 100 : 0;
  look.shieldalpha = ship.now.Has(kReplayShield) ? 0.5f : 0;
  look.weaponshieldalpha = ship.now.Has(kReplayWeaponShield) ? 0.5f : 0;
}

// Speed 0 reads as paused; otherwise, for example, 2 shows as "2x".
std::string SpeedText(int speed) { return speed == 0 ? TLocale::getText("Paused") : std::to_string(speed) + "x"; }

void DrawReplayInfo(const TCar& car, const TReplayFrame& f, int speed) {
  const int laps = g_Race.totallaps;
  // The frame's lap is zero-based, so it is shown plus one and kept within 1..laps; for example,
  // f.lap 2 with 3 laps shows 3/3, and f.lap 5 also shows 3/3.
  const int lap = std::clamp(f.lap + 1, 1, std::max(laps, 1));
  SetDrawState(255, 255, 255, 1, plat::kAlphaBlend);
  DrawTextAligned(TLocale::getText("Replay") + "  " + SpeedText(speed), 20, 20, 0, 0, 0.6f, 1);
  DrawTextAligned(car.name, 20, 56, 0, 0, 0.5f, 1);
  DrawTextAligned(TLocale::getText("Lap") + " " + std::to_string(lap) + "/" + std::to_string(laps), 20, 86, 0, 0,
                  0.5f, 1);
  DrawTextAligned(TLocale::getText("Pos") + " " + std::to_string(f.Position()), 20, 116, 0, 0, 0.5f, 1);
  DrawTextAligned(TLocale::getText("replay_Help"), static_cast<float>(g_ScreenW) / 2,
                  static_cast<float>(g_ScreenH) - 30, 1, 1, 0.4f, 1);
}

void DrawReplayFrame(const TReplayPlayer& player, std::vector<Puppet>& puppets) {
  const size_t length = ReplayLength(g_Race);
  // The frame after the cursor, blended in from the cursor's own.
  const size_t at = std::min(player.Frame() + 1, length - 1);
  // On the last frame, at equals the cursor and tween is forced to 1, so that frame shows
  // unblended.
  const float tween = at > player.Frame() ? player.Tween() : 1.0f;
  const std::vector<TReplayShip> ships = ReplayAt(g_Race, at);
  TTrack& track = *g_CurrentTrack;
  const float s = g_CameraScale;
  // The followed ship is put at the screen centre, and both the previous and current camera
  // positions are set so the track tweens with the same factor as the ships; with no ship of that
  // id, the camera keeps its last values.
  for (const TReplayShip& ship : ships) {
    if (ship.car->id != player.Followed()) continue;
    g_PrevCameraX = static_cast<float>(g_ScreenW / 2) - s * ship.before.x;
    g_PrevCameraY = static_cast<float>(g_ScreenH / 2) - s * ship.before.y;
    g_CameraX = static_cast<float>(g_ScreenW / 2) - s * ship.now.x;
    g_CameraY = static_cast<float>(g_ScreenH / 2) - s * ship.now.y;
  }
  plat::Cls();
  SetDrawState(255, 255, 255, 1, plat::kLightBlend);
  DrawTrack(track, tween);
  // Pairs each replay ship with its puppet by pointer; a ship without a puppet is not drawn.
  for (const TReplayShip& ship : ships) {
    for (Puppet& p : puppets) {
      if (p.car != ship.car) continue;
      Place(p.look, ship);
      DrawShip(p.look, tween);
    }
  }
  // Scale and rotation are reset so the text overlay is drawn upright at size 1, whatever the
  // track and ship drawing left set.
  plat::SetScale(1, 1);
  plat::SetRotation(0);
  for (const TReplayShip& ship : ships) {
    if (ship.car->id == player.Followed()) DrawReplayInfo(*ship.car, ship.now, player.Speed());
  }
  plat::Flip(true);
  plat::PollSystem();
}

}  // namespace

void RunReplay() {
  // With nothing recorded or no track, it returns before touching the camera or the keys.
  if (!g_CurrentTrack || ReplayLength(g_Race) == 0) return;
  LogWrite("Replay: " + std::to_string(ReplayLength(g_Race)) + " frames");
  const float camera[4] = {g_CameraX, g_CameraY, g_PrevCameraX, g_PrevCameraY};
  std::vector<Puppet> puppets;
  // One puppet per race car, in race order.
  for (const TCarPtr& car : g_Race.cars) {
    Puppet& p = puppets.emplace_back();
    p.car = car;
    p.look.id = car->id;
    p.look.colour = car->colour;
  }
  TReplayPlayer player(g_Race);
  // Flushed so a key pressed on the pause or results screen does not act on the first replay pass.
  plat::FlushKeys();
  int last = plat::Millisecs();
  while (!plat::QuitRequested()) {
    const int now = plat::Millisecs();
    // The elapsed wall-clock time, for example 16 after a 16 ms pass, is what the player advances
    // by.
    player.Advance(now - last);
    last = now;
    // Escape is read after advancing and before drawing, so the pass that sees it draws nothing.
    if (plat::KeyHit(kEscape) != 0) break;
    // Controls 0 and 1 act like Left and Right.
    if (plat::KeyHit(kLeft) != 0 || ControlHit(0) != 0) player.FollowNext(-1);
    if (plat::KeyHit(kRight) != 0 || ControlHit(1) != 0) player.FollowNext(1);
    if (plat::KeyHit(kUp) != 0) player.Faster();
    if (plat::KeyHit(kDown) != 0) player.Slower();
    if (plat::KeyHit(kSpace) != 0) player.TogglePause();
    DrawReplayFrame(player, puppets);
  }
  // The race stood still: the race loop does not catch up on the time watched.
  g_LoopTime = plat::Millisecs();
  g_CameraX = camera[0];
  g_CameraY = camera[1];
  g_PrevCameraX = camera[2];
  g_PrevCameraY = camera[3];
  // Flushed so keys pressed during the replay do not reach the screen it returns to.
  plat::FlushKeys();
  LogWrite("Replay finished");
}
