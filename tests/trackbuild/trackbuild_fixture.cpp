/*
 * Loads what the track builder tests share: one stock tile set, stock tracks read from their
 * carried copies onto that set, and description texts from the source tree. A missing file is
 * recorded as a gtest failure, not a crash.
 */
#include "tests/trackbuild/trackbuild_fixture.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "track/track_file.h"

namespace tbtest {

std::shared_ptr<TTileSet> StockTiles() {
  // The static is built on the first call, and every later caller shares the same set.
  static const std::shared_ptr<TTileSet> tiles = TTileSet::Create();
  return tiles;
}

std::shared_ptr<TTrack> CarriedTrack(std::string_view name) {
  auto track = std::make_shared<TTrack>();
  track->tileset = StockTiles();
  const auto bytes = plat::ReadBinaryFile("incbin::Inc/Tracks/" + std::string(name) + ".trk");
  EXPECT_TRUE(bytes.has_value()) << name;
  // A missing file still returns an empty track, so the calling test goes on and reports its own
  // failures.
  if (!bytes) return track;
  const auto colour = ReadTrackFile(*bytes, *track);
  EXPECT_TRUE(colour.has_value()) << name;
  // An unreadable colour falls back to colour 1.
  track->SetTrackColour(colour.value_or(1));
  return track;
}

std::string DescriptionText(std::string_view name) {
  // A missing description gives an empty string, which BuildTrack refuses as an empty description.
  return plat::ReadTextFile(QUORBIT_SOURCE_DIR "/tools/trackbuild/tracks/" + std::string(name) + ".txt").value_or("");
}

}  // namespace tbtest
