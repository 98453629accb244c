// Checkpoints in order, laps, lap times and the record, the final lap, the
// finish, and the eliminator and survival rules at a completed lap, with the
// events they report.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "shell/globals.h"
#include "shell/startup_media.h"
#include "shell/voice_queue.h"
#include "tests/race/race_sounds.h"

namespace {

using Voices = std::deque<plat::SoundPtr>;

// Three upright checkpoint lines at x = 1000, 2000 and 3000.
class LapTest : public RaceSoundTest {
protected:
  void SetUp() override {
    RaceSoundTest::SetUp();
    for (int id = 1; id <= 3; ++id) {
      auto line = std::make_shared<TWayLine>();
      line->id = id;
      line->x1 = line->x2 = id * 1000;
      line->y1 = 500;
      line->y2 = 1500;
      track_->l_waylines.push_back(line);
    }
    world_.totallaps = 5;
    world_.racestarttime = world_.clock;
  }
  // One update that carries the ship onto line `id`, `ms` after the last:
  // it reaches the line at the update's very end.
  void Cross(TCar& car, int id, int ms = 1000) {
    world_.clock += ms;
    car.oldx = id * 1000 - 8;
    car.x = id * 1000;
    car.oldy = car.y = 1000;
    car.CheckWayLines();
  }
  size_t Count(TRaceEventKind kind) const {
    return Reported(kind).size();
  }
  // Ship with the lap-so-far state of one that has passed every line.
  void ReadyToComplete(TCar& car, int lapscomplete) {
    car.lapscomplete = lapscomplete;
    car.lastwayline = 3;
    car.lapstarttime = world_.clock;
  }
};

TEST_F(LapTest, OnlyCheckpointsPassedInOrderCountALap) {
  struct Case {
    std::vector<int> lines;
    int lapscomplete, lastwayline;
    size_t laptimes;
  };
  const Case cases[] = {
      {{}, -1, 0, 0},
      {{1}, 0, 1, 0},
      {{2, 3}, -1, 0, 0},  // nothing before the start line
      {{2, 1}, 0, 1, 0},
      {{1, 2, 3, 1}, 1, 1, 1},
      {{1, 3, 1}, 0, 1, 0},     // 2 skipped
      {{1, 2, 1}, 0, 2, 0},     // 3 skipped: the start line changes nothing
      {{1, 2, 3, 2, 1}, 1, 1, 1},  // going back over 2 changes nothing
      {{1, 2, 3, 1, 2, 3, 1}, 2, 1, 2},
      {{1, 2, 3, 1, 1, 2, 3, 1}, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lines));
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 0);
    for (const int id : c.lines) Cross(*car, id);
    EXPECT_EQ(car->lapscomplete, c.lapscomplete);
    EXPECT_EQ(car->lastwayline, c.lastwayline);
    EXPECT_EQ(car->l_laptimes.size(), c.laptimes);
  }
}

TEST_F(LapTest, StartLineRestartsTheLapTimerEvenWhenNoLapCounts) {
  const TCarPtr car = AddCar(1, 0);
  Cross(*car, 1, 1000);
  const int started = world_.clock;
  EXPECT_EQ(car->lapstarttime, started);
  Cross(*car, 3, 20000);
  Cross(*car, 1, 5000);  // out of order
  EXPECT_EQ(car->lapstarttime, world_.clock);
  EXPECT_EQ(car->lapscomplete, 0);
  EXPECT_TRUE(car->l_laptimes.empty());
  // Only laps from the restarted timer count.
  Cross(*car, 2, 10000);
  Cross(*car, 3, 10000);
  Cross(*car, 1, 10000);
  EXPECT_EQ(car->lastlaptime, 30000);
}

