// Every racing line of every stock track can be raced at speed without
// touching a wall, as far as the test drive's model of pilot and ship shows.
#include <gtest/gtest.h>

#include "tests/trackbuild/trackbuild_fixture.h"
#include "tools/trackbuild/drive.h"

namespace {

void DriveAll(const trackbuild::DriveModel& model, const char* which) {
  for (std::string_view name : tbtest::kStockTracks) {
    const auto track = tbtest::CarriedTrack(name);
    for (int k = 0; k < kRacingLines; ++k) {
      const auto r = trackbuild::DriveLine(*track, k, model);
      EXPECT_TRUE(r.finished) << which << " " << name << " line " << k;
      EXPECT_EQ(r.pitted, model.pit) << which << " " << name << " line " << k;
      EXPECT_EQ(r.wallHits, 0) << which << " " << name << " line " << k << " first hit at " << r.firstHitX << ","
                               << r.firstHitY;
      EXPECT_EQ(r.offRoadSteps, 0) << which << " " << name << " line " << k << " first off at " << r.firstOffX
                                   << "," << r.firstOffY;
    }
  }
}

// The fastest ship with the worst handling, the hardest to keep on a line.
TEST(StockTracksDriven, FastShipStaysOffTheWalls) {
  DriveAll(trackbuild::DriveModel::FromEngineIni(), "fast");
}

// A middling ship takes bends at other speeds and drifts differently.
TEST(StockTracksDriven, MiddlingShipStaysOffTheWalls) {
  auto model = trackbuild::DriveModel::FromEngineIni();
  model.handling += 0.2;
  model.accel -= 0.004;
  model.topspeed -= 0.4;
  DriveAll(model, "middling");
}

// Down the pit lane from every racing line and back onto it.
TEST(StockTracksDriven, PitVisitFromEveryLineStaysOffTheWalls) {
  auto model = trackbuild::DriveModel::FromEngineIni();
  model.pit = true;
  DriveAll(model, "pitting");
}

}  // namespace
