// The race recording: the cost of one fixed update's frames for twelve ships
// (what TCar::UpdateAll adds), and the heap a ten-minute race's recording
// holds (target: under 8 MB), counted by glibc's allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "race/car.h"
#include "race/replay_frame.h"

namespace {

constexpr int kShips = 12;
constexpr int kTenMinutes = 600 * 60;  // fixed updates at 60 a second

std::vector<TCar> Ships() {
  std::vector<TCar> ships(kShips);
  for (int i = 0; i < kShips; ++i) {
    ships[static_cast<size_t>(i)].x = 1000 + i * 40;
    ships[static_cast<size_t>(i)].y = 2000;
    ships[static_cast<size_t>(i)].position = i + 1;
  }
  return ships;
}

void Move(std::vector<TCar>& ships) {
  for (TCar& c : ships) {
    c.x += 3.1;
    c.direction += 0.7f;
  }
}

void BM_RecordOneUpdate(benchmark::State& state) {
  std::vector<TCar> ships = Ships();
  int updates = 0;
  for (auto _ : state) {
    for (TCar& c : ships) c.l_ReplayFrames.push_back(ReplayFrameOf(c));
    if (++updates == kTenMinutes) {
      state.PauseTiming();
      for (TCar& c : ships) c.l_ReplayFrames.clear();
      updates = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecordOneUpdate);

void BM_TenMinuteRace(benchmark::State& state) {
  double bytes = 0;
  for (auto _ : state) {
    std::vector<TCar> ships = Ships();
    const size_t before = mallinfo2().uordblks;
    for (int u = 0; u < kTenMinutes; ++u) {
      for (TCar& c : ships) c.l_ReplayFrames.push_back(ReplayFrameOf(c));
      Move(ships);
    }
    bytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(ships);
  }
  state.counters["heap_MB"] = bytes / 1e6;
  state.counters["bytes_per_update"] = bytes / kTenMinutes;
}
BENCHMARK(BM_TenMinuteRace)->Unit(benchmark::kMillisecond);

}  // namespace
