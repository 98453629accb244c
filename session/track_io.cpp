// Loading and saving the current track.
#include <algorithm>
#include <cstdio>

#include "fx/particle.h"
#include "platform/carried.h"
#include "platform/files.h"
#include "platform/input.h"
#include "progress/sql_values.h"
#include "race/car.h"
#include "race/ghost_lap.h"
#include "race/weapon.h"
#include "shell/globals.h"
#include "shell/log.h"
#include "shell/music.h"
#include "track/camera.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"
#include "track/view_options.h"

namespace {

// Minimap pixels per grid cell.
constexpr int kMiniCell = 16;

std::optional<std::vector<uint8_t>> TrackBytes(std::string_view name) {
  if (const auto carried = plat::CarriedFile(CarriedTrackName(name))) {
    return std::vector<uint8_t>(carried->begin(), carried->end());
  }
  return plat::ReadBinaryFile(SavedTrackPath(name));
}

}  // namespace

bool TTrack::LoadTrack(std::string_view trackname, int startmusic) {
  if (!IsSafeTrackName(trackname)) {
    LogWrite("LoadTrack: refused an unsafe track name");
    return false;
  }
  LogWrite("LoadTrack:" + std::string(trackname));
  EraseTrack();
  const auto bytes = TrackBytes(trackname);
  if (!bytes) return false;
  const auto colour = ReadTrackFile(*bytes, *this);
  if (!colour) {
    LogWrite("LoadTrack: not a track file");
    return false;
  }
  SetTrackColour(*colour);
  name = std::string(trackname);

  g_Race.laprecord = SQLGetIntWhere("laprecord", "records", "trackname", name);
  g_Race.lapholder = SQLGetStringWhere("lapholder", "records", "trackname", name);

  // The game's race is run on the game's track.
  if (g_CurrentTrack.get() == this) g_Race.track = g_CurrentTrack;
  TCar::ResetCarsAll(g_Race, 0);
  LoadGhostLap(name);
  TCar::ResetStartingPositions(g_Race);

  // The used part of the grid sets the minimap origin and opens the camera
  // on its top-left cell. An empty grid counts as the single cell (0, 0).
  int minx = kTrackW, miny = kTrackH, maxx = -1, maxy = -1;
  for (int x = 0; x < kTrackW; ++x) {
    for (int y = 0; y < kTrackH; ++y) {
      if (tile_level[1][x][y].id < 0) continue;
      minx = std::min(minx, x);
      miny = std::min(miny, y);
      maxx = std::max(maxx, x);
      maxy = std::max(maxy, y);
    }
  }
  if (maxx < 0) minx = miny = maxx = maxy = 0;
  mapoffsetx = 10 - kMiniCell * minx;
  mapoffsety = 10 - kMiniCell * miny;
  actualtrackw = (maxx - minx) * kMiniCell;
  actualtrackh = (maxy - miny) * kMiniCell;
  g_CameraX = -static_cast<float>(minx) * mastertilesize;
  g_CameraY = -static_cast<float>(miny) * mastertilesize;
  LogWrite("actualtrackw = " + std::to_string(actualtrackw));
  LogWrite("actualtrackh = " + std::to_string(actualtrackh));

  UpdateTrackScale();
  if (startmusic != 0) PlayMusic(0);
  // Nothing of the last race may fly on into this one.
  TWeapon::ClearAll(g_Race);
  g_BombZoomUntil = 0;
  TParticle::ClearAll();

  // The race's clock goes on from the game's, which nothing of the last
  // race may find in the future.
  g_Race.clock = g_GameClock;
  g_Race.racestarttime = g_Race.clock;
  g_Race.gridstarttime = 0;
  plat::FlushKeys();
  plat::FlushMouse();
  LogWrite("racestarttime: " + std::to_string(g_Race.racestarttime));
  return true;
}

int TTrack::SaveTrack(std::string_view trackname, const std::function<void(const std::string&)>& notice) {
  if (!IsSafeTrackName(trackname)) {
    LogWrite("SaveTrack: refused an unsafe track name");
    return 0;
  }
  if (!HasCompleteGrid()) {
    notice("CMESSAGE_EDITORWARNING_GRID");
    return 0;
  }
  for (const std::string& warning : SaveWarnings()) notice(warning);
  // Written beside the old file, synced and renamed over it, so a failed
  // write (disk full) or a crash leaves the old track whole.
  const std::string path = plat::NormalizePath(SavedTrackPath(trackname));
  if (!plat::ReplaceFile(path, WriteTrackFile(*this))) {
    LogWrite("SaveTrack: could not write " + path);
    return 0;
  }
  return 1;
}
