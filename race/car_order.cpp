// The three orders of the roster and the sort that applies them.
#include <algorithm>

#include "common/geometry.h"
#include "race/car.h"
#include "race/race_world.h"
#include "track/track.h"

namespace {

// The racing-line point nearest each ship, asked again and again while one
// roster is sorted; no ship moves during a sort, so each is looked up once.
class NearestPoints {
public:
  TWayPointPtr Get(const TCar& car, int line, const TTrack& track) {
    for (const Entry& e : entries_) {
      if (e.car == &car && e.line == line) return e.point;
    }
    TWayPointPtr point = track.NearestOnRacingLine(line, static_cast<int>(car.x), static_cast<int>(car.y));
    entries_.push_back({&car, line, point});
    return point;
  }

private:
  struct Entry {
    const TCar* car;
    int line;
    TWayPointPtr point;
  };
  std::vector<Entry> entries_;
};

int RaceOrder(const TCar& self, const TCar& other, const TTrack* track, NearestPoints& nearest) {
  if (other.lapscomplete == -1) return -1;
  if (other.damage >= 100) return -1;
  if (other.lapscomplete < self.lapscomplete) return -1;
  if (other.lapscomplete > self.lapscomplete) return 1;

  if (!track) return -1;
  const TWayLinePtr co = track->GetWayLine(other.lastwayline);
  const TWayLinePtr cs = track->GetWayLine(self.lastwayline);
  if (!co || !cs) return -1;
  if (co->id < cs->id) return -1;
  if (co->id > cs->id) return 1;

  if (self.myracingline < 0 || self.myracingline >= kRacingLines) return -1;
  const TWayPointList& line = track->l_waypoints[static_cast<size_t>(self.myracingline)];
  const TWayPointPtr po = nearest.Get(other, self.myracingline, *track);
  const TWayPointPtr ps = nearest.Get(self, self.myracingline, *track);
  // Without a racing line nothing finer can be told: keep the order.
  if (!po || !ps) return -1;
  // Near waypoint 1 after the last checkpoint means the end of a lap, not its start.
  if (po->id == 1 && other.lastwayline > 1) return 1;
  if (ps->id == 1 && self.lastwayline > 1) return -1;
  if (po->id < ps->id) return -1;
  if (po->id > ps->id) return 1;

  const TWayPointPtr no = TTrack::GetWayPoint(po->id + 1, line);
  const TWayPointPtr ns = TTrack::GetWayPoint(ps->id + 1, line);
  const double dother = GetDistance(other.x, other.y, no->x, no->y);
  const double dself = GetDistance(self.x, self.y, ns->x, ns->y);
  return dother <= dself ? 1 : -1;
}

int FinishOrder(const TCar& self, const TCar& other) {
  // Ships without a finish time go behind every finisher, in their previous order.
  const int a = other.racefinishtime > 0 ? other.racefinishtime : other.position + 999999999;
  const int b = self.racefinishtime > 0 ? self.racefinishtime : self.position + 999999999;
  if (a < b) return 1;
  if (a > b) return -1;
  // The same ms: whoever reached the line first. Among ships without a time
  // (the grid of a first race) the number each drew for the race decides.
  if (self.racefinishtime > 0) return other.finishcrossing < self.finishcrossing ? 1 : -1;
  return self.randno >= other.randno ? -1 : 1;
}

}  // namespace

int TCar::Compare(const TCar& other, TShipOrder order) const {
  switch (order) {
    case TShipOrder::kFinish:
      return FinishOrder(*this, other);
    case TShipOrder::kRace: {
      NearestPoints nearest;
      return RaceOrder(*this, other, world ? world->track.get() : nullptr, nearest);
    }
    case TShipOrder::kPoints:
      return pts < other.pts ? 1 : -1;
  }
  return 0;
}

void SortCars(std::vector<TCarPtr>& cars, TShipOrder order, const TTrack* track) {
  // Bottom-up merge: the race order is not a strict ordering (a destroyed
  // ship loses only when it stands on the right), so the merge steps are
  // part of the result and must stay exactly these.
  const size_t n = cars.size();
  std::vector<TCarPtr> merged(n);
  NearestPoints nearest;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        const int sign = order == TShipOrder::kRace ? RaceOrder(*cars[i], *cars[j], track, nearest)
                                                    : cars[i]->Compare(*cars[j], order);
        merged[k++] = sign <= 0 ? cars[i++] : cars[j++];
      }
      while (i < mid) merged[k++] = cars[i++];
      while (j < hi) merged[k++] = cars[j++];
    }
    cars.swap(merged);
  }
}
