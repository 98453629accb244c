// Loading a track for the game's race or editor.
#include "session/track_load.h"

#include "common/camera.h"
#include "fx/particle.h"
#include "platform/input.h"
#include "progress/sql_values.h"
#include "race/car.h"
#include "race/ghost_lap.h"
#include "race/race_start.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/music.h"
#include "shell/view_options.h"
#include "track/track_store.h"

bool LoadTrack(TTrack& track, std::string_view trackname, int startmusic) {
  if (!ReadTrackByName(track, trackname)) return false;
  const std::string& name = track.name;
  g_Race.laprecord = SQLGetIntWhere("laprecord", "records", "trackname", name);
  g_Race.lapholder = SQLGetStringWhere("lapholder", "records", "trackname", name);

  // The game's race is run on the game's track.
  if (g_CurrentTrack.get() == &track) g_Race.track = g_CurrentTrack;
  // The race's clock goes on from the game's, which nothing of the last
  // race may find in the future.
  ResetRace(g_Race, g_GameClock);
  LoadGhostLap(g_Race, name);

  // The camera opens on the top-left used cell.
  const int minx = (10 - track.mapoffsetx) / 16;
  const int miny = (10 - track.mapoffsety) / 16;
  g_CameraX = -static_cast<float>(minx) * track.mastertilesize;
  g_CameraY = -static_cast<float>(miny) * track.mastertilesize;
  if (startmusic != 0) PlayMusic(0);
  // Nothing of the last race may fly on into this one.
  g_BombZoomUntil = 0;
  TParticle::ClearAll();
  plat::FlushKeys();
  plat::FlushMouse();
  LogWrite("racestarttime: " + std::to_string(g_Race.racestarttime));
  return true;
}
