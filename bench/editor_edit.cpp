// The editor's own costs on a stock track (Lazcon): recording the undo
// history, which writes and compares the whole track after each update with
// a click or key, and deriving all lines from the laid tiles with the
// "Derive lines" button. Run from the data folder. Targets: recording well
// under the 16 ms of an update; deriving under a second.
#include <benchmark/benchmark.h>

#include "platform/files.h"
#include "track/track.h"
#include "track/track_file.h"
#include "trackbuild/grid_route.h"
#include "ui/editor_history.h"

namespace {

std::shared_ptr<TTrack> Lazcon() {
  static const std::shared_ptr<TTileSet> tiles = TTileSet::Create();
  auto track = std::make_shared<TTrack>();
  track->tileset = tiles;
  const auto bytes = plat::ReadBinaryFile("incbin::Inc/Tracks/Lazcon.trk");
  if (bytes) ReadTrackFile(*bytes, *track);
  return track;
}

// An update without an edit: the track is written and compared, nothing kept.
void BM_RecordUnchanged(benchmark::State& state) {
  const auto track = Lazcon();
  EditHistory history;
  history.Reset(*track);
  for (auto _ : state) history.Record(*track);
}
BENCHMARK(BM_RecordUnchanged)->Unit(benchmark::kMicrosecond);

// An update with an edit: one wall point moved, a step kept. Each step
// holds the track's file, reported as bytes per step.
void BM_RecordEdit(benchmark::State& state) {
  const auto track = Lazcon();
  EditHistory history;
  history.Reset(*track);
  int x = 0;
  for (auto _ : state) {
    track->l_wallpoints.front()->x = ++x;
    history.Record(*track);
  }
  state.counters["bytes_per_step"] = static_cast<double>(WriteTrackFile(*track).size());
}
BENCHMARK(BM_RecordEdit)->Unit(benchmark::kMicrosecond);

void BM_DeriveLines(benchmark::State& state) {
  const auto track = Lazcon();
  const tilecat::Catalogue* catalogue = trackbuild::CarriedCatalogue();
  if (!catalogue) {
    state.SkipWithError("no carried tile catalogue");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(trackbuild::DeriveLines(*track, *catalogue));
}
BENCHMARK(BM_DeriveLines)->Unit(benchmark::kMillisecond);

}  // namespace