TEST_F(LapTest, LapTimesBestLapAndTheTrackRecord) {
  const TCarPtr car = AddCar(1, 0);
  car->name = "Vexa";
  world_.laprecord = 27000;
  world_.lapholder = "Old";
  Cross(*car, 1);
  struct Lap {
    int ms;  // the lap's time
    int best, record;
    const char* holder;
    size_t voices;
  };
  const Lap laps[] = {
      {30000, 30000, 27000, "Old", 0},   // the first lap is the best so far, however slow
      {25000, 25000, 25000, "Vexa", 1},  // a computer ship takes the record too
      {28000, 25000, 25000, "Vexa", 1},
      {24000, 24000, 24000, "Vexa", 2},
  };
  std::vector<std::string> times;
  for (const Lap& lap : laps) {
    SCOPED_TRACE(lap.ms);
    Cross(*car, 2, lap.ms / 3);
    Cross(*car, 3, lap.ms / 3);
    Cross(*car, 1, lap.ms - 2 * (lap.ms / 3));
    times.push_back(std::to_string(lap.ms));
    EXPECT_EQ(car->lastlaptime, lap.ms);
    EXPECT_EQ(car->bestlaptime, lap.best);
    EXPECT_EQ(world_.laprecord, lap.record);
    EXPECT_EQ(world_.lapholder, lap.holder);
    EXPECT_EQ(Count(TRaceEventKind::kRecord), lap.voices);
  }
  EXPECT_EQ(car->l_laptimes, times);

  // No record yet on the track: the first lap sets it.
  world_.cars.clear();
  world_.events.clear();
  world_.laprecord = 0;
  const TCarPtr other = AddCar(2, 0);
  other->name = "Ilo";
  ReadyToComplete(*other, 0);
  Cross(*other, 1, 41000);
  EXPECT_EQ(world_.laprecord, 41000);
  EXPECT_EQ(world_.lapholder, "Ilo");
  ASSERT_EQ(world_.events.size(), 2u);
  const TRaceEvent& lap = world_.events[0];
  const TRaceEvent& record = world_.events[1];
  EXPECT_EQ(std::tie(lap.kind, lap.ship, lap.value), std::tuple(TRaceEventKind::kLap, 2, 41000));
  EXPECT_EQ(std::tie(record.kind, record.ship, record.value), std::tuple(TRaceEventKind::kRecord, 2, 41000));
}

TEST_F(LapTest, FinalLapIsAnnouncedToTheHumanOnly) {
  world_.laprecord = 1;  // no record voices in the way
  struct Case {
    int controller, completing;
    bool announced;
  };
  for (const Case c : {Case{1, 4, true}, Case{1, 3, false}, Case{1, 5, false}, Case{0, 4, false}}) {
    SCOPED_TRACE(c.controller * 10 + c.completing);
    world_.cars.clear();
    world_.events.clear();
    const TCarPtr car = AddCar(1, c.controller);
    ReadyToComplete(*car, c.completing - 1);
    Cross(*car, 1);
    EXPECT_EQ(car->lapscomplete, c.completing);
    EXPECT_EQ(Count(TRaceEventKind::kFinalLap), c.announced ? 1u : 0u);
  }
}

TEST_F(LapTest, FinishTimeIsSetOnceWhenTheLastLapIsDone) {
  const TCarPtr car = AddCar(1, 1);
  ReadyToComplete(*car, 4);
  Cross(*car, 1, 60000);
  EXPECT_EQ(car->lapscomplete, 5);
  EXPECT_EQ(car->RaceIsOver(), 1);
  EXPECT_EQ(car->racefinishtime, world_.clock - world_.racestarttime);
  const int finished = car->racefinishtime;
  // Going round again counts nothing more.
  Cross(*car, 2);
  Cross(*car, 3);
  Cross(*car, 1);
  EXPECT_EQ(car->lapscomplete, 5);
  EXPECT_EQ(car->l_laptimes.size(), 1u);
  EXPECT_EQ(car->racefinishtime, finished);
  EXPECT_EQ(car->lapstarttime, world_.clock);
}

// A crossing is timed where the ship's path met the line inside its update:
// two ships over the line in the same update finish apart, the one that got
// there first ahead.
TEST_F(LapTest, CrossingsAreTimedWithinTheUpdate) {
  const TCarPtr late = AddCar(1, 0);
  const TCarPtr early = AddCar(2, 0);
  ReadyToComplete(*late, 4);
  ReadyToComplete(*early, 4);
  const int lapStart = world_.clock;
  world_.clock += 30000;
  // 16 units an update: `late` meets x = 1000 three quarters of the way
  // through, `early` a quarter of the way.
  late->oldx = 988;
  late->x = 1004;
  early->oldx = 996;
  early->x = 1012;
  late->oldy = late->y = early->oldy = early->y = 1000;
  ASSERT_EQ(g_UpdateStep, 16);
  late->CheckWayLines();
  early->CheckWayLines();
  EXPECT_EQ(late->lastlaptime, 30000 - 16 + 12);
  EXPECT_EQ(early->lastlaptime, 30000 - 16 + 4);
  EXPECT_EQ(late->lapstarttime, lapStart + 30000 - 4);
  EXPECT_EQ(late->racefinishtime, world_.clock - 4 - world_.racestarttime);
  EXPECT_EQ(early->racefinishtime, world_.clock - 12 - world_.racestarttime);
  world_.Sort(TShipOrder::kFinish);
  EXPECT_EQ(world_.cars.front(), early);
}

