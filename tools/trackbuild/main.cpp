// trackbuild: makes a ".trk" track from a circuit description, checks any
// ".trk", and draws a track's layout to a PNG.
//
//   trackbuild [options] DESCRIPTION OUT.trk   build (and check) a track
//   trackbuild [options] --check TRACK.trk     check a track
// Options:
//   --png FILE          also draw the track to FILE
//   --drive             test-drive every racing line and report wall hits
//   --cell N            pixels per grid cell in the picture (default 80)
//   --data DIR          the data folder (default: the working directory)
//   --catalogue FILE    the tile catalogue (default: the source tree's)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/globals.h"
#include "trackbuild/tile_catalogue.h"
#include "trackbuild/check.h"
#include "trackbuild/derive.h"
#include "tools/trackbuild/drive.h"
#include "tools/trackbuild/render.h"
#include "track/track_file.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: trackbuild [--png FILE] [--cell N] [--drive] [--data DIR] [--catalogue FILE] DESCRIPTION OUT.trk\n"
               "       trackbuild [--png FILE] [--cell N] [--drive] [--data DIR] --check TRACK.trk\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string png, check, catalogue = QUORBIT_TILE_CATALOGUE;
  int cell = 80;
  bool drive = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--png" && hasValue) {
      png = argv[++i];
    } else if (arg == "--drive") {
      drive = true;
    } else if (arg == "--check" && hasValue) {
      check = argv[++i];
    } else if (arg == "--cell" && hasValue) {
      cell = std::atoi(argv[++i]);
      if (cell < 8 || cell > 256) return Usage();
    } else if (arg == "--data" && hasValue) {
      g_DataDir = std::string(argv[++i]) + "/";
    } else if (arg == "--catalogue" && hasValue) {
      catalogue = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (check.empty() ? files.size() != 2 : !files.empty()) return Usage();

  TTrack track;
  track.tileset = TTileSet::Create();
  if (track.tileset->tracktile_array.empty()) {
    std::fprintf(stderr, "trackbuild: no track tiles under %sMedia/Tiles/Track/\n", g_DataDir.c_str());
    return 1;
  }
  std::string error;
  if (!check.empty()) {
    const auto bytes = plat::ReadBinaryFile(check);
    const auto colour = bytes ? ReadTrackFile(*bytes, track) : std::nullopt;
    if (!colour) {
      std::fprintf(stderr, "%s: not a readable track file\n", check.c_str());
      return 1;
    }
    track.SetTrackColour(*colour);
  } else {
    const auto cat = tilecat::LoadCatalogue(catalogue, &error);
    if (!cat) {
      std::fprintf(stderr, "%s: %s\n", catalogue.c_str(), error.c_str());
      return 1;
    }
    const auto text = plat::ReadTextFile(files[0]);
    if (!text) {
      std::fprintf(stderr, "%s: cannot read\n", files[0].c_str());
      return 1;
    }
    if (!trackbuild::BuildTrack(*text, *cat, track, &error)) {
      std::fprintf(stderr, "%s: %s\n", files[0].c_str(), error.c_str());
      return 1;
    }
  }
  const auto problems = trackbuild::CheckTrack(track);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", trackbuild::Describe(p).c_str());
  if (!png.empty() && !trackbuild::RenderTrackPNG(track, png, cell, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (drive) {
    const auto model = trackbuild::DriveModel::FromEngineIni();
    for (int k = 0; k < kRacingLines; ++k) {
      const auto r = trackbuild::DriveLine(track, k, model);
      std::printf("line %d: %s, lap %.2f s, %d wall hits", k, r.finished ? "finished" : "did not finish",
                  r.lapSteps / 60.0, r.wallHits);
      if (r.wallHits > 0) std::printf(" (first at %d,%d)", r.firstHitX, r.firstHitY);
      std::printf(", %d steps off the road", r.offRoadSteps);
      if (r.offRoadSteps > 0) std::printf(" (first at %d,%d)", r.firstOffX, r.firstOffY);
      std::printf("\n");
    }
  }
  if (!problems.empty()) return 1;
  if (check.empty() && !plat::WriteBinaryFile(files[1], WriteTrackFile(track))) {
    std::fprintf(stderr, "%s: cannot write\n", files[1].c_str());
    return 1;
  }
  std::printf("%s: ok (%zu checkpoints, %zu wall points, %zu pit points)\n", check.empty() ? files[1].c_str() : check.c_str(),
              track.l_waylines.size(), track.l_wallpoints.size(), track.l_pitwaypoints.size());
  return 0;
}
