// One GUI refresh (input update and drawing) of the busiest menu screen: the
// ship choice with a 50-row table of pictures and texts, at 1280x720. The
// clear and the flip are outside the timing; run on the OpenGL renderer (an
// X display, e.g. Xvfb) to see the target of under a millisecond of CPU.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"

namespace {

bool Ready() {
  static const bool ready = [] {
    std::filesystem::current_path(QUORBIT_DATA_DIR);
    gui::SetLogHook([](const std::string&) {});
    // A very high rate keeps the timed flip from sleeping between frames.
    return plat::OpenGraphics(1280, 720, false, 0, 100000) && gui::LoadSkin("Skin");
  }();
  return ready;
}

void FillShips(int rows) {
  gui::Gadget* ships = gui::FindGadget("pan_chooseship/tbl_ships");
  gui::ClearRows(ships);
  gui::SetImageWidth(ships, 0, 32);
  for (int c = 1; c <= 4; ++c) gui::SetColumnCentre(ships, c, 60);
  for (int i = 0; i < rows; ++i) {
    gui::AddRow(ships, {"Ship " + std::to_string(i + 1), "3.0", "4.5", "2.5", "3.5"});
    gui::SetCellImage(ships, i, 0, plat::LoadImage("Media/Cars/Car_" + std::to_string(i % 12 + 1) + ".png"));
  }
  gui::SelectRow(ships, rows / 2);
}

void Run(benchmark::State& state, const char* screen) {
  if (!Ready()) {
    state.SkipWithError("no window or no skin");
    return;
  }
  gui::SetResolution(1280, 720);
  gui::SwitchScreen(screen);
  for (auto _ : state) {
    gui::Refresh();
    state.PauseTiming();
    plat::Flip(false);
    plat::Cls();
    plat::PollSystem();
    state.ResumeTiming();
  }
  state.SetLabel(plat::RendererName());
}

void BM_RefreshShipTable50Rows(benchmark::State& state) {
  if (Ready()) FillShips(50);
  Run(state, "screen_chooseship");
}
// The untimed flip is slow on a software GL, so the count is fixed.
BENCHMARK(BM_RefreshShipTable50Rows)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_RefreshOptions(benchmark::State& state) { Run(state, "screen_options"); }
BENCHMARK(BM_RefreshOptions)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