TEST_F(LapTest, EliminatorPutsOutTheLastShipWhenTheOneAheadCompletesALap) {
  world_.type = 3;
  world_.totallaps = 99;
  world_.laprecord = 1;
  for (int id = 1; id <= 12; ++id) AddCar(id, id == 1 ? 1 : 0);
  auto at = [this](int position) { return world_.ShipAt(position); };

  // Position 5 completing a lap changes nothing.
  ReadyToComplete(*at(5), 2);
  Cross(*at(5), 1);
  for (const auto& car : world_.cars) EXPECT_EQ(car->damage, 0);

  // Position 11 of 12 living ships: 12 is out.
  ReadyToComplete(*at(11), 2);
  Cross(*at(11), 1);
  EXPECT_EQ(at(12)->damage, 100);
  EXPECT_EQ(at(12)->RaceIsOver(), 1);
  PlayEvents();
  EXPECT_EQ(g_VoiceQueue, Voices{snd_VoiceEliminated});
  EXPECT_EQ(world_.totallaps, 99);
  for (int p = 1; p <= 11; ++p) EXPECT_EQ(at(p)->damage, 0) << p;

  // Down to two: the leader's lap puts out the other and ends the race there.
  for (int p = 3; p <= 11; ++p) at(p)->AddDamage(100, 1);
  world_.events.clear();
  g_VoiceQueue.clear();
  ReadyToComplete(*at(1), 6);
  Cross(*at(1), 1);
  EXPECT_EQ(at(2)->damage, 100);
  EXPECT_EQ(world_.totallaps, 7);
  EXPECT_EQ(at(1)->RaceIsOver(), 1);
  EXPECT_GT(at(1)->racefinishtime, 0);
  PlayEvents();
  EXPECT_EQ(g_VoiceQueue, Voices{snd_VoiceEliminated});
}

// Survival wears every ship more with each lap (lap n: n times the
// constant, armour or not) and ends when one ship is left, also when the
// wear wrecks the ship completing the lap and the survivor is a lap down.
TEST_F(LapTest, SurvivalWearsShipsMoreEachLapAndEndsWithOneShipLeft) {
  world_.type = 4;
  world_.laprecord = 1;
  g_ShipTuning.damage_survival = 2;
  struct Case {
    double before;
    int lapsBefore;
    double after;
  };
  for (const Case c : {Case{3, 0, 5}, Case{20, 3, 28}, Case{0, 9, 20}, Case{95, 5, 100}}) {
    SCOPED_TRACE(testing::Message() << c.before << " after lap " << c.lapsBefore + 1);
    world_.totallaps = 99;
    world_.cars.clear();
    const TCarPtr car = AddCar(1, 0);
    car->shield = 4;
    AddCar(2, 0);
    AddCar(3, 0);
    car->damage = c.before;
    ReadyToComplete(*car, c.lapsBefore);
    Cross(*car, 1);
    EXPECT_DOUBLE_EQ(car->damage, c.after);
    EXPECT_EQ(world_.totallaps, 99) << "two ships still flying";
  }
  // The last ship still flying ends the race with its lap.
  world_.totallaps = 99;
  world_.cars.clear();
  const TCarPtr last = AddCar(1, 0);
  AddCar(2, 0)->damage = 100;
  last->damage = 50;
  ReadyToComplete(*last, 8);
  Cross(*last, 1);
  EXPECT_DOUBLE_EQ(last->damage, 68);
  EXPECT_EQ(world_.totallaps, 9);
  EXPECT_EQ(last->RaceIsOver(), 1);
  // The wear wrecks the ship completing its lap: the other one has won.
  world_.totallaps = 99;
  world_.cars.clear();
  const TCarPtr worn = AddCar(1, 0);
  const TCarPtr survivor = AddCar(2, 0);
  AddCar(3, 0)->damage = 100;
  worn->damage = 90;
  survivor->lapscomplete = 6;
  ReadyToComplete(*worn, 7);
  Cross(*worn, 1);
  EXPECT_EQ(worn->damage, 100);
  EXPECT_EQ(world_.totallaps, 6);
  EXPECT_EQ(survivor->RaceIsOver(), 1);
  // A wreck between laps ends it at once: the survivor can come to no harm.
  world_.totallaps = 99;
  world_.cars.clear();
  const TCarPtr winner = AddCar(1, 0);
  const TCarPtr hit = AddCar(2, 0);
  winner->lapscomplete = 4;
  hit->lapscomplete = 5;
  hit->AddDamage(100, 1);
  EXPECT_EQ(world_.totallaps, 4);
  EXPECT_EQ(winner->RaceIsOver(), 1);
  winner->AddDamage(50, 1);
  EXPECT_EQ(winner->damage, 0) << "no damage once its race is over";
}

}  // namespace
