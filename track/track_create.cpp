// Making the game's track loads the tile pictures, so it lives apart from
// the track's plain data work (tools and tests use that without pictures).
#include "track/track.h"

#include "shell/config.h"

std::shared_ptr<TTrack> TTrack::Create() {
  auto track = std::make_shared<TTrack>();
  track->tileset = TTileSet::Create();
  g_WallColour = LoadStringVariable(EngineIniPath(), "colwall");
  return track;
}
