/*
 * Loads and saves a track by name. Reading checks the name and erases the track, then takes the
 * bytes from a carried stock track before a saved one. It parses them, then sets the colour, the
 * name and the minimap extent from the grid cells in use. Saving checks the name and the starting
 * grid, passes every warning to the caller's notice, then replaces the file as a whole.
 */
#include "track/track_store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/carried.h"
#include "platform/files.h"
#include "shell/log.h"
#include "track/track_file.h"
#include "track/track_name.h"

namespace {

// Minimap pixels per grid cell.
constexpr int kMiniCell = 16;

// A carried track of that name is read before a saved one, so a saved file of the same name is
// never loaded.
std::optional<std::vector<uint8_t>> TrackBytes(std::string_view name) {
  if (const auto carried = plat::CarriedFile(CarriedTrackName(name))) {
    return std::vector<uint8_t>(carried->begin(), carried->end());
  }
  return plat::ReadBinaryFile(SavedTrackPath(name));
}

// The used part of the grid sets the minimap origin. An empty grid counts
// as the single cell (0, 0).
void MeasureUsedCells(TTrack& track) {
  // Starting at the far edges lets the first used cell set all four bounds; with none, maxx stays
  // -1.
  int minx = kTrackW, miny = kTrackH, maxx = -1, maxy = -1;
  for (int x = 0; x < kTrackW; ++x) {
    for (int y = 0; y < kTrackH; ++y) {
      if (track.tile_level[1][x][y].id < 0) continue;
      minx = std::min(minx, x);
      miny = std::min(miny, y);
      maxx = std::max(maxx, x);
      maxy = std::max(maxy, y);
    }
  }
  if (maxx < 0) minx = miny = maxx = maxy = 0;
  // Example: used cells in columns 2 to 5 give mapoffsetx 10 - 32 = -22 and actualtrackw (5 - 2) *
  // 16 = 48.
  track.mapoffsetx = 10 - kMiniCell * minx;
  track.mapoffsety = 10 - kMiniCell * miny;
  track.actualtrackw = (maxx - minx) * kMiniCell;
  track.actualtrackh = (maxy - miny) * kMiniCell;
}

}  // namespace

bool ReadTrackByName(TTrack& track, std::string_view trackname) {
  if (!IsSafeTrackName(trackname)) {
    LogWrite("LoadTrack: refused an unsafe track name");
    return false;
  }
  LogWrite("LoadTrack:" + std::string(trackname));
  // Erased before reading, so a missing or bad file leaves an empty track rather than the old one.
  track.EraseTrack();
  const auto bytes = TrackBytes(trackname);
  if (!bytes) return false;
  const auto colour = ReadTrackFile(*bytes, track);
  if (!colour) {
    LogWrite("LoadTrack: not a track file");
    return false;
  }
  track.SetTrackColour(*colour);
  track.name = std::string(trackname);
  MeasureUsedCells(track);
  LogWrite("actualtrackw = " + std::to_string(track.actualtrackw));
  LogWrite("actualtrackh = " + std::to_string(track.actualtrackh));
  return true;
}

int SaveTrack(const TTrack& track, std::string_view trackname,
              const std::function<void(const std::string&)>& notice) {
  if (!IsSafeTrackName(trackname)) {
    LogWrite("SaveTrack: refused an unsafe track name");
    return 0;
  }
  if (!track.HasCompleteGrid()) {
    notice("CMESSAGE_EDITORWARNING_GRID");
    return 0;
  }
  for (const std::string& warning : track.SaveWarnings()) notice(warning);
  // Written beside the old file, synced and renamed over it, so a failed
  // write (disk full) or a crash leaves the old track whole.
  const std::string path = plat::NormalizePath(SavedTrackPath(trackname));
  if (!plat::ReplaceFile(path, WriteTrackFile(track))) {
    LogWrite("SaveTrack: could not write " + path);
    return 0;
  }
  return 1;
}
