// LoadTrack of a full track: every cell of the track level laid, pads,
// checkpoint lines, ten racing lines, pit lane and walls, and the lap record
// looked up in the database. Target: 5 ms or less per load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "progress/sqliter.h"
#include "progress/starting_database.h"
#include "race/race_world.h"
#include "session/track_load.h"
#include "shell/globals.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_name.h"

namespace {

// Fills every cell of tile level 1; cell (3,5), for example, gets tile (3+5)%20 = 8 at 90*(3%4) =
// 270 degrees. It then adds 60 objects, 30 checkpoint lines, 150 points on each racing line, 40
// pit-lane points and 600 wall points.
std::shared_ptr<TTrack> FullTrack() {
  auto track = std::make_shared<TTrack>();
  for (int x = 0; x < kTrackW; ++x) {
    for (int y = 0; y < kTrackH; ++y) track->tile_level[1][x][y] = TTileData{(x + y) % 20, 90 * (x % 4), -1, -1, 0};
  }
  for (int i = 0; i < 60; ++i) {
    track->l_objects.push_back(std::make_shared<TTileData>(TTileData{i % 11, 15 * (i % 24), 100 * i, 50 * i, 0}));
  }
  for (int i = 1; i <= 30; ++i) {
    track->l_waylines.push_back(std::make_shared<TWayLine>(TWayLine{i, 200 * i, 100, 200 * i, 600}));
  }
  auto point = [](int id, int x, int y) { return std::make_shared<TWayPoint>(TWayPoint{id, x, y}); };
  for (auto& line : track->l_waypoints) {
    for (int i = 1; i <= 150; ++i) line.push_back(point(i, 40 * i, 300));
  }
  for (int i = 1; i <= 40; ++i) track->l_pitwaypoints.push_back(point(i, 30 * i, 700));
  for (int i = 0; i < 600; ++i) track->l_wallpoints.push_back(point(i % 50, 10 * i, 900));
  return track;
}

// A temporary save folder for the benchmark's lifetime. It is set as g_SaveDir, then given a
// database with a lap record and the saved track file. The destructor closes the database and
// deletes the folder.
class SaveFolder {
public:
  SaveFolder() {
    path_ = (std::filesystem::temp_directory_path() / "quorbit-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in path_'s own buffer. Without a folder there is nothing to
    // load, so the run aborts.
    if (!mkdtemp(path_.data())) std::abort();
    path_ += "/";
    g_SaveDir = path_;
    plat::CreateDir(path_ + "Tracks");
    InstallStartingDatabase(path_ + "QB.db");
    g_Database.Open(path_ + "QB.db", 1);
    // The lap record that each load must find; the benchmark checks for 61234.
    g_Database.Query("INSERT INTO records VALUES (?, ?, ?)",
                     {std::string("Bench Track"), std::int64_t{61234}, std::string("Holder")});
    plat::WriteBinaryFile(SavedTrackPath("Bench Track"), WriteTrackFile(*FullTrack()));
  }
  ~SaveFolder() {
    g_Database.Close();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

private:
  std::string path_;
};

// Loads the same saved file into one TTrack on every iteration. An iteration fails the benchmark
// if the load returns false or the lap record is not 61234.
void BM_LoadTrack(benchmark::State& state) {
  SaveFolder folder;
  TTrack track;
  for (auto _ : state) {
    const bool loaded = LoadTrack(track, "Bench Track", 0);
    benchmark::DoNotOptimize(loaded);
    if (!loaded || g_Race.laprecord != 61234) state.SkipWithError("track or record not loaded");
  }
  // Size of the last loaded track encoded again, reported alongside the time.
  state.counters["file_bytes"] = static_cast<double>(WriteTrackFile(track).size());
}
BENCHMARK(BM_LoadTrack)->Unit(benchmark::kMillisecond);

}  // namespace
