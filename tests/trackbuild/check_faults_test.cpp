// Broken tracks, each made from a good stock track by one fault, fail the
// check for that fault and no other.
#include <gtest/gtest.h>

#include <functional>

#include "tests/trackbuild/trackbuild_fixture.h"
#include "trackbuild/check.h"

namespace {

// A blank spot inside Test_Track's oval.
constexpr int kInfieldX = 2560, kInfieldY = 1920;

// Walls here are built with id 0 for a wall's first point and a positive id for each point after
// it.
TWayPointPtr Wall(int id, int x, int y) {
  auto p = std::make_shared<TWayPoint>();
  p->id = id;
  p->x = x;
  p->y = y;
  return p;
}

// A one-step change to a track, with the text that some reported problem must contain. Every
// reported problem must also contain one of the texts in only, so a fault that trips another check
// fails the test.
struct Fault {
  const char* name;
  std::function<void(TTrack&)> apply;
  const char* must;                // a problem containing this is reported
  std::vector<const char*> only;   // every problem contains one of these
};

TEST(TrackCheck, EachFaultFailsForItsReason) {
  const std::vector<Fault> faults = {
      {"grid tile replaced", [](TTrack& t) { t.tile_level[1][6][5].id = 0; }, "grid:", {"grid:"}},
      {"grid tile twice", [](TTrack& t) { t.tile_level[1][8][5].id = 10; }, "grid:", {"grid:"}},
      {"racing point in the infield",
       [](TTrack& t) {
         t.l_waypoints[3][20]->x = kInfieldX;
         t.l_waypoints[3][20]->y = kInfieldY;
       },
       "racing line 3: leaves the tarmac", {"racing line 3"}},
      {"checkpoints swapped",
       [](TTrack& t) {
         // The lines at indices 1 and 2 trade endpoints but keep their ids, so the racing line
         // meets them out of order.
         std::swap(t.l_waylines[1]->x1, t.l_waylines[2]->x1);
         std::swap(t.l_waylines[1]->y1, t.l_waylines[2]->y1);
         std::swap(t.l_waylines[1]->x2, t.l_waylines[2]->x2);
         std::swap(t.l_waylines[1]->y2, t.l_waylines[2]->y2);
       },
       "racing line 0: does not cross the checkpoint lines once each in order", {"does not cross"}},
      {"checkpoint too short",
       [](TTrack& t) {
         TWayLine& l = *t.l_waylines[1];
         const int mx = (l.x1 + l.x2) / 2, my = (l.y1 + l.y2) / 2;
         // Moves the first end halfway to the midpoint, which cuts off a quarter of the line. With
         // x1=0 and x2=400, mx is 200 and x1 becomes 100; integer division rounds toward zero.
         l.x1 = (l.x1 + mx) / 2;
         l.y1 = (l.y1 + my) / 2;
       },
       "checkpoint 2: does not span the road", {"checkpoint 2"}},
      {"checkpoint numbered wrong", [](TTrack& t) { t.l_waylines[1]->id = 7; }, "checkpoint 2: has id 7",
       {"checkpoint 2", "does not cross"}},
      {"no checkpoints", [](TTrack& t) { t.l_waylines.clear(); }, "checkpoint: the track has no checkpoint lines",
       {"checkpoint:"}},
      {"wall across the start straight",
       [](TTrack& t) {
         t.l_wallpoints.push_back(Wall(0, 1600, 1250));
         // The size is read after the first push, so with 100 points before, the wall start is the
         // 101st point and this point gets id 102. The wall runs at x 1600 from y 1250 to 1566.
         t.l_wallpoints.push_back(Wall(static_cast<int>(t.l_wallpoints.size()) + 1, 1600, 1566));
       },
       "wall: crosses racing line 0", {"wall: crosses racing line"}},
      {"pit point in the infield",
       [](TTrack& t) {
         t.l_pitwaypoints[10]->x = kInfieldX;
         t.l_pitwaypoints[10]->y = kInfieldY;
       },
       "pit line: leaves the pit lane and tarmac", {"pit line"}},
      {"pad in the infield",
       [](TTrack& t) {
         // The pad's position is the first object's parent coordinates, which the message reports.
         t.l_objects[0]->parentx = kInfieldX;
         t.l_objects[0]->parenty = kInfieldY;
       },
       "pad: the pad at (2560,1920) is off the road", {"pad:"}},
      {"no racing lines",
       [](TTrack& t) {
         for (auto& line : t.l_waypoints) line.clear();
       },
       "racing line: the track has no racing line", {"racing line:"}},
      {"racing line of one point", [](TTrack& t) { t.l_waypoints[4].resize(1); }, "racing line 4: has a single point",
       {"racing line 4"}},
  };
  for (const Fault& f : faults) {
    // A fresh track for each fault keeps the faults from adding up; it must pass the check before
    // the change so that every problem comes from the fault.
    const auto track = tbtest::CarriedTrack("Test_Track");
    ASSERT_TRUE(trackbuild::CheckTrack(*track).empty());
    f.apply(*track);
    bool found = false;
    // must may match any one finding, while each finding on its own must match one of only.
    for (const auto& finding : trackbuild::CheckTrack(*track)) {
      const std::string p = trackbuild::Describe(finding);
      found = found || p.find(f.must) != std::string::npos;
      bool expected = false;
      for (const char* o : f.only) expected = expected || p.find(o) != std::string::npos;
      EXPECT_TRUE(expected) << f.name << ": unexpected problem \"" << p << "\"";
    }
    EXPECT_TRUE(found) << f.name << ": no problem with \"" << f.must << "\"";
  }
}

}  // namespace
