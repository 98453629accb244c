// The three orders of the roster and the sort that applies them.
#include <algorithm>

#include "common/geometry.h"
#include "race/car.h"
#include "track/track.h"

namespace {

int RaceOrder(const TCar& self, const TCar& other) {
  if (other.lapscomplete == -1) return -1;
  if (other.damage >= 100) return -1;
  if (other.lapscomplete < self.lapscomplete) return -1;
  if (other.lapscomplete > self.lapscomplete) return 1;

  const TTrack* track = g_CurrentTrack.get();
  if (!track) return -1;
  const TWayLinePtr co = track->GetWayLine(other.lastwayline);
  const TWayLinePtr cs = track->GetWayLine(self.lastwayline);
  if (!co || !cs) return -1;
  if (co->id < cs->id) return -1;
  if (co->id > cs->id) return 1;

  if (self.myracingline < 0 || self.myracingline >= kRacingLines) return -1;
  const TWayPointList& line = track->l_waypoints[static_cast<size_t>(self.myracingline)];
  const TWayPointPtr po = TTrack::GetNearestWaypoint(static_cast<int>(other.x), static_cast<int>(other.y), line, 0);
  const TWayPointPtr ps = TTrack::GetNearestWaypoint(static_cast<int>(self.x), static_cast<int>(self.y), line, 0);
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
  return self.randno >= other.randno ? -1 : 1;
}

}  // namespace

int TCar::Compare(const TCar& other) const {
  switch (g_CarSortMode) {
    case 1:
      return FinishOrder(*this, other);
    case 2:
      return RaceOrder(*this, other);
    case 3:
      return pts < other.pts ? 1 : -1;
    default:
      return 0;
  }
}

void SortCars(std::vector<TCarPtr>& cars) {
  // Bottom-up merge: the race order is not a strict ordering (a destroyed
  // ship loses only when it stands on the right), so the merge steps are
  // part of the result and must stay exactly these.
  const size_t n = cars.size();
  std::vector<TCarPtr> merged(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) merged[k++] = cars[i]->Compare(*cars[j]) <= 0 ? cars[i++] : cars[j++];
      while (i < mid) merged[k++] = cars[i++];
      while (j < hi) merged[k++] = cars[j++];
    }
    cars.swap(merged);
  }
}
